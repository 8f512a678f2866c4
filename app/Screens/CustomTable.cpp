#include "CustomTable.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include "AnalysisCells.h"
#include "Kit/AppFont.h"
#include "Kit/FocusRing.h"
#include "Kit/Theme.h"
#include "Provider/SingleTestAnalysisProveder.h"
#include "SingleTestAnalyze.h"
#include "Widgets/ElevatedButtonWidget.h"
#include "Widgets/HtmlFragmentLabel.h"
#include "Widgets/LazyRowList.h"
#include "Widgets/LoadFailurePanel.h"

namespace {

using ExamAnalysisModel::QuestionWiseStatsModel;

// Column shares: QUESTION is twice as wide as each other column.
constexpr int kStretch[] = {1, 2, 1, 1, 1, 1, 1, 1};
constexpr int kColumns = 8;
constexpr int kShares = 9;
constexpr int kQuestionColumn = 1;
// The header's and every row's margins and the gap between their cells, the
// same for both so the header stands over its column.
constexpr int kSideMargin = 8;
constexpr int kCellGap = 6;

// Lays the cells of the header or a row out by their shares alone, whatever
// their content asks: every row and the header then split the same width
// into the same columns.
void placeCells(QHBoxLayout* row, QWidget* const (&cells)[kColumns])
{
    row->setSpacing(kCellGap);
    for (int i = 0; i < kColumns; ++i) {
        QSizePolicy policy = cells[i]->sizePolicy();
        policy.setHorizontalPolicy(QSizePolicy::Ignored);
        cells[i]->setSizePolicy(policy);
        row->addWidget(cells[i], kStretch[i]);
    }
}

// A cell's text that wraps between its words when its column is narrow.
QLabel* wrapping(QLabel* label)
{
    label->setWordWrap(true);
    return label;
}

// The bookmark: filled while saved, outlined otherwise.
class BookmarkButton final : public QAbstractButton
{
public:
    BookmarkButton(bool filled, QWidget* parent) : QAbstractButton(parent), m_filled(filled)
    {
        setFixedSize(28, 28);
        setCursor(Qt::PointingHandCursor);
        setObjectName(filled ? QStringLiteral("bookmarkFilled") : QStringLiteral("bookmarkOutlined"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.moveTo(8, 4);
        path.lineTo(20, 4);
        path.lineTo(20, 24);
        path.lineTo(14, 19);
        path.lineTo(8, 24);
        path.closeSubpath();
        const QColor color = Theme::kPrimary;
        painter.setPen(QPen(color, 1.8));
        painter.setBrush(m_filled ? QBrush(color) : Qt::NoBrush);
        painter.drawPath(path);
    }

private:
    bool m_filled;
};

// The REMARK circle with the question's number, coloured by the result.
class RemarkCircle final : public QWidget
{
public:
    RemarkCircle(int number, const QColor& color, QWidget* parent)
        : QWidget(parent), m_number(number), m_color(color)
    {
        setFixedSize(34, 34);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(m_color, 2));
        painter.setBrush(m_color.lighter(185));
        painter.drawEllipse(QRectF(2, 2, 28, 28));
        painter.setPen(m_color.darker(130));
        painter.setFont(AppFont::caption(QFont::DemiBold));
        painter.drawText(QRectF(2, 2, 28, 28), Qt::AlignCenter, QString::number(m_number));
    }

private:
    int m_number;
    QColor m_color;
};

// A cell that reports a click, or Enter or Space while Tab has put the focus on it.
class ClickableCell final : public QWidget
{
public:
    explicit ClickableCell(QWidget* parent) : QWidget(parent)
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }
    std::function<void()> onClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (onClick && rect().contains(event->position().toPoint()))
            onClick();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (!FocusRing::tapByKey(event, onClick))
            QWidget::keyPressEvent(event);
    }
};

const QuestionWiseStatsModel& question(const SingleTestAnalysisProveder& analysis, int index)
{
    return analysis.questionStats().questionWiseStats->at(index);
}

} // namespace

CustomTable::CustomTable(SingleTestAnalyze& page, const SingleTestAnalysisProveder& analysis, int windowHeight,
                         QWidget* parent)
    : QWidget(parent), m_page(page), m_analysis(analysis)
{
    setObjectName(QStringLiteral("CustomTable"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#CustomTable{background:white;border:1px solid %1;border-radius:%2px;}")
                      .arg(Theme::css(Theme::kCardBorder))
                      .arg(Theme::kRadiusBox));
    setFixedHeight(qMax(240, windowHeight * 2 / 3));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_header = _buildHeaderCustom();
    column->addWidget(m_header);
    if (analysis.questionsLoading())
        column->addWidget(new LoaderScreen(this), 1);
    else if (analysis.questionsFailed())
        column->addWidget(new LoadFailurePanel(
                              QStringLiteral("The questions of this section could not be loaded."),
                              [&page] { page.retryQuestions(); }, {}, this),
                          1);
    else
        column->addWidget(rowArea(), 1);
    fitColumns();
}

QWidget* CustomTable::rowArea()
{
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("questionRows"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* rows = new QWidget;
    auto* list = new QVBoxLayout(rows);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(0);
    // Rows are made as they come into view: a page of thousands costs a screenful.
    auto* lines = new LazyRowList(rows);
    lines->setObjectName(QStringLiteral("questionLines"));
    const auto& questions = m_analysis.questionStats().questionWiseStats;
    lines->setRows(
        questions ? int(questions->size()) : 0,
        [this](int index, QWidget* parent) {
            QWidget* line = row(index);
            line->setParent(parent);
            return line;
        },
        56);
    // The columns fit the rows made so far, and again as more come.
    lines->setOnRowsMade(
        [this] { QMetaObject::invokeMethod(this, &CustomTable::fitColumns, Qt::QueuedConnection); });
    list->addWidget(lines);
    list->addStretch();
    scroll->setWidget(rows);
    // The rows' bar takes its width from the rows only: the header keeps
    // the same room at its right so each title stays over its column.
    QScrollBar* bar = scroll->verticalScrollBar();
    const auto followBar = [header = m_header, bar] {
        const int right = kSideMargin + (bar->maximum() > 0 ? bar->sizeHint().width() : 0);
        header->layout()->setContentsMargins(kSideMargin, 8, right, 8);
    };
    connect(bar, &QScrollBar::rangeChanged, m_header, followBar);
    followBar();
    return scroll;
}

void CustomTable::fitColumns()
{
    // The narrowest share that shows every cell's longest word, or its fixed
    // content, whole; the question column takes two and wraps its text.
    int share = 0;
    const auto need = [&share](const QWidget* line) {
        const QLayout* cells = line->layout();
        for (int i = 0; i < cells->count() && i < kColumns; ++i) {
            if (i != kQuestionColumn)
                share = qMax(share, (cells->itemAt(i)->widget()->minimumSizeHint().width() + kStretch[i] - 1) /
                                        kStretch[i]);
        }
    };
    for (const QWidget* line : findChildren<QWidget*>(QStringLiteral("questionRow")))
        need(line);
    need(m_header);
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    setMinimumWidth(kShares * share + (kColumns - 1) * kCellGap + 2 * kSideMargin + bar + 2);
}

CustomTable::~CustomTable() = default;

QStringList CustomTable::headerTexts()
{
    return {QStringLiteral("REMARK"),     QStringLiteral("QUESTION"),   QStringLiteral("BOOKMARK"),
            QStringLiteral("DIFFICULTY"), QStringLiteral("TIME TAKEN"), QStringLiteral("TOPPERS TIME"),
            QStringLiteral("TOPPERS"),    QStringLiteral("OVERALL")};
}

QWidget* CustomTable::_buildHeaderCustom()
{
    auto* band = new QWidget(this);
    band->setObjectName(QStringLiteral("questionHeader"));
    band->setAttribute(Qt::WA_StyledBackground);
    band->setStyleSheet(QStringLiteral("#questionHeader{background:%1;border-top-left-radius:%2px;"
                                       "border-top-right-radius:%2px;} QLabel{color:white;}")
                            .arg(Theme::css(Theme::kPrimary))
                            .arg(Theme::kRadiusBox));
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(kSideMargin, 8, kSideMargin, 8);
    const QStringList titles = headerTexts();
    QWidget* cells[kColumns] = {};
    for (int i = 0; i < kColumns; ++i) {
        auto* cell = new QWidget(band);
        cell->setObjectName(QStringLiteral("headerCell"));
        auto* stack = new QVBoxLayout(cell);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(2);
        auto* title = wrapping(new QLabel(titles[i], cell));
        title->setAlignment(Qt::AlignCenter);
        title->setFont(AppFont::caption(QFont::Bold));
        stack->addWidget(title);
        if (i >= 6) {
            // Each figure's name stays on one line; a narrow column breaks
            // after the bar.
            auto* sub = wrapping(new QLabel(QStringLiteral("ATTEMPTS\u00a0%  |  ACCURACY\u00a0%"), cell));
            sub->setAlignment(Qt::AlignCenter);
            sub->setFont(AppFont::poppins(9));
            stack->addWidget(sub);
        }
        cells[i] = cell;
    }
    placeCells(row, cells);
    return band;
}

QWidget* CustomTable::row(int index)
{
    const QuestionWiseStatsModel& q = question(m_analysis, index);
    auto* line = new QWidget;
    line->setObjectName(QStringLiteral("questionRow"));
    line->setAttribute(Qt::WA_StyledBackground);
    line->setStyleSheet(QStringLiteral("#questionRow{background:%1;}")
                            .arg(index % 2 ? Theme::css(Theme::kRowShade) : QStringLiteral("white")));
    auto* cells = new QHBoxLayout(line);
    cells->setContentsMargins(kSideMargin, 6, kSideMargin, 6);
    QWidget* const built[kColumns] = {
        _buildRemarkCell(index, line),
        _buildQuestionCell(index, line),
        _buildBookmarkCell(index, line),
        _buildTextCell(q.questionDifficultyLevel.value_or(QString()), line),
        _buildTextCell(AnalysisCells::timeCell(q.studentTimeTaken), line),
        _buildTextCell(AnalysisCells::timeCell(q.toppersTimeTakenAvg), line),
        _buildAccuracyCell(AnalysisCells::figureCell(q.toppersAttemptPercentage, q.toppersAccuracyPercentage),
                           line),
        _buildAccuracyCell(AnalysisCells::figureCell(q.overallAttemptPercentage, q.overallAccuracyPercentage),
                           line),
    };
    placeCells(cells, built);
    return line;
}

QWidget* CustomTable::_buildRemarkCell(int index, QWidget* parent)
{
    const QuestionWiseStatsModel& q = question(m_analysis, index);
    const auto result = AnalysisCells::remark(q.answer, q.right);
    auto* cell = new QWidget(parent);
    cell->setObjectName(QStringLiteral("remarkCell"));
    cell->setMinimumHeight(40);
    auto* circle = new RemarkCircle(q.displayOrder.value_or(0), AnalysisCells::remarkColor(result), cell);
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(circle, 0, Qt::AlignCenter);
    if (result != AnalysisCells::Remark::NotAnswered) {
        QWidget* mark = result == AnalysisCells::Remark::Right ? ElevatedButtonWidget::rightIcon(circle)
                                                               : ElevatedButtonWidget::cancelIcon(circle);
        mark->setFixedSize(14, 14);
        mark->move(20, 20);
    }
    return cell;
}

QWidget* CustomTable::_buildQuestionCell(int index, QWidget* parent)
{
    const QuestionWiseStatsModel& q = question(m_analysis, index);
    auto* cell = new ClickableCell(parent);
    cell->setObjectName(QStringLiteral("questionCell"));
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(4, 0, 4, 0);
    auto* text = new HtmlFragmentLabel(q.questionQuestion.value_or(QString()), cell);
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    text->setMaximumLines(3);
    row->addWidget(text);
    cell->onClick = [this, index] { m_page.openQuestion(index); };
    return cell;
}

QWidget* CustomTable::_buildBookmarkCell(int index, QWidget* parent)
{
    const QuestionWiseStatsModel& q = question(m_analysis, index);
    auto* cell = new QWidget(parent);
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    auto* button = new BookmarkButton(q.saved == 1, cell);
    // Names the question, so the focus finds the same bookmark when the rows are made again.
    button->setAccessibleName(QStringLiteral("Bookmark question %1").arg(q.displayOrder.value_or(index + 1)));
    connect(button, &QAbstractButton::clicked, this, [this, index] { m_page.toggleBookmark(index); });
    row->addWidget(button, 0, Qt::AlignCenter);
    return cell;
}

QWidget* CustomTable::_buildTextCell(const QString& text, QWidget* parent)
{
    auto* cell = wrapping(new QLabel(text, parent));
    cell->setAlignment(Qt::AlignCenter);
    cell->setFont(AppFont::caption());
    return cell;
}

QWidget* CustomTable::_buildAccuracyCell(const QString& text, QWidget* parent)
{
    auto* cell = wrapping(new QLabel(text, parent));
    cell->setObjectName(QStringLiteral("figureCell"));
    cell->setAlignment(Qt::AlignCenter);
    cell->setFont(AppFont::caption());
    return cell;
}
