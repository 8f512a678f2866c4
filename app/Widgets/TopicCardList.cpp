#include "TopicCardList.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

#include "Api/RequestLog.h"
#include "BusyIndicator.h"
#include "Constant.h"
#include "ElevatedButtonWidget.h"
#include "FlowLayout.h"
#include "Kit/AppFont.h"
#include "Kit/AssetImage.h"
#include "Kit/FocusRing.h"
#include "Kit/ScrollPage.h"
#include "Kit/Theme.h"
#include "LazyRowList.h"
#include "LectureActions.h"
#include "LectureRules.h"
#include "LoadFailurePanel.h"
#include "Model/ServiceText.h"
#include "Provider/LectureProveder.h"
#include "ReloadWhenOpened.h"
#include "ShownRows.h"
#include "TickAnimation.h"

namespace {

// A card: white, rounded; highlighted border and shadow when expanded. A
// click on its free space (rows included) is the card's tap. A change of its
// size or decoration moves over 300 ms on the tick source.
class TopicCard final : public QFrame
{
public:
    TopicCard(bool expanded, std::function<void()> tapped, QWidget* parent)
        : QFrame(parent), m_expanded(expanded), m_tapped(std::move(tapped)), m_animation(new TickAnimation(this))
    {
        setObjectName(QStringLiteral("topicCard"));
        setCursor(Qt::PointingHandCursor);
        // Tab stops at the card; Enter or Space open or close it as a tap does.
        setFocusPolicy(Qt::StrongFocus);
        m_decoration = expanded ? 1.0 : 0.0;
        m_animation->setDuration(std::chrono::milliseconds(TopicCardList::kAnimationMs));
        m_animation->setEasingCurve(QEasingCurve::InOutCubic);
        connect(m_animation, &TickAnimation::valueChanged, this, [this](qreal t) { step(t); });
        connect(m_animation, &TickAnimation::finished, this, [this] {
            // The layout takes over the card's height again.
            setMinimumHeight(0);
            setMaximumHeight(QWIDGETSIZE_MAX);
        });
    }
    bool isExpanded() const { return m_expanded; }
    // The card's topic: its place in the list, and its id and name (which
    // tell a topic's card made again after a refresh).
    void setTopic(int index, const QString& key)
    {
        m_index = index;
        m_key = key;
        setProperty("topicIndex", index);
    }
    // The card's head row (badge, name, arrow): an expanded card, which holds
    // the controls of its rows, shows the focus ring around it.
    void setHead(QLayout* head) { m_head = head; }
    int topicIndex() const { return m_index; }
    const QString& topicKey() const { return m_key; }
    qreal decoration() const { return m_decoration; }
    bool isAnimating() const { return m_animation->isRunning(); }

    // Moves from the look (0 collapsed, 1 expanded) and height the card of
    // the same topic had before to this card's own.
    void animateFrom(qreal decoration, int height, int width)
    {
        m_fromDecoration = decoration;
        m_fromHeight = height;
        m_toHeight = hasHeightForWidth() && width > 0 ? heightForWidth(width) : sizeHint().height();
        if (qFuzzyCompare(decoration, m_expanded ? 1.0 : 0.0) && (height <= 0 || height == m_toHeight))
            return;
        step(0);
        m_animation->start(0, 1);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A card as tall as thousands of rows is drawn where it is painted:
        // its outline cut well outside that part (its corners and shadow
        // included) looks the same there and costs no trace of the rest.
        const QRectF painted = QRectF(event->rect()).adjusted(0, -kOutlineMargin, 0, kOutlineMargin);
        QRectF card = QRectF(rect()).adjusted(3, 3, -3, -3);
        // A collapsed card painted whole (not cut): its quicker way.
        if (m_decoration == 0 && card.top() >= painted.top() && card.bottom() <= painted.bottom() &&
            paintCollapsed(painter))
            return;
        card.setTop(std::max(card.top(), painted.top()));
        card.setBottom(std::min(card.bottom(), painted.bottom()));
        // The soft shadow fades in with the highlight.
        for (int ring = 3; ring >= 1; --ring) {
            QColor shadow = Theme::kPrimary;
            shadow.setAlpha(int(14 * m_decoration / ring));
            // A ring of no alpha leaves every pixel as it was (a collapsed card's).
            if (shadow.alpha() == 0)
                continue;
            painter.setPen(Qt::NoPen);
            painter.setBrush(shadow);
            painter.drawRoundedRect(card.adjusted(-ring, -ring + 1, ring, ring + 1), 12 + ring, 12 + ring);
        }
        const QColor idle = Theme::kDivider;
        const QColor lit = Theme::kAccent;
        const qreal t = m_decoration;
        const QColor border(int(idle.red() + (lit.red() - idle.red()) * t),
                            int(idle.green() + (lit.green() - idle.green()) * t),
                            int(idle.blue() + (lit.blue() - idle.blue()) * t));
        const qreal width = 1.0 + t;
        painter.setPen(QPen(border, width));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(card.adjusted(width / 2, width / 2, -width / 2, -width / 2), 12, 12);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (rect().contains(event->position().toPoint()) && m_tapped)
            m_tapped();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        if (!FocusRing::tapByKey(event, m_tapped))
            QFrame::keyPressEvent(event);
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QFrame::resizeEvent(event);
        // The layout has placed the head by now.
        const QMargins margins = layout() ? layout()->contentsMargins() : QMargins();
        FocusRing::ringPart(this, m_expanded && m_head
                                      ? QRect(0, 0, width(), m_head->geometry().bottom() + margins.top())
                                      : QRect());
    }

private:
    // Beyond the corners' radius and the shadow's rings.
    static constexpr qreal kOutlineMargin = 40;
    // The height of a band at the top and at the bottom of a card that holds
    // its corners' rounding and the smoothed pixels around it.
    static constexpr int kCorner = 16;

    // The collapsed card, pixel for pixel as its rounded outline draws it:
    // the outline of one pixel stands on whole pixels along the sides, so
    // the sides and the white between them are filled as rectangles and only
    // the bands at the top and the bottom are drawn as the rounded outline,
    // each clipped to its band. Smoothing the whole outline under a painted
    // area cut into many pieces (the card's labels cut out of it) cost
    // several times as much. False for a card too small for its bands.
    bool paintCollapsed(QPainter& painter) const
    {
        const QRect card = rect().adjusted(3, 3, -3, -3);
        if (card.width() <= 2 * kCorner || card.height() <= 2 * kCorner)
            return false;
        const QColor border = Theme::kDivider;
        const int sides = card.height() - 2 * kCorner;
        painter.fillRect(QRect(card.left() + 1, card.top() + kCorner, card.width() - 2, sides), Qt::white);
        painter.fillRect(QRect(card.left(), card.top() + kCorner, 1, sides), border);
        painter.fillRect(QRect(card.right(), card.top() + kCorner, 1, sides), border);
        painter.setPen(QPen(border, 1.0));
        painter.setBrush(Qt::white);
        const QRectF outline = QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5);
        for (const int top : {card.top(), card.bottom() - kCorner + 1}) {
            painter.save();
            painter.setClipRect(QRect(card.left(), top, card.width(), kCorner), Qt::IntersectClip);
            painter.drawRoundedRect(outline, 12, 12);
            painter.restore();
        }
        return true;
    }

    void step(qreal t)
    {
        const qreal to = m_expanded ? 1.0 : 0.0;
        m_decoration = m_fromDecoration + (to - m_fromDecoration) * t;
        // The height the card's rows need at the width the list gave it.
        if (t > 0 && width() > 0)
            m_toHeight = hasHeightForWidth() ? heightForWidth(width()) : sizeHint().height();
        if (m_fromHeight > 0 && m_toHeight > 0)
            setFixedHeight(int(m_fromHeight + (m_toHeight - m_fromHeight) * t));
        update();
    }

    bool m_expanded;
    QLayout* m_head = nullptr;
    int m_index = -1;
    QString m_key;
    std::function<void()> m_tapped;
    TickAnimation* m_animation;
    qreal m_decoration = 0;
    qreal m_fromDecoration = 0;
    int m_fromHeight = 0;
    int m_toHeight = 0;
};

QFrame* rule(bool shortOne = false)
{
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kBorder)));
    if (shortOne)
        line->setFixedWidth(80);
    return line;
}

QLabel* label(const QString& text, int size, QFont::Weight weight, const QColor& color, QWidget* parent = nullptr)
{
    // Titles and names from the service wrap to a few lines at most.
    auto* line = new QLabel(ServiceText::clamp(text, 200), parent);
    line->setFont(AppFont::poppins(size, weight));
    line->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    line->setWordWrap(true);
    return line;
}

// A video row: the title, a clock and "N Min", the round play button.
QWidget* videoRow(const QString& title, const std::optional<int>& minutes, std::function<void()> play)
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("videoRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* text = new QVBoxLayout;
    auto* name = label(title, 14, QFont::DemiBold, Theme::kPrimary);
    name->setObjectName(QStringLiteral("rowTitle"));
    text->addWidget(name);
    auto* duration = label(QStringLiteral("🕒 ") + QString::number(minutes.value_or(0)) + QStringLiteral(" Min"),
                           12, QFont::Normal, Theme::kTextFaint);
    duration->setObjectName(QStringLiteral("rowDuration"));
    text->addWidget(duration);
    layout->addLayout(text, 1);
    auto* button = new ElevatedButtonWidget3(QStringLiteral("Play"), std::move(play));
    button->setObjectName(QStringLiteral("playButton"));
    layout->addWidget(button, 0, Qt::AlignVCenter);
    return row;
}

// A test row: the title, the figures line, the release line while not
// ended, and the buttons by "is_end".
QWidget* testRow(const LectureActions& actions, const SectionTestList& test, bool advanced, QWidget* page)
{
    const bool gate = LectureRules::percentileGate(test);
    Api::debugLine(QStringLiteral("canAccess: "), gate ? QStringLiteral("true") : QStringLiteral("false"));
    auto* row = new QWidget;
    row->setObjectName(advanced ? QStringLiteral("advancedTestRow") : QStringLiteral("basicTestRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* text = new QVBoxLayout;
    auto* title = label(test.mockTitle.value_or(QString()), 14, QFont::DemiBold, Theme::kPrimary);
    title->setObjectName(QStringLiteral("rowTitle"));
    text->addWidget(title);
    auto* figures = label(LectureRules::figuresLine(test, gate), 12, QFont::Normal, Theme::kTextMuted);
    figures->setObjectName(QStringLiteral("figuresLine"));
    text->addWidget(figures);
    const bool ended = test.isEnd == std::optional<int>(1);
    const bool begun = test.isEnd == std::optional<int>(0);
    if (!ended && (begun || !test.isEnd)) {
        auto* release = new QLabel(QStringLiteral("<span style='font-weight:600;'>Release Date: </span>") +
                                   LectureRules::releaseDate(test).toHtmlEscaped());
        release->setObjectName(QStringLiteral("releaseLine"));
        release->setFont(AppFont::caption());
        release->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kTextFaint)));
        text->addWidget(release);
    }
    layout->addLayout(text, 1);
    if (ended) {
        auto* analyse =
            new ElevatedButtonWidget3(QStringLiteral("Analyse"), [actions, test] { actions.analyse(test); });
        analyse->setObjectName(QStringLiteral("analyseButton"));
        layout->addWidget(analyse, 0, Qt::AlignVCenter);
        layout->addSpacing(5);
        auto* review = new ElevatedButtonReviewSyllabusWidget(QStringLiteral("Review test"),
                                                              [actions, test] { actions.review(test); });
        review->setObjectName(QStringLiteral("reviewButton"));
        layout->addWidget(review, 0, Qt::AlignVCenter);
    } else if (begun) {
        auto* resume = new ElevatedButtonWidget3(
            QStringLiteral("Continue"), [actions, test, advanced, page] { actions.resume(test, advanced, page); });
        resume->setObjectName(QStringLiteral("continueButton"));
        layout->addWidget(resume, 0, Qt::AlignVCenter);
    } else {
        auto* start = new ElevatedButtonWidget3(
            QStringLiteral("Start"), [actions, test, advanced, page] { actions.start(test, advanced, page); });
        start->setObjectName(QStringLiteral("startButton"));
        layout->addWidget(start, 0, Qt::AlignVCenter);
    }
    return row;
}

} // namespace

TopicCardList::TopicCardList(const LectureActions::States& states, Navigator* navigator, bool desktop,
                             QWidget* parent)
    : QWidget(parent), m_actions(states, navigator), m_lectures(states.lectures), m_desktop(desktop),
      m_stack(new QStackedLayout(this)), m_empty(new emptyContaner(600)), m_rows(new LazyRowList)
{
    setObjectName(QStringLiteral("topicCardList"));
    auto* spinner = new QWidget;
    auto* spinnerColumn = new QVBoxLayout(spinner);
    spinnerColumn->addWidget(new BusyIndicator(nullptr, 32), 0, Qt::AlignCenter);
    m_stack->addWidget(spinner);
    auto* scroll = ScrollPage::make(nullptr, QStringLiteral("QScrollArea { background: transparent; }"));
    auto* body = new QWidget;
    m_body = body;
    body->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(desktop ? 0 : 13, desktop ? 0 : 13, desktop ? 8 : 13, 13);
    m_rows->setObjectName(QStringLiteral("topicRows"));
    // The cards' badge and heading colours, parsed once for all the cards.
    m_rows->setStyleSheet(QStringLiteral("#topicBadge{background:%1;border-radius:%2px;}"
                                         "#topicName{color:%3;}#topicArrow{color:%4;}")
                              .arg(Theme::css(Theme::kBadgeBackground))
                              .arg(Theme::kRadiusPanel)
                              .arg(QColor(Theme::kPrimary).name(), QColor(Theme::kTextMuted).name()));
    m_rows->setSpacing(10);
    // The lines in view first; those a screen below follow one by one.
    m_rows->setRowsBelowViewLater(true);
    column->addWidget(m_rows);
    column->addWidget(m_empty);
    column->addStretch(1);
    scroll->setWidget(body);
    scroll->viewport()->setAutoFillBackground(false);
    m_viewport = scroll->viewport();
    m_viewport->installEventFilter(this);
    m_stack->addWidget(scroll);
    auto* topicsFailure = new LoadFailurePanel(QStringLiteral("The topics could not be loaded."),
                                               [&lectures = m_lectures] { lectures.reloadSectionTopics(); });
    topicsFailure->setObjectName(QStringLiteral("topicsFailure"));
    m_stack->addWidget(topicsFailure);
    connect(&m_lectures, &LectureProveder::changed, this, &TopicCardList::refresh);
    refresh();
    ReloadWhenOpened::watch(
        this, [&lectures = m_lectures] { return lectures.topicsFailed() && !lectures.topicsLoading(); },
        [&lectures = m_lectures] { lectures.reloadSectionTopics(); });
}

TopicCardList::~TopicCardList() = default;

void TopicCardList::tapCard(int index)
{
    LectureProveder& lectures = m_lectures;
    const auto& topics = lectures.sectionTopics();
    if (index < 0 || index >= topics.size())
        return;
    const SectionTopicsList& topic = topics.at(index);
    const int key = m_desktop ? index : topic.id.value_or(0);
    const int none = m_desktop ? -1 : 0;
    if (lectures.expandedTopic() == key && key != none)
        lectures.collapseTopic(none);
    else
        lectures.expandTopic(key, topic.id);
}

void TopicCardList::refresh()
{
    const LectureProveder& lectures = m_lectures;
    if (lectures.topicsLoading()) {
        m_stack->setCurrentIndex(0);
        m_shown.clear();
        m_building = false;
        m_topicsShown.reset(); // the topics that come are laid out anew
        return;
    }
    if (lectures.topicsFailed()) {
        // Not a section without topics: they did not come.
        m_stack->setCurrentIndex(2);
        m_shown.clear();
        m_topicsShown.reset();
        m_building = false;
        return;
    }
    // Topics that come while the busy page is on the screen are made behind
    // it, a few lines a turn (see makeRows), and shown once those in view stand.
    const bool arriving = m_stack->currentIndex() == 0 && isVisible();
    if (!m_building && !arriving)
        m_stack->setCurrentIndex(1);
    const auto& topics = lectures.sectionTopics();
    QString shown = QString::number(lectures.expandedTopic()) + QLatin1Char('|') +
                    QString::number(lectures.topicDetailsLoading()) +
                    QString::number(lectures.topicDetailsFailed()) + QLatin1Char('|');
    shown += QString::number(lectures.topicDetailsGeneration());
    // The same topics as the cards were made from, by id and name.
    const bool sameTopics =
        m_topicsShown && ShownRows::same(*m_topicsShown, topics, [](const SectionTopicsList& topic) {
            return std::tie(topic.id, topic.topicName);
        });
    if (sameTopics && shown == m_shown)
        return;
    m_shown = shown;
    // The card the keys are on (or a control of its open part) gives the
    // focus to its topic's card made again, so the keys go on from there.
    int focusedTopic = -1;
    QWidget* focus = QApplication::focusWidget();
    for (QWidget* card : focus&& sameTopics ? cardsMade() : QList<QWidget*>()) {
        if (card == focus || card->isAncestorOf(focus))
            focusedTopic = static_cast<TopicCard*>(card)->topicIndex();
    }
    // The cards made (those in view) grow or shrink from how they looked.
    m_before.clear();
    for (QWidget* card : cardsMade()) {
        const auto* topicCard = static_cast<TopicCard*>(card);
        if (card->isVisible())
            m_before.insert(topicCard->topicKey(), {topicCard->decoration(), card->height(), card->width()});
    }
    m_empty->setVisible(!m_desktop && topics.isEmpty());
    m_topicsShown = topics;
    if (sameTopics && m_cardWidth > 0) {
        // Another card expanded or its details came: the lines in view are
        // made again, the others keep their heights and the scroll its place.
        // Held by the list's scroll area meanwhile: a card that goes with
        // the focus would pass it on to the next card, which goes too.
        if (focusedTopic >= 0)
            m_viewport->parentWidget()->setFocus(Qt::OtherFocusReason);
        m_rows->rebuildRows();
        if (QWidget* again = focusedTopic >= 0 ? card(focusedTopic) : nullptr)
            again->setFocus(Qt::TabFocusReason);
    } else {
        m_building = arriving;
        if (!arriving)
            m_stack->setCurrentIndex(1);
        m_cardWidth = 0;
        placeCards();
    }
    m_before.clear();
}

int TopicCardList::cardCount() const
{
    return int(m_lectures.sectionTopics().size());
}

QList<QWidget*> TopicCardList::cardsMade() const
{
    QList<QWidget*> cards;
    for (QWidget* line : m_rows->rowsMade())
        cards << line->findChildren<QWidget*>(QStringLiteral("topicCard"), Qt::FindDirectChildrenOnly);
    return cards;
}

qreal TopicCardList::cardDecoration(int index) const
{
    const auto* topicCard = static_cast<TopicCard*>(card(index));
    return topicCard ? topicCard->decoration() : -1;
}

bool TopicCardList::cardAnimating(int index) const
{
    const auto* topicCard = static_cast<TopicCard*>(card(index));
    return topicCard && topicCard->isAnimating();
}

QWidget* TopicCardList::card(int index) const
{
    // Cards still made behind the busy page are not shown yet.
    if (m_building)
        return nullptr;
    for (QWidget* card : cardsMade()) {
        if (static_cast<TopicCard*>(card)->topicIndex() == index)
            return card;
    }
    return nullptr;
}

void TopicCardList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeCards();
}

bool TopicCardList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_viewport && event->type() == QEvent::Resize)
        placeCards();
    return QWidget::eventFilter(watched, event);
}

void TopicCardList::placeCards()
{
    // Past 1000 a card is 25 % of the window's width (24 % past 1150), never
    // wider than the list; otherwise it takes the list's width. The list is
    // as wide as the scroll area's viewport, which leaves room for its bar.
    const QMargins margins = m_body->layout()->contentsMargins();
    const int listWidth = std::max(1, m_viewport->width() - margins.left() - margins.right());
    const int windowWidth = window() ? window()->width() : width();
    const double share = windowWidth > 1150 ? 0.24 : 0.25;
    const int cardWidth =
        m_desktop && windowWidth > 1000 ? std::min(listWidth, int(windowWidth * share)) : listWidth;
    // As many to a line as fit with 10 between them.
    const int perLine = std::max(1, (listWidth + 10) / (cardWidth + 10));
    if (cardWidth == m_cardWidth && perLine == m_perLine)
        return;
    m_cardWidth = cardWidth;
    m_perLine = perLine;
    makeRows();
}

void TopicCardList::makeRows()
{
    const int topics = int(m_lectures.sectionTopics().size());
    const int lines = (topics + m_perLine - 1) / m_perLine;
    const auto factory = [this](int line, QWidget* parent) { return makeLine(line, parent); };
    // A view that one turn fills (one card to a line) is made at once and
    // shown at once, as any other. Lines are taken as 60 high, 10 apart.
    const int linesInView = m_viewport->height() / 70 + 1;
    if (m_building && std::min(lines, linesInView) * m_perLine <= kCardsAtOnce) {
        m_building = false;
        m_stack->setCurrentIndex(1);
    }
    if (!m_building) {
        m_rows->setRows(lines, factory, 60);
        return;
    }
    // The cards of the topics before go in this turn of the event loop; the
    // new lines come a few at a time, one turn each, so that a window of many
    // cards to a line is not made in one.
    m_rows->setRows(0, factory, 60);
    scheduleBuildStep();
}

int TopicCardList::linesAtOnce() const
{
    return std::max(1, kCardsAtOnce / std::max(1, m_perLine));
}

void TopicCardList::scheduleBuildStep()
{
    if (m_buildStepPending)
        return;
    m_buildStepPending = true;
    QMetaObject::invokeMethod(this, &TopicCardList::buildStep, Qt::QueuedConnection);
}

void TopicCardList::buildStep()
{
    m_buildStepPending = false;
    if (!m_building)
        return;
    const int topics = int(m_lectures.sectionTopics().size());
    const int lines = (topics + m_perLine - 1) / m_perLine;
    const int count = m_rows->count();
    // Every line so far was in view: the lines after them may be too.
    if (count < lines && m_rows->rowsMade().size() >= count) {
        // Behind the busy page the list is not laid out again until shown:
        // it stands at least as tall as the view meanwhile (an empty list
        // was of no height), so that the lines in view are known.
        if (m_rows->height() < m_viewport->height())
            m_rows->resize(m_rows->width(), m_viewport->height());
        m_rows->setCount(std::min(lines, count + linesAtOnce()));
        scheduleBuildStep();
        return;
    }
    // The view is full, or every line stands: the rest come as they scroll
    // into view, and the page is whole.
    m_rows->setCount(lines);
    m_building = false;
    m_stack->setCurrentIndex(1);
    // The list's layout ran last while hidden, from sizes the scroll area
    // has changed since: it runs again now that the page is shown.
    m_body->layout()->invalidate();
}

QWidget* TopicCardList::makeLine(int line, QWidget* parent)
{
    // One line of the wrapping rows: its free width shared equally around its cards.
    auto* row = new QWidget(parent);
    auto* flow = new FlowLayout(row, 10, 10);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->setSpread(FlowLayout::Spread::Evenly);
    const LectureProveder& lectures = m_lectures;
    const auto& topics = lectures.sectionTopics();
    const int first = line * m_perLine;
    for (int i = first; i < std::min(int(topics.size()), first + m_perLine); ++i) {
        const int key = m_desktop ? i : topics.at(i).id.value_or(0);
        const bool expanded = lectures.expandedTopic() == key && key != (m_desktop ? -1 : 0);
        QWidget* card = makeCard(i, topics.at(i), expanded, row);
        const QString topicKey = QString::number(topics.at(i).id.value_or(0)) + QLatin1Char('|') +
                                 topics.at(i).topicName.value_or(QString());
        static_cast<TopicCard*>(card)->setTopic(i, topicKey);
        card->setFixedWidth(m_cardWidth);
        flow->addWidget(card);
        const auto old = m_before.constFind(topicKey);
        if (old != m_before.constEnd())
            static_cast<TopicCard*>(card)->animateFrom(old->decoration, old->height, old->width);
    }
    return row;
}

QWidget* TopicCardList::makeCard(int index, const SectionTopicsList& topic, bool expanded, QWidget* line)
{
    // Each part is made in its place: a card put together apart and then
    // moved into the styled list has every label styled over again.
    auto* card = new TopicCard(
        expanded, [this, index] { tapCard(index); }, line);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(12, 10, 12, 10);
    auto* head = new QHBoxLayout;
    column->addLayout(head);
    card->setHead(head);
    auto* badge = new QLabel(card);
    badge->setObjectName(QStringLiteral("topicBadge"));
    badge->setFixedSize(32, 32);
    // Scaled once for all the cards.
    const QString badgeKey = QStringLiteral("topicCardBadge");
    QPixmap icon;
    if (!QPixmapCache::find(badgeKey, &icon)) {
        icon = AssetImage::pixmap(QStringLiteral("assets/images/sms5.png"));
        if (!icon.isNull()) {
            icon = icon.scaled(20, 20, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            QPixmapCache::insert(badgeKey, icon);
        }
    }
    if (!icon.isNull())
        badge->setPixmap(icon);
    badge->setAlignment(Qt::AlignCenter);
    head->addWidget(badge);
    // Coloured by the list's one style sheet (see the constructor), not a
    // sheet of each label's own, which every card would parse again.
    auto* name = new QLabel(ServiceText::clamp(topic.topicName.value_or(QString()), 200), card);
    name->setObjectName(QStringLiteral("topicName"));
    name->setFont(AppFont::poppins(14, QFont::DemiBold));
    name->setWordWrap(true);
    head->addWidget(name, 1);
    auto* arrow = new QLabel(expanded ? QStringLiteral("▲") : QStringLiteral("▼"), card);
    arrow->setObjectName(QStringLiteral("topicArrow"));
    arrow->setFont(AppFont::poppins(12, QFont::Normal));
    arrow->setWordWrap(true);
    head->addWidget(arrow);
    if (expanded)
        column->addWidget(expandedPart(topic));
    return card;
}

QWidget* TopicCardList::expandedPart(const SectionTopicsList& topic)
{
    auto* part = new QWidget;
    part->setObjectName(QStringLiteral("expandedPart"));
    auto* column = new QVBoxLayout(part);
    column->setContentsMargins(0, 6, 0, 0);
    const LectureProveder& lectures = m_lectures;
    if (lectures.topicDetailsLoading()) {
        column->addWidget(new BusyIndicator(nullptr, 28), 0, Qt::AlignHCenter);
        return part;
    }
    if (lectures.topicDetailsFailed()) {
        const std::optional<int> topicId = topic.id;
        auto* failure = new LoadFailurePanel(
            QStringLiteral("This topic could not be loaded."),
            [&lectures = m_lectures, topicId] { lectures.loadTopicDetails(topicId, Constant::examId); });
        failure->setObjectName(QStringLiteral("topicFailure"));
        column->addWidget(failure);
        return part;
    }
    column->addWidget(rule(true), 0, Qt::AlignHCenter);
    // The rows of the topic's lists, each with the rule under it, are made as
    // they come into view: a topic of thousands costs what a screenful costs.
    const TopicsDetailsModel& details = lectures.topicDetails();
    const auto sizeOf = [](const auto& list) { return list ? int(list->size()) : 0; };
    const int videos = sizeOf(details.foundationVideos) + sizeOf(details.data);
    const int tests = sizeOf(details.bmocks) + sizeOf(details.amocks);
    const int count = videos + tests;
    // Until a row is made its height is taken as the mean of its lists':
    // a test's row holds a line or two more than a video's.
    const int estimate =
        count > 0 ? int((qint64(videos) * kVideoRowEstimate + qint64(tests) * kTestRowEstimate) / count) : 1;
    auto* rows = new LazyRowList;
    rows->setObjectName(QStringLiteral("detailRows"));
    const int spacing = column->spacing();
    rows->setSpacing(spacing);
    rows->setRowsBelowViewLater(true);
    // The card grows from the height it had (its busy look) to hold the
    // rows: those it will show are made right after it, one a turn, not all
    // on its first larger frame.
    rows->setNearWhole(true);
    column->addWidget(rows);
    const QString topicName = topic.topicName.value_or(QString());
    rows->setRows(
        count,
        [this, topicName, spacing](int row, QWidget* parent) {
            return detailRow(row, topicName, spacing, parent);
        },
        estimate);
    return part;
}

QWidget* TopicCardList::detailRow(int row, const QString& topicName, int spacing, QWidget* parent)
{
    // A row and the rule under it, spaced as the rows of the card's column.
    auto* item = new QWidget(parent);
    item->setObjectName(QStringLiteral("detailRow"));
    auto* column = new QVBoxLayout(item);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    // The lists in their order: foundation videos, recorded lectures, basic and advanced tests.
    const TopicsDetailsModel& details = m_lectures.topicDetails();
    QWidget* page = this;
    const LectureActions& actions = m_actions;
    const auto at = [&row](const auto& list) {
        const int size = list ? int(list->size()) : 0;
        const bool here = row >= 0 && row < size;
        if (!here)
            row -= size;
        return here;
    };
    if (at(details.foundationVideos)) {
        const FoundationVideos& video = details.foundationVideos->at(row);
        column->addWidget(
            videoRow(video.videoTitle.value_or(QString()), video.videoDuration,
                     [actions, video, topicName, page] { actions.playFoundation(video, topicName, page); }));
    } else if (at(details.data)) {
        const RecordedListData& lecture = details.data->at(row);
        column->addWidget(
            videoRow(lecture.title.value_or(QString()), lecture.videoDuration,
                     [actions, lecture, topicName, page] { actions.playRecorded(lecture, topicName, page); }));
    } else if (at(details.bmocks)) {
        column->addWidget(testRow(actions, details.bmocks->at(row), false, page));
    } else if (at(details.amocks)) {
        column->addWidget(testRow(actions, details.amocks->at(row), true, page));
    } else {
        return item; // the details were replaced; the card is made again
    }
    column->addWidget(rule());
    return item;
}
