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

#include "Api/WhenDone.h"
#include "BusyIndicator.h"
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
#include "ShownRows.h"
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
    Dot(int page, bool current, bool bar, std::function<void()> tapped, QWidget* parent)
        : QWidget(parent), m_page(page), m_bar(bar), m_tapped(std::move(tapped))
    {
        setCurrent(current);
        setCursor(Qt::PointingHandCursor);
    }
    int page() const { return m_page; }
    bool isCurrent() const { return m_current; }
    void setCurrent(bool current)
    {
        m_current = current;
        if (m_bar)
            setFixedSize(30, 5);
        else
            setFixedSize(current ? 22 : 10, 10);
        update();
    }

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
    int m_page;
    bool m_current = false;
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
    : QWidget(parent), m_states(states), m_scroll(new QScrollArea(this)),
      m_cardRow(new LazyRowList(nullptr, LazyRowList::Direction::Across)), m_dotScroll(nullptr),
      m_dots(new LazyRowList(nullptr, LazyRowList::Direction::Across)), m_animation(new TickAnimation(this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    m_scroll->setObjectName(QStringLiteral("stripScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The cards' row is the scroll area's content and sizes itself: a layout
    // would cap the length of thousands of cards.
    m_scroll->setWidgetResizable(false);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setHorizontalScrollBarPolicy(scrollBar ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }") +
                            Theme::thinHorizontalScrollBar(Theme::kStripHandle));
    m_scroll->viewport()->setAutoFillBackground(false);
    m_cardRow->setAutoFillBackground(false);
    m_cardRow->setObjectName(QStringLiteral("stripCards"));
    m_cardRow->setContentsMargins(0, 4, 0, 4);
    m_cardRow->setSpacing(kGap);
    m_scroll->setWidget(m_cardRow);
    m_scroll->setFixedHeight(scrollBar ? 170 : 156);
    column->addWidget(m_scroll);
    // Made once the cards stand in the scroll area: Tab follows the order
    // widgets join the window, so the cards come before the dots below them.
    m_dotScroll = new QScrollArea(this);
    // A row of thousands of dots would be wider than the page: it shows as
    // many as the strip is wide and follows the page on show.
    m_dotScroll->setObjectName(QStringLiteral("dotScroll"));
    m_dotScroll->setFrameShape(QFrame::NoFrame);
    m_dotScroll->setWidgetResizable(false);
    m_dotScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_dotScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_dotScroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    m_dotScroll->viewport()->setAutoFillBackground(false);
    m_dots->setObjectName(QStringLiteral("stripDots"));
    m_dots->setAutoFillBackground(false);
    // What stands beyond the strip's width (cards and dots alike) is made
    // after the pass that shows the ones in view.
    m_cardRow->setRowsBelowViewLater(true);
    m_dots->setRowsBelowViewLater(true);
    m_dots->setSpacing(6);
    m_dotScroll->setWidget(m_dots);
    column->addWidget(m_dotScroll, 0, Qt::AlignHCenter);

    m_animation->setDuration(std::chrono::milliseconds(300));
    m_animation->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_animation, &TickAnimation::valueChanged, this,
            [this](qreal value) { m_scroll->horizontalScrollBar()->setValue(qRound(value)); });
    connect(m_scroll->horizontalScrollBar(), &QScrollBar::valueChanged, this, &LectureStrip::scrolled);
}

LectureStrip::~LectureStrip() = default;

QWidget* LectureStrip::card(const QString& examName, const QString& title, const QString& dateLine,
                            const QString& buttonText, std::function<void()> onTap, QWidget* parent)
{
    return busyCard(
        examName, title, dateLine, buttonText,
        [onTap = std::move(onTap)] {
            if (onTap)
                onTap();
            return QtFuture::makeReadyFuture();
        },
        parent);
}

QWidget* LectureStrip::busyCard(const QString& examName, const QString& title, const QString& dateLine,
                                const QString& buttonText, std::function<QFuture<void>()> onTap, QWidget* parent)
{
    // One sheet for the card and its parts, set before they exist: a sheet
    // on each part is parsed and applied part by part, and a part styled
    // apart is styled over again once it joins the card.
    static const QString style =
        QStringLiteral("#lectureCard { background: white; border: 1px solid %1; border-radius: %2px; }"
                       "#cardExam { color: %3; }"
                       "#cardTitle { color: %4; }"
                       "#cardDate { color: %5; }"
                       "#cardButton { background: %3; color: white; border: none;"
                       " border-radius: %6px; padding: 5px 16px; }")
            .arg(Theme::css(Theme::kBorder))
            .arg(Theme::kRadiusCard)
            .arg(Theme::css(Theme::kAccent))
            .arg(Theme::css(Theme::kPrimary))
            .arg(Theme::css(Theme::kTextMuted))
            .arg(Theme::kRadiusChip);
    auto* frame = new CardFrame(parent);
    frame->setObjectName(QStringLiteral("lectureCard"));
    frame->setFixedSize(kCardWidth, 146);
    frame->setStyleSheet(style);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(4);
    if (!examName.isEmpty()) {
        auto* exam = new QLabel(ServiceText::clamp(examName, 120), frame);
        exam->setObjectName(QStringLiteral("cardExam"));
        exam->setFont(AppFont::caption(QFont::DemiBold));
        layout->addWidget(exam);
    }
    // At most two lines, the last cut with an ellipsis; clear of the circle,
    // which would otherwise cover the first line's end.
    auto* heading = new ElidedLabel(ServiceText::clamp(title, 200), frame, 2);
    heading->setObjectName(QStringLiteral("cardTitle"));
    heading->setFont(AppFont::body(QFont::DemiBold));
    heading->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    heading->setFixedSize(kTitleWidth, 2 * heading->fontMetrics().lineSpacing() + 2);
    layout->addWidget(heading);
    layout->addStretch(1);
    auto* bottom = new QHBoxLayout;
    auto* date = new QLabel(dateLine, frame);
    date->setObjectName(QStringLiteral("cardDate"));
    date->setFont(AppFont::caption());
    bottom->addWidget(date, 1);
    auto* button = new QPushButton(buttonText, frame);
    button->setObjectName(QStringLiteral("cardButton"));
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(AppFont::caption(QFont::DemiBold));
    auto* busy = new BusyIndicator(frame, 22);
    busy->setObjectName(QStringLiteral("cardBusy"));
    busy->hide();
    QObject::connect(button, &QPushButton::clicked, frame, [frame, button, busy, onTap = std::move(onTap)] {
        if (!onTap || busy->isVisible())
            return;
        QFuture<void> done = onTap();
        if (done.isFinished())
            return;
        // The card keeps the focus the hidden button had: handed on, it
        // would scroll the strip to another card.
        if (button->hasFocus())
            frame->setFocus(Qt::OtherFocusReason);
        button->hide();
        busy->show();
        Api::whenDone(frame, done, [frame, button, busy] {
            busy->hide();
            button->show();
            if (frame->hasFocus())
                button->setFocus(Qt::OtherFocusReason);
        });
    });
    bottom->addWidget(busy);
    bottom->addWidget(button);
    layout->addLayout(bottom);
    return frame;
}

void LectureStrip::setCards(int count, LazyRowList::Factory factory, int cardWidth)
{
    m_animation->stop();
    m_cardRow->setRows(
        count,
        [factory = std::move(factory)](int index, QWidget* parent) {
            QWidget* card = factory(index, parent);
            if (card->parentWidget() != parent)
                card->setParent(parent);
            return card;
        },
        cardWidth);
    m_cards = count;
    m_scroll->horizontalScrollBar()->setValue(0);
    m_page = 0;
    if (!m_dotsMade) {
        rebuildDots();
        return;
    }
    // A dot is the same whatever the lectures: those made stay, marked for
    // the first page.
    m_dots->setCount(dotCount());
    markPage();
    m_dotScroll->setVisible(dotCount() > 0);
}

void LectureStrip::setBarIndicator(bool bars)
{
    if (m_bars == bars)
        return;
    m_bars = bars;
    // Bars keep 5 px free on each side.
    m_dots->setSpacing(bars ? 10 : 6);
    m_dotScroll->setContentsMargins(bars ? 5 : 0, 0, bars ? 5 : 0, 0);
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
    markPage();
    Q_EMIT pageChanged(page);
}

void LectureStrip::showPage(int page)
{
    if (m_page != page) {
        m_page = page;
        markPage();
        Q_EMIT pageChanged(page);
    }
    m_animation->start(m_scroll->horizontalScrollBar()->value(), page * HomeCards::kPageWidth);
}

void LectureStrip::rebuildDots()
{
    // A dot may be the one whose tap is being handled: the list lets it go later.
    const int dots = dotCount();
    const int markWidth = m_bars ? 30 : 10;
    const int markHeight = m_bars ? 5 : 10;
    m_dotsMade = true;
    m_dots->setFixedHeight(markHeight);
    m_dotScroll->setFixedHeight(markHeight);
    m_dots->setRows(
        dots,
        [this](int i, QWidget* parent) {
            auto* dot = new Dot(
                i, i == m_page, m_bars, [this, i] { showPage(i); }, parent);
            dot->setObjectName(QStringLiteral("dot%1").arg(i));
            return dot;
        },
        markWidth);
    fitDots();
    centreDot();
    m_dotScroll->setVisible(dots > 0);
}

void LectureStrip::markPage()
{
    // The dots made keep standing; only the marks change (and with them the
    // widths of two dots). Those made from here on read the page themselves.
    for (QWidget* made : m_dots->rowsMade()) {
        auto* dot = static_cast<Dot*>(made);
        if (dot->isCurrent() != (dot->page() == m_page))
            dot->setCurrent(dot->page() == m_page);
    }
    m_dots->remeasureRows();
    fitDots();
    centreDot();
}

void LectureStrip::centreDot()
{
    // The page's dot in view, as near the middle as the row allows.
    const int markWidth = m_bars ? 30 : 10;
    const int spacing = m_bars ? 10 : 6;
    const int centre = m_page * (markWidth + spacing) + markWidth / 2;
    m_dotScroll->horizontalScrollBar()->setValue(centre - m_dotScroll->viewport()->width() / 2);
}

void LectureStrip::fitDots()
{
    const QMargins margins = m_dotScroll->contentsMargins();
    const int whole = m_dots->sizeHint().width() + margins.left() + margins.right();
    m_dotScroll->setFixedWidth(std::max(1, std::min(whole, width() > 0 ? width() : whole)));
}

void LectureStrip::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitDots();
}

void LectureStrip::forgetShown()
{
    m_shows = Shows::Nothing;
    m_today.clear();
    m_demos.clear();
}

void LectureStrip::showToday(QStackedLayout* stack, bool desktop, QObject* context)
{
    const LectureProveder& lectures = m_states.lectures;
    if (lectures.live().todayLoading()) {
        stack->setCurrentIndex(0);
        forgetShown();
        return;
    }
    if (lectures.live().todayFailed() && stack->count() > 3) {
        stack->setCurrentIndex(3);
        forgetShown();
        return;
    }
    const QList<LiveLectureModel::Data>& today = lectures.live().todayLectures();
    stack->setCurrentIndex(today.isEmpty() ? 1 : 2);
    if (m_shows == Shows::Today && ShownRows::same(m_today, today, [](const LiveLectureModel::Data& lecture) {
            return std::tie(lecture.id, lecture.title);
        }))
        return;
    m_shows = Shows::Today;
    m_today = today;
    m_demos.clear();
    setCards(int(today.size()), [states = m_states, context, today, desktop](int index, QWidget*) {
        const LiveLectureModel::Data& lecture = today.at(index);
        return busyCard(Constant::examName, lecture.title.value_or(QString()),
                        HomeCards::dateLine(lecture.lactureDate, lecture.startTime, desktop),
                        QStringLiteral("JOIN"),
                        [states, context, lecture] { return HomeActions::join(states, lecture, context); });
    });
}

void LectureStrip::showDemos(QStackedLayout* stack, bool desktop)
{
    const LectureProveder& lectures = m_states.lectures;
    if (lectures.demoLoading()) {
        stack->setCurrentIndex(0);
        forgetShown();
        return;
    }
    if (lectures.demoFailed() && stack->count() > 3) {
        stack->setCurrentIndex(3);
        forgetShown();
        return;
    }
    const QList<DemoVideo> demos = lectures.demoVideos().data.value_or(QList<DemoVideo>());
    stack->setCurrentIndex(demos.isEmpty() ? 1 : 2);
    if (m_shows == Shows::Demos &&
        ShownRows::same(m_demos, demos, [](const DemoVideo& demo) { return std::tie(demo.id, demo.title); }))
        return;
    m_shows = Shows::Demos;
    m_demos = demos;
    m_today.clear();
    setCards(int(demos.size()), [navigator = m_states.navigator, demos, desktop](int index, QWidget*) {
        const DemoVideo& demo = demos.at(index);
        return card(QString(), demo.title.value_or(QString()),
                    HomeCards::dateLine(demo.lactureDate, demo.startTime, desktop), QStringLiteral("PLAY"),
                    [navigator, demo] { HomeActions::play(demo, navigator); });
    });
}
