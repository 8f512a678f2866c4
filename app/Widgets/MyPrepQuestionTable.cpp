#include "MyPrepQuestionTable.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <utility>

#include "BusyIndicator.h"
#include "ElevatedButtonWidget.h"
#include "HtmlView.h"
#include "Kit/AppFont.h"
#include "Kit/Theme.h"
#include "Model/ServiceText.h"
#include "Provider/MyPrepsProvider.h"
#include "ReviewColors.h"
#include "ReviewIcons.h"
#include "Widgets/LazyRowList.h"

namespace {

constexpr int kRowHeight = 78;
// Enough markup for the lines a row shows; the rest never reaches the layout.
constexpr int kRowTextChars = 4000;

// The question's number in a circle of the remark colour, with the answer's
// mark at the lower right.
class RemarkCircle final : public QWidget
{
public:
    RemarkCircle(int number, const QColor& colour, QWidget* mark, QWidget* parent)
        : QWidget(parent), m_number(number), m_colour(colour)
    {
        setFixedSize(46, 46);
        if (mark) {
            mark->setParent(this);
            mark->setFixedSize(16, 16);
            mark->move(width() - 17, height() - 17);
        }
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(m_colour, 2));
        painter.setBrush(Qt::white);
        painter.drawEllipse(QRectF(4, 4, 36, 36));
        painter.setFont(AppFont::body(QFont::DemiBold));
        painter.drawText(QRectF(4, 4, 36, 36), Qt::AlignCenter, QString::number(m_number));
    }

private:
    int m_number;
    QColor m_colour;
};

QPushButton* iconButton(const QPixmap& icon, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(24, 24));
    button->setFixedSize(36, 36);
    button->setCursor(Qt::PointingHandCursor);
    button->setFlat(true);
    button->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;}"
                                         "QPushButton:hover{background:%1;border-radius:%2px;}")
                              .arg(Theme::css(Theme::kRowHover))
                              .arg(button->height() / 2));
    return button;
}

QLabel* columnHeading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(AppFont::footnote(QFont::DemiBold));
    label->setStyleSheet(QStringLiteral("color:white;background:transparent;"));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

MyPrepQuestionTable::MyPrepQuestionTable(QWidget* parent)
    : QFrame(parent), m_stack(new QStackedLayout), m_scroll(new QScrollArea(this)), m_rows(new LazyRowList)
{
    setObjectName(QStringLiteral("questionTable"));
    setStyleSheet(QStringLiteral("#questionTable{background:white;border:1px solid %1;border-radius:%2px;}")
                      .arg(Theme::css(Theme::kTableBorder))
                      .arg(Theme::kRadiusCard));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("tableHeader"));
    header->setAttribute(Qt::WA_StyledBackground);
    header->setStyleSheet(
        QStringLiteral("#tableHeader{background:%1;border-top-left-radius:%2px;border-top-right-radius:%2px;}")
            .arg(Theme::css(Theme::kViolet))
            .arg(Theme::kRadiusCard - 1)); // inside the table's 1-pixel border
    header->setFixedHeight(44);
    auto* headings = new QHBoxLayout(header);
    headings->setContentsMargins(8, 0, 8, 0);
    headings->addWidget(columnHeading(QStringLiteral("REMARK"), header), 1);
    headings->addWidget(columnHeading(QStringLiteral("QUESTION"), header), 4);
    headings->addWidget(columnHeading(QStringLiteral("BOOKMARK"), header), 1);
    layout->addWidget(header);

    auto* busyPage = new QWidget(this);
    auto* busyLayout = new QVBoxLayout(busyPage);
    auto* busy = new BusyIndicator(busyPage);
    busy->setObjectName(QStringLiteral("questionsBusy"));
    busyLayout->addWidget(busy, 0, Qt::AlignCenter);
    m_stack->addWidget(busyPage);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rows->setObjectName(QStringLiteral("tableRows"));
    // A row holds a rich-text view, which is slow to make: the pass that
    // shows a page makes only the rows in view.
    m_rows->setRowsBelowViewLater(true);
    m_scroll->setWidget(m_rows);
    m_stack->addWidget(m_scroll);
    layout->addLayout(m_stack, 1);
}

MyPrepQuestionTable::~MyPrepQuestionTable() = default;

QColor MyPrepQuestionTable::remarkColour(bool answered, bool right)
{
    if (!answered)
        return ReviewColors::kGrey;
    return right ? ReviewColors::kGreen : ReviewColors::kRed;
}

void MyPrepQuestionTable::refresh(const MyPrepsProvider& prep)
{
    if (prep.questionsLoading()) {
        m_stack->setCurrentIndex(0);
        // The rows of the page before go now, under the spinner: taken off
        // when the next page comes, each row's style would be worked out
        // again on its way out in the pass that shows that page. Not with
        // the keyboard in a row: the next page then gives it back to its row.
        const QWidget* focus = QApplication::focusWidget();
        if (m_rows->count() > 0 && !(focus && m_rows->isAncestorOf(focus))) {
            m_heldOffset = m_scroll->verticalScrollBar()->value();
            m_rows->setRows(0, {}, kRowHeight);
            m_shown.reset();
        }
        return;
    }
    QList<Shown> shown;
    if (const auto& list = prep.prepQuestions().questions) {
        shown.reserve(list->size());
        for (const MyPrepQuestions& question : *list)
            shown.append({question.questionId, question.isSaved, question.isAnswered(), question.isAnsweredRight(),
                          question.questionQuestion.value_or(QString())});
    }
    if (m_shown == shown && !m_heldOffset) {
        m_stack->setCurrentIndex(1);
        return;
    }
    m_shown = std::move(shown);
    const int offset =
        m_heldOffset ? *std::exchange(m_heldOffset, std::nullopt) : m_scroll->verticalScrollBar()->value();
    const auto& questions = prep.prepQuestions().questions;
    const int count = questions ? static_cast<int>(questions->size()) : 0;
    // Only the rows in view are made, so a page of any length shows at once.
    m_rows->setRows(
        count,
        [this, &prep](int row, QWidget* parent) {
            return prep.questionAt(row) ? buildRow(prep, row, parent) : new QWidget(parent);
        },
        kRowHeight);
    m_stack->setCurrentIndex(1);
    m_scroll->verticalScrollBar()->setValue(offset);
}

QWidget* MyPrepQuestionTable::buildRow(const MyPrepsProvider& prep, int row, QWidget* parent)
{
    const MyPrepQuestions& question = *prep.questionAt(row);
    auto* line = new QWidget(parent);
    line->setObjectName(QStringLiteral("questionRow"));
    line->setProperty("row", row);
    line->setAttribute(Qt::WA_StyledBackground);
    line->setStyleSheet(QStringLiteral("#questionRow{background:%1;}")
                            .arg(row % 2 ? Theme::css(Theme::kRowShadeAlt) : QStringLiteral("white")));
    // Every row has one height: the question shows its first lines, the
    // dialog shows it whole.
    line->setFixedHeight(kRowHeight);
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(8, 8, 8, 8);

    const bool answered = question.isAnswered();
    const bool right = question.isAnsweredRight();
    QWidget* mark = nullptr;
    if (answered)
        mark = right ? ElevatedButtonWidget::rightIcon() : ElevatedButtonWidget::cancelIcon();
    auto* remark = new RemarkCircle(row + 1, remarkColour(answered, right), mark, line);
    remark->setObjectName(QStringLiteral("remark"));
    remark->setProperty("remarkColour", remarkColour(answered, right).name());
    auto* remarkCell = new QHBoxLayout;
    remarkCell->addStretch(1);
    remarkCell->addWidget(remark);
    remarkCell->addStretch(1);
    layout->addLayout(remarkCell, 1);

    auto* text = new HtmlView(line);
    text->setObjectName(QStringLiteral("rowQuestion"));
    text->setBaseTextSize(14);
    text->setStyleSheet(QStringLiteral("background:transparent;"));
    text->setFitContent(false);
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text->setFixedHeight(kRowHeight - 16);
    text->setFrameShape(QFrame::NoFrame);
    // The wheel scrolls the table, not the few lines of one row.
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    text->setFragment(ServiceText::clamp(
        question.questionQuestion.value_or(QStringLiteral("<p>Question text not available.</p>")), kRowTextChars));
    layout->addWidget(text, 4);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(4);
    actions->addStretch(1);
    const bool saved = question.isSaved == 1;
    auto* bookmark =
        iconButton(ReviewIcons::pixmap(saved ? ReviewIcons::Kind::Bookmark : ReviewIcons::Kind::BookmarkOutline,
                                       24, ReviewColors::kPurple, devicePixelRatioF()),
                   QStringLiteral("bookmark"), line);
    bookmark->setProperty("saved", saved);
    connect(bookmark, &QPushButton::clicked, this, [this, row] { Q_EMIT bookmarkToggled(row); });
    actions->addWidget(bookmark);
    auto* open =
        iconButton(ReviewIcons::pixmap(ReviewIcons::Kind::ArrowRight, 22, Theme::kTextNotice, devicePixelRatioF()),
                   QStringLiteral("openQuestion"), line);
    connect(open, &QPushButton::clicked, this, [this, row] { Q_EMIT questionOpened(row); });
    actions->addWidget(open);
    actions->addStretch(1);
    layout->addLayout(actions, 1);
    return line;
}
