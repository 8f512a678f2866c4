#include "AnalysisPageKit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QVBoxLayout>

#include <map>

#include "AnalysisCells.h"
#include "Constant.h"
#include "Kit/AppFont.h"
#include "Kit/Theme.h"
#include "Model/ServiceText.h"
#include "Provider/SingleTestAnalysisProveder.h"
#include "SingleTestAnalyze.h"
#include "Widgets/ElevatedButtonWidget.h"
#include "Widgets/LazyRowList.h"
#include "Widgets/LoadFailurePanel.h"

namespace AnalysisPageKit {

namespace {

// A chip that ends its text in an ellipsis when it is given less width than
// the text needs (its padding is 14 on each side); the tooltip has it whole.
class ElidingChip final : public QPushButton
{
public:
    ElidingChip(const QString& text, QWidget* parent) : QPushButton(text, parent) { setToolTip(text); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        option.text = fontMetrics().elidedText(text(), Qt::ElideRight, std::max(0, width() - 28));
        painter.drawControl(QStyle::CE_PushButton, option);
    }
};

const QColor kHeaderBand = Theme::kPrimary;
// Between the cells of a table's rows, and between its titles.
constexpr int kCellSpacing = 6;
// Left and right of a table's first and last column.
constexpr int kTableSide = 6;

// The width of each of count equal columns across width: the header band's
// titles and the rows' texts stand in the same shares.
double columnShare(int count, int width)
{
    if (count <= 0)
        return 0;
    return std::max(0.0, double(width - 2 * kTableSide - kCellSpacing * (count - 1)) / count);
}

QRect columnAt(int index, int count, int width, int height)
{
    const double each = columnShare(count, width);
    return QRect(kTableSide + int(index * (each + kCellSpacing)), 0, int(each), height);
}

// The height of text wrapped between words in a cell width wide.
int wrappedHeight(const QFontMetrics& metrics, int width, const QString& text)
{
    return metrics.boundingRect(QRect(0, 0, width, 100000), Qt::AlignCenter | Qt::TextWordWrap, text).height();
}

// Draws text centred in cell, wrapped between words and kept inside it.
void drawCellText(QPainter& painter, const QRect& cell, const QString& text)
{
    painter.save();
    painter.setClipRect(cell);
    painter.drawText(cell, Qt::AlignCenter | Qt::TextWordWrap, text);
    painter.restore();
}

// The header band of a table: one widget that draws its titles, each centred
// in an equal share of the band and wrapped between words, so a band of
// thousands of columns (one per section) costs one widget. A share too narrow
// to hold a letter is left blank, and its title is never asked for.
class HeaderBand final : public QWidget
{
public:
    HeaderBand(int count, Title title, QWidget* parent)
        : QWidget(parent), m_count(std::max(0, count)), m_title(std::move(title))
    {
        setObjectName(QStringLiteral("headerBand"));
        setAttribute(Qt::WA_StyledBackground);
        setFont(AppFont::footnote(QFont::Bold));
        // Read out whole where it is short enough to be listened to; a band
        // of thousands names its first columns.
        QStringList titles;
        for (int i = 0; i < std::min(m_count, kNamedColumns); ++i)
            titles << titleAt(i);
        if (m_count > kNamedColumns)
            titles << QStringLiteral("\u2026");
        setAccessibleName(titles.join(QStringLiteral(", ")));
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        int tallest = fontMetrics().height();
        if (share(width) >= kNarrowest) {
            for (int i = 0; i < m_count; ++i) {
                const QRect cell = cellAt(i, width);
                tallest = std::max(tallest, wrappedHeight(fontMetrics(), cell.width(), titleAt(i)));
            }
        }
        return tallest + 2 * kPadding;
    }
    QSize sizeHint() const override { return {200, heightForWidth(width() > 0 ? width() : 640)}; }
    QSize minimumSizeHint() const override { return {0, heightForWidth(width() > 0 ? width() : 640)}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QStyleOption option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
        if (share(width()) < kNarrowest)
            return;
        painter.setPen(Qt::white);
        for (int i = 0; i < m_count; ++i) {
            const QRect cell = cellAt(i, width()).adjusted(0, kPadding, 0, -kPadding);
            drawCellText(painter, cell, titleAt(i));
        }
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        updateGeometry(); // the titles wrap to the new width
    }

private:
    static constexpr int kPadding = 10;
    static constexpr int kNarrowest = 12;
    static constexpr int kNamedColumns = 64;

    double share(int width) const { return columnShare(m_count, width); }
    QRect cellAt(int index, int width) const { return columnAt(index, m_count, width, height()); }
    const QString& titleAt(int index) const
    {
        auto found = m_titles.find(index);
        if (found == m_titles.end())
            found = m_titles.emplace(index, ServiceText::clamp(m_title(index), 120)).first;
        return found->second;
    }

    int m_count;
    Title m_title;
    mutable std::map<int, QString> m_titles;
};

// A row of a table: its texts drawn centred in the same equal shares of its
// width as the header band's titles, each wrapped between words, on the
// row's shade. One widget, however many cells: a screenful of rows costs a
// screenful of widgets, each styled once, rather than a box, a layout and a
// label per cell. It reads out its texts in order, as the labels did.
class TextRow final : public QWidget
{
public:
    TextRow(const QStringList& texts, bool shaded, QWidget* parent) : QWidget(parent), m_shaded(shaded)
    {
        setObjectName(QStringLiteral("tableRow"));
        setFont(AppFont::footnote());
        m_texts.reserve(texts.size());
        for (const QString& text : texts)
            m_texts << ServiceText::clamp(text, 120);
        setAccessibleName(m_texts.join(QStringLiteral(", ")));
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        int tallest = fontMetrics().height();
        if (!m_texts.isEmpty()) {
            const int each = std::max(1, int(columnShare(int(m_texts.size()), width)));
            for (const QString& text : m_texts)
                tallest = std::max(tallest, wrappedHeight(fontMetrics(), each, text));
        }
        return tallest + 2 * kPadding;
    }
    QSize sizeHint() const override { return {200, heightForWidth(width() > 0 ? width() : 640)}; }
    QSize minimumSizeHint() const override { return {0, heightForWidth(width() > 0 ? width() : 640)}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), m_shaded ? Theme::kRowShade : QColor(Qt::white));
        if (columnShare(int(m_texts.size()), width()) <= 0)
            return;
        painter.setPen(palette().color(QPalette::WindowText));
        for (int i = 0; i < m_texts.size(); ++i) {
            const QRect cell =
                columnAt(i, int(m_texts.size()), width(), height()).adjusted(0, kPadding, 0, -kPadding);
            drawCellText(painter, cell, m_texts.at(i));
        }
    }

private:
    static constexpr int kPadding = 8;

    QStringList m_texts;
    bool m_shaded;
};

QString integerText(const std::optional<int>& value)
{
    return value ? QString::number(*value) : QStringLiteral("0");
}

// Keeps a sideways scroller as high as its content, whose rows are measured
// as they come into view.
class FollowHeight final : public QObject
{
public:
    FollowHeight(QScrollArea* scroll, QWidget* content) : QObject(scroll), m_scroll(scroll), m_content(content)
    {
        content->installEventFilter(this);
        fit();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_content && event->type() == QEvent::LayoutRequest)
            QMetaObject::invokeMethod(this, &FollowHeight::fit, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }

private:
    void fit()
    {
        const int height = m_content->sizeHint().height();
        if (m_content->height() != height)
            m_content->resize(m_content->width(), height);
        m_scroll->setFixedHeight(height + m_scroll->horizontalScrollBar()->sizeHint().height() + 4);
    }

    QScrollArea* m_scroll;
    QWidget* m_content;
};

QWidget* scroller(QWidget* content, int width, QWidget* parent)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    content->setFixedWidth(width);
    scroll->setWidget(content);
    scroll->setWidgetResizable(false);
    content->adjustSize();
    new FollowHeight(scroll, content);
    return scroll;
}

} // namespace

QLabel* _buildHeader(const QString& text, QWidget* parent)
{
    // Section names come from the service.
    auto* cell = new QLabel(ServiceText::clamp(text, 120), parent);
    cell->setAlignment(Qt::AlignCenter);
    cell->setWordWrap(true);
    cell->setFont(AppFont::footnote(QFont::Bold));
    cell->setStyleSheet(QStringLiteral("color:white;"));
    return cell;
}

QLabel* _buildValue(const QString& text, QWidget* parent)
{
    auto* cell = new QLabel(ServiceText::clamp(text, 120), parent);
    cell->setAlignment(Qt::AlignCenter);
    cell->setWordWrap(true);
    cell->setFont(AppFont::footnote());
    return cell;
}

QWidget* table(const QStringList& headers, const QList<QStringList>& rows, QWidget* parent)
{
    return table(
        int(headers.size()), [headers](int column) { return headers.at(column); }, int(rows.size()),
        [rows](int row) { return rows.at(row); }, parent);
}

QWidget* table(int columns, Title title, int rows, RowTexts texts, QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("analysisTable"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* band = new HeaderBand(columns, std::move(title), box);
    band->setStyleSheet(QStringLiteral("#headerBand{background:%1;border-top-left-radius:%2px;"
                                       "border-top-right-radius:%2px;}")
                            .arg(kHeaderBand.name())
                            .arg(Theme::kRadiusButton));
    column->addWidget(band);
    // Rows, and their texts, are made as they come into view: a reply of
    // thousands costs a screenful.
    auto* lines = new LazyRowList(box);
    lines->setObjectName(QStringLiteral("tableRows"));
    // The pass that shows the table makes the rows in view; those a scroll
    // step away follow one at a time.
    lines->setRowsBelowViewLater(true);
    lines->setRows(
        rows,
        [texts = std::move(texts)](int r, QWidget* parent) { return new TextRow(texts(r), r % 2 != 0, parent); },
        34);
    column->addWidget(lines);
    return box;
}

QWidget* figureCards(const Figures& figures, bool desktop, int windowWidth, QWidget* parent, int availableWidth)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("figureCards"));
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(12);
    const int room = availableWidth > 0 ? availableWidth : windowWidth - 40;
    // A card never wider than the room; the side menu leaves the page less
    // than the window.
    const int width = qMin(SingleTestAnalyze::cardWidth(windowWidth), qMax(120, room));
    const int perRow = desktop ? qMax(1, (room + 12) / (width + 12)) : qMax<int>(1, figures.size());
    for (int i = 0; i < figures.size(); ++i) {
        auto* card = new QFrame(box);
        card->setObjectName(QStringLiteral("figureCard"));
        card->setStyleSheet(QStringLiteral("#figureCard{background:white;border:1px solid %1;"
                                           "border-radius:%2px;}")
                                .arg(Theme::css(Theme::kCardBorder))
                                .arg(Theme::kRadiusBox));
        auto* label = new QLabel(figures[i].first, card);
        label->setObjectName(QStringLiteral("figureLabel"));
        label->setFont(AppFont::poppins(desktop ? 15 : 12));
        auto* value = new QLabel(figures[i].second, card);
        value->setObjectName(QStringLiteral("figureValue"));
        // Long figures (02:00:00) take a smaller size so they fit the card.
        const bool longFigure = figures[i].second.size() > 5;
        value->setFont(AppFont::poppins(desktop ? (longFigure ? 19 : 24) : (longFigure ? 15 : 18), QFont::Bold));
        value->setStyleSheet(QStringLiteral("color:%1;").arg(Theme::css(Theme::kPrimary)));
        if (desktop) {
            card->setFixedWidth(width);
            auto* row = new QHBoxLayout(card);
            row->setContentsMargins(16, 14, 16, 14);
            row->addWidget(label);
            row->addWidget(value);
            row->addStretch();
        } else {
            auto* column = new QVBoxLayout(card);
            column->setContentsMargins(10, 10, 10, 10);
            column->addWidget(label);
            column->addWidget(value);
        }
        grid->addWidget(card, i / perRow, i % perRow);
    }
    if (desktop)
        grid->setColumnStretch(perRow, 1);
    return box;
}

namespace {

// Beyond this many chips a strip makes them as they scroll into view: a test
// of thousands of sections would otherwise make thousands of buttons at once.
constexpr int kChipsMadeAtOnce = 40;

QPushButton* makeChip(const QStringList& names, int i, int chosen, const std::function<void(int)>& onChosen,
                      QWidget* parent)
{
    auto* chip = new ElidingChip(ServiceText::clamp(names[i], 120), parent);
    chip->setObjectName(i == chosen ? QStringLiteral("chosenChip") : QStringLiteral("chip"));
    chip->setCheckable(true);
    chip->setChecked(i == chosen);
    chip->setCursor(Qt::PointingHandCursor);
    chip->setMinimumHeight(34);
    chip->setStyleSheet(i == chosen ? QStringLiteral("QPushButton{background:%1;color:white;border:none;"
                                                     "border-radius:%2px;padding:0 14px;font-weight:600;}")
                                          .arg(Theme::css(Theme::kPrimary))
                                          .arg(chip->minimumHeight() / 2)
                                    : QStringLiteral("QPushButton{background:%1;color:%2;border:none;"
                                                     "border-radius:%3px;padding:0 14px;}")
                                          .arg(Theme::css(Theme::kTabIdle), Theme::css(Theme::kPrimary))
                                          .arg(chip->minimumHeight() / 2));
    QObject::connect(chip, &QPushButton::clicked, parent, [onChosen, i] { onChosen(i); });
    return chip;
}

QFrame* chipDivider(QWidget* parent)
{
    auto* divider = new QFrame(parent);
    divider->setFixedSize(1, 22);
    divider->setStyleSheet(QStringLiteral("background:%1;").arg(Theme::css(Theme::kBorderMuted)));
    return divider;
}

} // namespace

QWidget* chipStrip(const QStringList& names, int chosen, bool desktop, const std::function<void(int)>& onChosen,
                   QWidget* parent)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("chipStrip"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(desktop ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    // White across, also where the chips end short of the strip's width.
    scroll->setStyleSheet(Theme::scrollAreaBackground(QStringLiteral("white")) +
                          Theme::thinHorizontalScrollBar(Theme::kTealHandle, 6, 18));
    scroll->setFixedHeight(desktop ? 60 : 46);
    if (names.size() > kChipsMadeAtOnce) {
        // Far wider than the strip: each chip as wide as its text, made as
        // it comes into view (with a divider before it on the mobile form).
        scroll->setWidgetResizable(false);
        auto* strip = new LazyRowList(nullptr, LazyRowList::Direction::Across);
        strip->setObjectName(QStringLiteral("chipRow"));
        strip->setStyleSheet(QStringLiteral("#chipRow{background:white;}"));
        strip->setAttribute(Qt::WA_StyledBackground);
        strip->setContentsMargins(4, 4, 4, 4);
        strip->setSpacing(desktop ? 8 : 4);
        // In its scroll area first, so that it takes the strip's height.
        scroll->setWidget(strip);
        strip->setRows(
            int(names.size()),
            [names, chosen, desktop, onChosen](int i, QWidget* parent) {
                auto* cell = new QWidget(parent);
                auto* row = new QHBoxLayout(cell);
                row->setContentsMargins(0, 0, 0, 0);
                row->setSpacing(4);
                if (!desktop && i > 0 && i != chosen)
                    row->addWidget(chipDivider(cell), 0, Qt::AlignVCenter);
                row->addWidget(makeChip(names, i, chosen, onChosen, cell), 0, Qt::AlignVCenter);
                return cell;
            },
            120);
        return scroll;
    }
    scroll->setWidgetResizable(desktop);
    auto* strip = new QWidget;
    strip->setStyleSheet(QStringLiteral("background:white;"));
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(desktop ? 8 : 4);
    for (int i = 0; i < names.size(); ++i) {
        if (!desktop && i > 0 && i != chosen)
            row->addWidget(chipDivider(strip), 0, Qt::AlignVCenter);
        row->addWidget(makeChip(names, i, chosen, onChosen, strip), desktop ? 1 : 0);
    }
    if (!desktop)
        row->addStretch();
    scroll->setWidget(strip);
    return scroll;
}

Figures scorecardFigures(const SingleTestAnalysisProveder& analysis)
{
    const auto& exams = analysis.examWiseStats();
    auto cardFigure = [&exams](auto field) {
        if (exams.isEmpty())
            return QStringLiteral("0");
        const auto value = AnalysisCells::number(exams.first().*field);
        return value ? QString::number(*value, 'f', 1) : QStringLiteral("0");
    };
    return {{QStringLiteral("Percentile  : "), cardFigure(&ExamAnalysisModel::ExamWiseStats::percentile)},
            {QStringLiteral("MPM : "), cardFigure(&ExamAnalysisModel::ExamWiseStats::marksPerMinute)}};
}

QWidget* scoreTable(const SingleTestAnalysisProveder& analysis, bool desktop, int windowWidth, QWidget* parent)
{
    using AnalysisCells::oneDecimalOrZero;
    if (analysis.statsLoading())
        return new LoaderScreen(parent);
    // The lists are shared, not copied: the rows read them as they come into view.
    const QList<ExamAnalysisModel::ExamWiseStats> whole = analysis.examWiseStats();
    const QList<ExamAnalysisModel::Sections> sections = analysis.sectionWiseStats();
    const int first = whole.isEmpty() ? 0 : 1;
    const auto rowTexts = [whole, sections, first](int r) -> QStringList {
        if (r < first) {
            const auto& row = whole.first();
            return {QStringLiteral("OverAll"), integerText(row.marks), AnalysisCells::scoreTime(row.timeTaken),
                    oneDecimalOrZero(row.marksPerMinute), oneDecimalOrZero(row.percentile)};
        }
        const auto& section = sections.at(r - first);
        return {section.sectionSectionName.value_or(QString()), integerText(section.marks),
                AnalysisCells::scoreTime(section.timeTaken), oneDecimalOrZero(section.marksPerMinute),
                oneDecimalOrZero(section.percentile)};
    };
    const QStringList headers{QStringLiteral("section"), QStringLiteral("Score"), QStringLiteral("Time Taken"),
                              QStringLiteral("MPM"), QStringLiteral("Percentile %")};
    QWidget* scores = table(
        int(headers.size()), [headers](int column) { return headers.at(column); }, first + int(sections.size()),
        rowTexts, parent);
    scores->setObjectName(QStringLiteral("scoreTable"));
    return desktop ? scores : scroller(scores, windowWidth * 3 / 2, parent);
}

QWidget* leaderboard(const SingleTestAnalysisProveder& analysis, bool desktop, int windowWidth, QWidget* parent,
                     std::function<void()> retryLeaderboard)
{
    const bool failed = analysis.leaderboardFailed() && Constant::dateAccessible;
    if (!failed && analysis.topLeaders().isEmpty())
        return nullptr;
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    auto* title = new QLabel(QStringLiteral("Leaderboard"), box);
    title->setObjectName(QStringLiteral("leaderboardTitle"));
    title->setFont(AppFont::headline(QFont::DemiBold));
    column->addWidget(title);
    if (failed) {
        // A leaderboard without its ranks and scores is none: said, with a retry.
        auto* failure = new LoadFailurePanel(QStringLiteral("The leaderboard could not be loaded."),
                                             std::move(retryLeaderboard), {}, box);
        failure->setObjectName(QStringLiteral("leaderboardFailure"));
        column->addWidget(failure);
    } else if (!Constant::dateAccessible) {
        column->addWidget(new showAccesScreen(box));
    } else if (analysis.statsLoading() || analysis.leaderboardLoading()) {
        column->addWidget(new LoaderScreen(box));
    } else {
        // A title per section and a row per leader, each made when it shows.
        const QList<ExamAnalysisModel::Sections> sections = analysis.sectionWiseStats();
        const QList<ExamAnalysisModel::TopLeadersModel> top = analysis.topLeaders();
        const auto columnTitle = [sections](int column) {
            if (column == 0)
                return QStringLiteral("TOP 10 RANK");
            if (column == 1)
                return QStringLiteral("OVERALL SCORE");
            return sections.at(column - 2).sectionSectionName.value_or(QString()).toUpper() +
                   QStringLiteral(" SCORE");
        };
        const auto rowTexts = [top](int r) {
            const auto& leader = top.at(r);
            QStringList row{integerText(leader.rank), integerText(leader.overallScore)};
            // A leader's own sections, in its own order.
            if (leader.sectionScores) {
                for (const auto& score : *leader.sectionScores)
                    row << integerText(score.marks);
            }
            return row;
        };
        QWidget* leaders = table(2 + int(sections.size()), columnTitle, int(top.size()), rowTexts, box);
        leaders->setObjectName(QStringLiteral("leaderboardTable"));
        column->addWidget(desktop ? leaders : scroller(leaders, windowWidth * 3, box));
    }
    return box;
}

} // namespace AnalysisPageKit
