#include "LectureStrip.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "Constant.h"
#include "ElidedLabel.h"
#include "HomeActions.h"
#include "HomeCards.h"
#include "Kit/AppFont.h"
#include "Kit/AssetImage.h"
#include "Kit/Theme.h"
#include "LayoutTools.h"
#include "Model/ServiceText.h"
#include "Provider/LectureProveder.h"
#include "TickAnimation.h"

namespace {

constexpr int kCardWidth = 241;
// How far the decorative circle reaches in from the card's right edge.
constexpr int kSpotReach = 48;
// The title's width: from the card's margin to a little before the circle.
constexpr int kTitleWidth = kCardWidth - 14 - kSpotReach - 6;
constexpr int kGap = 10;
const QColor kOrange = Theme::kAccent;

// A page mark: a dot, or a 30 x 5 bar, highlighted when it is the strip's
// page; a tap picks the page.
class Dot final : public QWidget
{
public:
    Dot(bool current, bool bar, std::function<void()> tapped, QWidget* parent)
        : QWidget(parent), m_current(current), m_bar(bar), m_tapped(std::move(tapped))
    {
        if (bar)
            setFixedSize(30, 5);
        else
            setFixedSize(current ? 22 : 10, 10);
        setCursor(Qt::PointingHandCursor);
    }
    bool isCurrent() const { return m_current; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        if (m_bar) {
            painter.fillRect(rect(), m_current ? QColor(Qt::black) : Theme::kStripBar);
            return;
        }
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_current ? Theme::kPrimary : Theme::kIdleMark);
        painter.drawRoundedRect(rect(), 5, 5);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (rect().contains(event->position().toPoint()) && m_tapped)
            m_tapped();
    }

private:
    bool m_current;
    bool m_bar;
    std::function<void()> m_tapped;
};

// The card's decoration: a soft circle over its right edge.
class CardFrame final : public QFrame
{
public:
    explicit CardFrame(QWidget* parent = nullptr) : QFrame(parent)
    {
        m_ellipse = AssetImage::pixmap(QStringLiteral("assets/images/Ellipse.png"));
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QFrame::paintEvent(event);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRect spot(width() - kSpotReach, -18, 70, 70);
        if (!m_ellipse.isNull()) {
            painter.drawPixmap(spot, m_ellipse);
        } else {
            painter.setPen(Qt::NoPen);
            painter.setBrush(Theme::kAccentGlow);
            painter.drawEllipse(spot);
        }
    }

private:
    QPixmap m_ellipse;
};

} // namespace

LectureStrip::LectureStrip(const HomeActions::JoinStates& states, bool scrollBar, QWidget* parent)
    : QWidget(parent), m_states(states), m_scroll(new QScrollArea(this)), m_row(new QWidget),
      m_rowLayout(new QHBoxLayout(m_row)), m_dots(new QWidget(this)), m_dotsLayout(new QHBoxLayout(m_dots)),
      m_animation(new TickAnimation(this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    m_scroll->setObjectName(QStringLiteral("stripScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(false);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setHorizontalScrollBarPolicy(scrollBar ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }") +
                            Theme::thinHorizontalScrollBar(Theme::kStripHandle));
    m_scroll->viewport()->setAutoFillBackground(false);
    m_row->setAutoFillBackground(false);
    m_rowLayout->setContentsMargins(0, 4, 0, 4);
    m_rowLayout->setSpacing(kGap);
    m_scroll->setWidget(m_row);
    m_scroll->setFixedHeight(scrollBar ? 170 : 156);
    column->addWidget(m_scroll);
    m_dots->setObjectName(QStringLiteral("stripDots"));
    m_dotsLayout->setContentsMargins(0, 0, 0, 0);
    m_dotsLayout->setSpacing(6);
    column->addWidget(m_dots, 0, Qt::AlignHCenter);

    m_animation->setDuration(std::chrono::milliseconds(300));
    m_animation->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_animation, &TickAnimation::valueChanged, this,
            [this](qreal value) { m_scroll->horizontalScrollBar()->setValue(qRound(value)); });
    connect(m_scroll->horizontalScrollBar(), &QScrollBar::valueChanged, this, &LectureStrip::scrolled);
}

LectureStrip::~LectureStrip() = default;

QWidget* LectureStrip::card(const QString& examName, const QString& title, const QString& dateLine,
                            const QString& buttonText, std::function<void()> onTap)
{
    auto* frame = new CardFrame;
    frame->setObjectName(QStringLiteral("lectureCard"));
    frame->setFixedSize(kCardWidth, 146);
    frame->setStyleSheet(QStringLiteral("#lectureCard { background: white; border: 1px solid %1;"
                                        " border-radius: %2px; }")
                             .arg(Theme::css(Theme::kBorder))
                             .arg(Theme::kRadiusCard));
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(4);
    if (!examName.isEmpty()) {
        auto* exam = new QLabel(ServiceText::clamp(examName, 120));
        exam->setObjectName(QStringLiteral("cardExam"));
        exam->setFont(AppFont::caption(QFont::DemiBold));
        exam->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kAccent)));
        layout->addWidget(exam);
    }
    // At most two lines, the last cut with an ellipsis; clear of the circle,
    // which would otherwise cover the first line's end.
    auto* heading = new ElidedLabel(ServiceText::clamp(title, 200), nullptr, 2);
    heading->setObjectName(QStringLiteral("cardTitle"));
    heading->setFont(AppFont::body(QFont::DemiBold));
    heading->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kPrimary)));
    heading->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    heading->setFixedSize(kTitleWidth, 2 * heading->fontMetrics().lineSpacing() + 2);
    layout->addWidget(heading);
    layout->addStretch(1);
    auto* bottom = new QHBoxLayout;
    auto* date = new QLabel(dateLine);
    date->setObjectName(QStringLiteral("cardDate"));
    date->setFont(AppFont::caption());
    date->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::kTextMuted)));
    bottom->addWidget(date, 1);
    auto* button = new QPushButton(buttonText);
    button->setObjectName(QStringLiteral("cardButton"));
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(AppFont::caption(QFont::DemiBold));
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                         " border-radius: %2px; padding: 5px 16px; }")
                              .arg(Theme::css(Theme::kAccent))
                              .arg(Theme::kRadiusChip));
    QObject::connect(button, &QPushButton::clicked, frame, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
    bottom->addWidget(button);
    layout->addLayout(bottom);
    return frame;
}

void LectureStrip::setCards(const QList<QWidget*>& cards)
{
    m_animation->stop();
    LayoutTools::clear(m_rowLayout);
    for (QWidget* card : cards) {
        m_rowLayout->addWidget(card);
        // Shown now, so the row takes their width even while the strip is on screen.
        card->show();
    }
    m_cards = int(cards.size());
    m_row->adjustSize();
    m_scroll->horizontalScrollBar()->setValue(0);
    m_page = 0;
    rebuildDots();
}

void LectureStrip::setBarIndicator(bool bars)
{
    if (m_bars == bars)
        return;
    m_bars = bars;
    // Bars keep 5 px free on each side.
    m_dotsLayout->setSpacing(bars ? 10 : 6);
    m_dotsLayout->setContentsMargins(bars ? 5 : 0, 0, bars ? 5 : 0, 0);
    rebuildDots();
}

int LectureStrip::dotCount() const
{
    return HomeCards::dotCount(m_cards);
}

void LectureStrip::scrolled(int offset)
{
    const int page = HomeCards::pageFor(offset);
    if (page == m_page)
        return;
    m_page = page;
    rebuildDots();
    Q_EMIT pageChanged(page);
}

void LectureStrip::showPage(int page)
{
    if (m_page != page) {
        m_page = page;
        rebuildDots();
        Q_EMIT pageChanged(page);
    }
    m_animation->start(m_scroll->horizontalScrollBar()->value(), page * HomeCards::kPageWidth);
}

void LectureStrip::rebuildDots()
{
    // A dot may be the one whose tap is being handled.
    LayoutTools::clear(m_dotsLayout, LayoutTools::Removal::Later);
    const int dots = dotCount();
    for (int i = 0; i < dots; ++i) {
        auto* dot = new Dot(
            i == m_page, m_bars, [this, i] { showPage(i); }, m_dots);
        dot->setObjectName(QStringLiteral("dot%1").arg(i));
        m_dotsLayout->addWidget(dot);
    }
    m_dots->setVisible(dots > 0);
}

void LectureStrip::showToday(QStackedLayout* stack, bool desktop, QObject* context)
{
    const LectureProveder& lectures = m_states.lectures;
    if (lectures.live().todayLoading()) {
        stack->setCurrentIndex(0);
        m_shown.clear();
        return;
    }
    if (lectures.live().todayFailed() && stack->count() > 3) {
        stack->setCurrentIndex(3);
        m_shown.clear();
        return;
    }
    const QList<LiveLectureModel::Data>& today = lectures.live().todayLectures();
    stack->setCurrentIndex(today.isEmpty() ? 1 : 2);
    QString shown = QStringLiteral("today|");
    for (const LiveLectureModel::Data& lecture : today)
        shown += QString::number(lecture.id.value_or(0)) + lecture.title.value_or(QString()) + QLatin1Char('|');
    if (shown == m_shown)
        return;
    m_shown = shown;
    QList<QWidget*> cards;
    for (const LiveLectureModel::Data& lecture : today) {
        cards << card(Constant::examName, lecture.title.value_or(QString()),
                      HomeCards::dateLine(lecture.lactureDate, lecture.startTime, desktop), QStringLiteral("JOIN"),
                      [states = m_states, context, lecture] { HomeActions::join(states, lecture, context); });
    }
    setCards(cards);
}

void LectureStrip::showDemos(QStackedLayout* stack, bool desktop)
{
    const LectureProveder& lectures = m_states.lectures;
    if (lectures.demoLoading()) {
        stack->setCurrentIndex(0);
        m_shown.clear();
        return;
    }
    if (lectures.demoFailed() && stack->count() > 3) {
        stack->setCurrentIndex(3);
        m_shown.clear();
        return;
    }
    const QList<DemoVideo> demos = lectures.demoVideos().data.value_or(QList<DemoVideo>());
    stack->setCurrentIndex(demos.isEmpty() ? 1 : 2);
    QString shown = QStringLiteral("demo|");
    for (const DemoVideo& demo : demos)
        shown += QString::number(demo.id.value_or(0)) + demo.title.value_or(QString()) + QLatin1Char('|');
    if (shown == m_shown)
        return;
    m_shown = shown;
    QList<QWidget*> cards;
    for (const DemoVideo& demo : demos) {
        cards << card(QString(), demo.title.value_or(QString()),
                      HomeCards::dateLine(demo.lactureDate, demo.startTime, desktop), QStringLiteral("PLAY"),
                      [navigator = m_states.navigator, demo] { HomeActions::play(demo, navigator); });
    }
    setCards(cards);
}
