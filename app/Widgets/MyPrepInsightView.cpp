#include "MyPrepInsightView.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmapCache>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QStackedLayout>
#include <QUrl>
#include <QVBoxLayout>

#include <functional>

#include "BusyIndicator.h"
#include "Constant.h"
#include "Kit/AppFont.h"
#include "Kit/AssetImage.h"
#include "Kit/ScrollPage.h"
#include "Kit/TabOrder.h"
#include "Kit/Theme.h"
#include "LazyRowList.h"
#include "LoadFailurePanel.h"
#include "Model/ServiceText.h"
#include "Provider/LectureProveder.h"
#include "Provider/MyPrepsProvider.h"
#include "ShownRows.h"

namespace {

// The height a topic line is taken to have until it is made.
constexpr int kTopicLineHeight = 38;

QLabel* heading(const QString& text, int size, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(AppFont::poppins(size, QFont::DemiBold));
    label->setStyleSheet(QStringLiteral("color:%1;").arg(Theme::css(Theme::kTextInk)));
    label->setWordWrap(true);
    return label;
}

// A small filled circle.
QLabel* dot(const QColor& colour, int size, QWidget* parent)
{
    QPixmap image(size * 2, size * 2);
    image.setDevicePixelRatio(2);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(0, 0, size, size));
    painter.end();
    auto* label = new QLabel(parent);
    label->setPixmap(image);
    label->setFixedSize(size, size);
    return label;
}

// One topic of an insight card: a bullet, the topic's name and a rule under
// it. The bullet and the rule are painted and the name placed by hand: a
// card makes a line for each topic that scrolls into view, so a line is one
// widget and its label, measured by laying out the name once.
class TopicLine final : public QWidget
{
public:
    static constexpr int kBullet = 6;
    // Where the name stands inside the line.
    static constexpr int kLeft = 2 + kBullet + 10;
    static constexpr int kTop = 8;
    static constexpr int kBottom = 8 + 1;

    TopicLine(const QString& name, QWidget* parent) : QWidget(parent), m_name(new QLabel(name, this))
    {
        m_name->setObjectName(QStringLiteral("topicName"));
        m_name->setFont(AppFont::body());
        m_name->setWordWrap(true);
        QSizePolicy policy = sizePolicy();
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        return m_name->heightForWidth(std::max(1, width - kLeft)) + kTop + kBottom;
    }
    QSize sizeHint() const override { return m_name->sizeHint() + QSize(kLeft, kTop + kBottom); }
    QSize minimumSizeHint() const override { return m_name->minimumSizeHint() + QSize(kLeft, kTop + kBottom); }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        m_name->setGeometry(kLeft, kTop, std::max(0, width() - kLeft), std::max(0, height() - kTop - kBottom));
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::kTextSubtle);
        // Beside the name, halfway down it.
        painter.drawEllipse(QRectF(2, 8 + (height() - 8 - 9 - kBullet) / 2.0, kBullet, kBullet));
        painter.fillRect(QRect(0, height() - 1, width(), 1), Theme::kInsightDivider);
    }

private:
    QLabel* m_name;
};

// The look of the insight cards, set once on the widget that holds all four:
// a sheet of its own on each card, its scroll area and its list is read
// again for each of them and for every line made in them.
QString insightCardsStyle()
{
    return QStringLiteral("#insightCard{background:white;border:1px solid %1;border-radius:%2px;}"
                          " #insightCard QScrollArea{background:transparent;}"
                          " #topicList{background:white;}")
        .arg(Theme::css(Theme::kCardBorderCool))
        .arg(Theme::kRadiusCard);
}

// One insight card: a dot in the card's colour and the title, then the topic
// names (lines), scrolling inside the card when they do not fit.
QWidget* insightCard(const char* title, const QColor& colour, int height, QWidget* parent, LazyRowList** lines)
{
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("insightCard"));
    card->setProperty("cardTitle", QString::fromLatin1(title));
    card->setFixedHeight(height);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(16, 14, 16, 10);
    auto* heading = new QHBoxLayout;
    heading->setSpacing(8);
    heading->addWidget(dot(colour, 12, card));
    auto* text = new QLabel(QString::fromLatin1(title), card);
    text->setFont(AppFont::lead(QFont::DemiBold));
    heading->addWidget(text, 1);
    layout->addLayout(heading);

    auto* scroll = ScrollPage::make(card);
    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("topicList"));
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 4, 6, 0);
    rows->setSpacing(0);
    // Only the lines in view are made: a group of thousands of topics costs
    // a cardful.
    *lines = new LazyRowList(list);
    (*lines)->setObjectName(QStringLiteral("topicLines"));
    // The card shows a few lines: those under it come once it is shown.
    (*lines)->setRowsBelowViewLater(true);
    rows->addWidget(*lines);
    rows->addStretch(1);
    scroll->setWidget(list);
    layout->addWidget(scroll, 1);
    return card;
}

// The topic names of a group as the lines of its card.
void showTopics(LazyRowList* lines, const std::optional<QList<FastAndRightData>>& group)
{
    const QList<FastAndRightData> topics = group.value_or(QList<FastAndRightData>());
    lines->setRows(
        int(topics.size()),
        [topics](int i, QWidget* parent) -> QWidget* {
            return new TopicLine(
                ServiceText::clamp(topics.at(i).questionTopicTopicName.value_or(QStringLiteral("Untitled topic")),
                                   200),
                parent);
        },
        kTopicLineHeight);
}

// The desktop session card's corner decoration, scaled once for every card.
QPixmap cardEllipse()
{
    static const QString key = QStringLiteral("myPrepSessionEllipse90");
    QPixmap scaled;
    if (QPixmapCache::find(key, &scaled))
        return scaled;
    const QPixmap ellipse = AssetImage::pixmap(QStringLiteral("assets/images/Ellipse.png"));
    if (ellipse.isNull())
        return ellipse;
    scaled = ellipse.scaledToHeight(90, Qt::SmoothTransformation);
    QPixmapCache::insert(key, scaled);
    return scaled;
}

// What a session card's JOIN does with its session.
using JoinAction = std::function<void(const CounselingSessionModel&)>;

QWidget* sessionCard(const CounselingSessionModel& session, bool desktop, const JoinAction& joinAction,
                     QWidget* parent)
{
    // Its look comes from SessionCards' style sheet, read once for every card.
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("sessionCard"));
    if (desktop)
        card->setFixedSize(270, 150);
    else
        card->setFixedHeight(150);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(16, 14, 16, 12);
    auto* exam = new QLabel(Constant::examName.isEmpty() ? QStringLiteral("Your exam") : Constant::examName, card);
    exam->setFont(AppFont::bodyLarge(QFont::DemiBold));
    layout->addWidget(exam);
    const QString groupTitle = session.group ? session.group->title.value_or(QString()) : QString();
    auto* group = new QLabel(card);
    group->setObjectName(QStringLiteral("groupTitle"));
    group->setFont(AppFont::footnote());
    group->setWordWrap(true);
    // Two lines at most, the rest cut with an ellipsis.
    const QFontMetrics metrics(group->font());
    const int width = (desktop ? 270 : 340) - 32 - 40;
    group->setText(metrics.elidedText(groupTitle, Qt::ElideRight, width * 2 - metrics.averageCharWidth() * 4));
    group->setMaximumHeight(metrics.lineSpacing() * 2 + 2);
    layout->addWidget(group);
    layout->addStretch(1);
    auto* bottom = new QHBoxLayout;
    auto* when = new QLabel(session.counselingDate.value_or(QStringLiteral("--")) + QLatin1Char(' ') +
                                session.counselingTime.value_or(QString()),
                            card);
    when->setObjectName(QStringLiteral("sessionWhen"));
    when->setFont(AppFont::caption());
    bottom->addWidget(when, 1);
    auto* join = new QPushButton(QStringLiteral("JOIN"), card);
    join->setObjectName(QStringLiteral("joinButton"));
    join->setCursor(Qt::PointingHandCursor);
    QObject::connect(join, &QPushButton::clicked, card, [session, joinAction] { joinAction(session); });
    bottom->addWidget(join);
    layout->addLayout(bottom);

    const QPixmap ellipse = desktop ? cardEllipse() : QPixmap();
    if (!ellipse.isNull()) {
        auto* decoration = new QLabel(card);
        decoration->setAttribute(Qt::WA_TransparentForMouseEvents);
        decoration->setPixmap(ellipse);
        decoration->adjustSize();
        decoration->move(270 - decoration->width(), 0);
        decoration->lower();
    }
    return card;
}

// The sessions' cards, made as they come into view: on the desktop form rows
// of cards 30 apart both ways, as many to a row as the width takes; on the
// mobile form one card under the other, 10 apart.
class SessionCards final : public QWidget
{
public:
    static constexpr int kCardWidth = 270;
    static constexpr int kCardHeight = 150;
    static constexpr int kDesktopGap = 30;

    SessionCards(QList<CounselingSessionModel> sessions, bool desktop, JoinAction join, QWidget* parent)
        : QWidget(parent), m_sessions(std::move(sessions)), m_desktop(desktop), m_join(std::move(join)),
          m_rows(new LazyRowList(this))
    {
        m_rows->setObjectName(QStringLiteral("counsellingCards"));
        // The cards' look, here once rather than on each card: a sheet of
        // its own on every card is read again for each one made.
        setStyleSheet(
            QStringLiteral("#sessionCard{background:%1;border-radius:%2px;}"
                           " #sessionCard QLabel{color:white;background:transparent;}"
                           " QPushButton#joinButton{background:%3;color:%4;border:none;border-radius:%5px;"
                           "padding:5px 16px;font-weight:700;}")
                .arg(Theme::css(Theme::kPrimary))
                .arg(Theme::kRadiusChip)
                .arg(Theme::css(Theme::kAmber), Theme::css(Theme::kTextInk))
                .arg(Theme::kRadiusCard));
        // Often all below the view, under the insight cards: made once they stand.
        m_rows->setRowsBelowViewLater(true);
        m_rows->setSpacing(desktop ? kDesktopGap : 10);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_rows);
        // Side by side, the cards wait for the width they get (their first
        // resize): rows made at the width of a widget not yet laid out would
        // be made again at once.
        if (!desktop)
            placeRows();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        placeRows();
    }

private:
    void placeRows()
    {
        const int columns = m_desktop ? std::max(1, (width() + kDesktopGap) / (kCardWidth + kDesktopGap)) : 1;
        if (columns == m_columns)
            return;
        m_columns = columns;
        const QList<CounselingSessionModel> sessions = m_sessions;
        const int count = int(sessions.size());
        const bool desktop = m_desktop;
        const JoinAction join = m_join;
        m_rows->setRows((count + columns - 1) / columns,
                        [sessions, count, columns, desktop, join](int row, QWidget* parent) -> QWidget* {
                            if (!desktop)
                                return sessionCard(sessions.at(row), false, join, parent);
                            auto* line = new QWidget(parent);
                            line->setFixedHeight(kCardHeight);
                            auto* cards = new QHBoxLayout(line);
                            cards->setContentsMargins(0, 0, 0, 0);
                            cards->setSpacing(kDesktopGap);
                            for (int i = row * columns; i < std::min(count, (row + 1) * columns); ++i)
                                cards->addWidget(sessionCard(sessions.at(i), true, join, line));
                            cards->addStretch(1);
                            return line;
                        },
                        kCardHeight);
    }

    QList<CounselingSessionModel> m_sessions;
    bool m_desktop;
    JoinAction m_join;
    LazyRowList* m_rows;
    int m_columns = 0;
};

// What a session card shows and joins.
auto shownOf(const CounselingSessionModel& session)
{
    return std::make_tuple(session.counsellingId, session.counselingDate, session.counselingTime, session.joinUrl,
                           session.group ? session.group->title : std::nullopt);
}

} // namespace

MyPrepInsightView::MyPrepInsightView(MyPrepsProvider& prep, LectureProveder& lectures, Form form, QWidget* parent)
    : QWidget(parent), m_prep(prep), m_lectures(lectures), m_form(form), m_insightStack(new QStackedLayout),
      m_cards(new QWidget(this)), m_cardGrid(new QGridLayout(m_cards)), m_counselling(new QVBoxLayout)
{
    setObjectName(QStringLiteral("myPrepInsights"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    layout->addWidget(heading(QStringLiteral("Fast-Track Your Prep: Insights That Matter"), 18, this));

    auto* busyPage = new QWidget(this);
    auto* busyLayout = new QVBoxLayout(busyPage);
    auto* busy = new BusyIndicator(busyPage);
    busy->setObjectName(QStringLiteral("insightsBusy"));
    busyLayout->addWidget(busy, 0, Qt::AlignCenter);
    busyPage->setMinimumHeight(120);
    m_insightStack->addWidget(busyPage);
    m_cardGrid->setContentsMargins(0, 0, 0, 0);
    m_cardGrid->setSpacing(15);
    m_insightStack->addWidget(m_cards);
    auto* insightsFailure = new LoadFailurePanel(QStringLiteral("Your prep insights could not be loaded."),
                                                 [&prep = m_prep] { prep.loadMyPreps(); });
    insightsFailure->setObjectName(QStringLiteral("insightsFailure"));
    m_insightStack->addWidget(insightsFailure);
    layout->addLayout(m_insightStack);

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color:%1;").arg(Theme::css(Theme::kRule)));
    layout->addWidget(divider);
    m_counsellingHeading = heading(QStringLiteral("Counselling"), 18, this);
    layout->addWidget(m_counsellingHeading);
    layout->addLayout(m_counselling);

    connect(&m_prep, &ChangeNotifier::changed, this, &MyPrepInsightView::refreshInsights);
    connect(&m_lectures, &ChangeNotifier::changed, this, &MyPrepInsightView::refreshCounselling);
    refreshInsights();
    refreshCounselling();
}

MyPrepInsightView::~MyPrepInsightView() = default;

bool MyPrepInsightView::joinSession(const CounselingSessionModel& session)
{
    if (!session.joinUrl || session.joinUrl->trimmed().isEmpty())
        return false;
    // Meeting links from the service open only over https (http where the
    // installation allows it).
    if (!Constant::isMeetingLink(*session.joinUrl))
        return false;
    Constant::launchUrlData(session.joinUrl->trimmed());
    return true;
}

void MyPrepInsightView::refreshInsights()
{
    const MyPrepsProvider& prep = m_prep;
    if (prep.myPrepLoading() || prep.myPrepFailed()) {
        showInsightPage(prep.myPrepLoading() ? 0 : 2);
        // The lines of earlier groups go while the area shows no cards,
        // rather than in the same step as the new groups' lines are made.
        if (m_cardsShown) {
            m_cardsShown = false;
            m_shownGroups = MyPrepModel();
            for (LazyRowList* lines : std::as_const(m_cardLines))
                lines->setRows(0, {}, kTopicLineHeight);
        }
        return;
    }
    const MyPrepModel& groups = prep.myPrep();
    // The state object notifies for each of its loads (the sections, a
    // question page): cards made from these very groups stay as they are.
    const auto sameGroup = [](const std::optional<QList<FastAndRightData>>& shown,
                              const std::optional<QList<FastAndRightData>>& group) {
        if (!shown || !group)
            return !shown && !group;
        return ShownRows::same(*shown, *group,
                               [](const FastAndRightData& topic) { return topic.questionTopicTopicName; });
    };
    if (m_cardsShown && sameGroup(m_shownGroups.fastAndRight, groups.fastAndRight) &&
        sameGroup(m_shownGroups.fastButWrong, groups.fastButWrong) &&
        sameGroup(m_shownGroups.slowButRight, groups.slowButRight) &&
        sameGroup(m_shownGroups.slowAndWrong, groups.slowAndWrong))
        return;
    m_cardsShown = true;
    m_shownGroups = groups;
    if (m_cardWidgets.isEmpty())
        makeCards();
    // The cards stay; each takes its group's topics.
    const std::optional<QList<FastAndRightData>>* topics[] = {&groups.fastAndRight, &groups.fastButWrong,
                                                              &groups.slowButRight, &groups.slowAndWrong};
    for (int i = 0; i < m_cardLines.size(); ++i)
        showTopics(m_cardLines[i], *topics[i]);
    // Made before the page may have stood in its window: Tab reaches them
    // where they stand, not last.
    TabOrder::placeAt(m_cards, m_cards);
    showInsightPage(1);
}

void MyPrepInsightView::makeCards()
{
    const bool desktop = m_form == Form::Desktop;
    // Desktop and mobile give the cards colours of their own.
    const QColor* colors = desktop ? Theme::kAbcDesktopPalette : Theme::kAbcPalette;
    const char* titles[] = {"Fast and Right", "Fast and Wrong", "Slow and Right", "Slow and Wrong"};
    m_cards->setStyleSheet(insightCardsStyle());
    for (int i = 0; i < 4; ++i) {
        LazyRowList* lines = nullptr;
        m_cardWidgets << insightCard(titles[i], colors[i], desktop ? 270 : 300, m_cards, &lines);
        m_cardLines << lines;
    }
    m_columns = 0;
    placeCards();
    for (QWidget* card : std::as_const(m_cardWidgets))
        card->show();
}

void MyPrepInsightView::showInsightPage(int index)
{
    // The area takes the height of the page it shows: a failure or a spinner
    // after cards were shown stands under the heading, not in the middle of
    // the four cards' height.
    for (int i = 0; i < m_insightStack->count(); ++i) {
        QWidget* page = m_insightStack->widget(i);
        page->setSizePolicy(i == index ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                            i == index ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    }
    m_insightStack->setCurrentIndex(index);
}

void MyPrepInsightView::placeCards()
{
    // Below this a card's topic names no longer read.
    constexpr int kNarrowestCard = 230;
    const int two = 2 * kNarrowestCard + m_cardGrid->horizontalSpacing();
    const int columns = m_form == Form::Desktop && width() >= two ? 2 : 1;
    if (columns == m_columns)
        return;
    m_columns = columns;
    for (QWidget* card : std::as_const(m_cardWidgets))
        m_cardGrid->removeWidget(card);
    for (int i = 0; i < m_cardWidgets.size(); ++i)
        m_cardGrid->addWidget(m_cardWidgets[i], i / columns, i % columns);
}

void MyPrepInsightView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeCards();
}

void MyPrepInsightView::refreshCounselling()
{
    const LectureProveder& lectures = m_lectures;
    const bool desktop = m_form == Form::Desktop;
    const QList<CounselingSessionModel>& sessions = lectures.counsellingSessions();
    // The mobile page has no progress indicator for the sessions.
    Counselling shows = Counselling::Cards;
    if (desktop && lectures.counsellingLoading())
        shows = Counselling::Busy;
    else if (lectures.counsellingFailed())
        shows = Counselling::Failed;
    else if (sessions.isEmpty())
        shows = Counselling::Empty;
    // The lectures' state notifies for each of its loads: the area shown
    // stays as it is (with the focus in it) while its sessions are the same.
    if (m_sessions && shows == m_shows &&
        (shows != Counselling::Cards || ShownRows::same(m_shownSessions, sessions, shownOf)))
        return;
    m_shows = shows;
    m_shownSessions = shows == Counselling::Cards ? sessions : QList<CounselingSessionModel>();
    if (m_sessions) {
        m_sessions->hide();
        if (m_sessionsCalls > 0) {
            // A click of its own asked for this (a Retry that loads the
            // sessions again): out of the view now, deleted once it is done.
            m_sessions->setParent(nullptr);
            m_sessions->deleteLater();
        } else {
            // Deleted where it stands: taken out of the view first, every
            // card in it would be styled anew only to go.
            delete m_sessions;
        }
    }
    m_sessions = new QWidget(this);
    m_sessions->setObjectName(QStringLiteral("counsellingSessions"));
    auto* layout = new QVBoxLayout(m_sessions);
    switch (shows) {
    case Counselling::Busy: {
        auto* busy = new BusyIndicator(m_sessions);
        busy->setObjectName(QStringLiteral("counsellingBusy"));
        layout->addWidget(busy, 0, Qt::AlignCenter);
        break;
    }
    case Counselling::Failed:
        // Not "No data": the sessions did not come.
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(
            new LoadFailurePanel(QStringLiteral("The counselling sessions could not be loaded."), [this] {
                const QScopedValueRollback calling(m_sessionsCalls, m_sessionsCalls + 1);
                m_lectures.loadCounselingSessionData();
            }));
        break;
    case Counselling::Empty: {
        auto* empty = new QLabel(desktop ? QStringLiteral("No data") : QStringLiteral("No Data"), m_sessions);
        empty->setObjectName(QStringLiteral("counsellingEmpty"));
        empty->setFont(AppFont::body());
        empty->setStyleSheet(QStringLiteral("color:%1;").arg(Theme::css(Theme::kTextSubtle)));
        layout->addWidget(empty, 0, Qt::AlignLeft);
        break;
    }
    case Counselling::Cards:
        // Only the cards in view are made: thousands of sessions cost a screenful.
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new SessionCards(
            sessions, desktop,
            [this](const CounselingSessionModel& session) {
                const QScopedValueRollback calling(m_sessionsCalls, m_sessionsCalls + 1);
                joinSession(session);
            },
            m_sessions));
        break;
    }
    m_counselling->addWidget(m_sessions);
    m_sessions->show();
    TabOrder::placeAt(m_counsellingHeading, m_sessions);
}
