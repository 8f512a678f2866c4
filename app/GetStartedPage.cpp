/*
 * Lets a newcomer page through a few introduction entries and then opens the sign-in page.
 * IntroPageView draws the pictures and owns the movement: drag, keys, wheel and the start button
 * all end in animateToPage(), and settle() emits pageChanged when the view comes to rest on a new
 * page. GetStartedPage answers that signal by showing the title, subtitle and indicator bars of
 * the entry. So the text follows the resting page, while the start button counts from the page the
 * view is heading for.
 */
#include "GetStartedPage.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "Kit/AppFont.h"
#include "Kit/AssetImage.h"
#include "Kit/ScrollPage.h"
#include "State/Navigator.h"
#include "TickAnimation.h"
#include "Widgets/ArrowBar.h"
#include "Widgets/TapLine.h"

namespace {

const QColor kBackground = Theme::kHomeBackground;

constexpr int kStepMs = 300;        // the start button's step to the next page
constexpr int kSnapMs = 250;        // a released swipe settling on its page
constexpr int kMaxViewHeight = 420; // the 4:3 pictures stop growing here
constexpr int kMaxColumnWidth = 520;

// The keys are looked up by name: the page's constructor reads "image", showCurrentEntry() reads
// "title" and "subtitle". A misspelt key would give an empty string, not an error.
QList<QVariantMap> introductionEntries()
{
    return {
        {{"image", "assets/images/s4.png"},
         {"title", "Start Learning with the Best Online Courses"},
         {"subtitle", "Level up your abilities and chart your career's course by immersing yourself in our "
                      "distinctive learning experiences."}},
        {{"image", "assets/images/s5.png"},
         {"title", "Upskill with Expert Instructors"},
         {"subtitle", "Learn from industry leaders and gain the skills to take your career to the next level."}},
        {{"image", "assets/images/s6.png"},
         {"title", "Achieve Your Learning Goals"},
         {"subtitle", "Join a community of learners and stay motivated with progress tracking and support."}},
    };
}

// A column that takes the window's width up to kMaxColumnWidth, centred.
QHBoxLayout* centred(QWidget* widget)
{
    widget->setMaximumWidth(kMaxColumnWidth);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(26, 0, 26, 0);
    row->addStretch(1);
    // The large stretch gives the widget nearly all the width until its maximum stops it; the rest
    // then goes to both sides. In a 600 px window the margins leave 548, the widget takes 520 and
    // each side gets 14.
    row->addWidget(widget, 1000);
    row->addStretch(1);
    return row;
}

} // namespace

// The horizontal page view: one full-width page per picture. Its position is
// kept in pages, so a resize keeps the page in place; it reports a page as
// current once the view has come to rest on it.
class IntroPageView final : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(qreal position READ position WRITE setPosition)
public:
    IntroPageView(const QStringList& images, QWidget* parent = nullptr)
        : QWidget(parent), m_animation(new TickAnimation(this))
    {
        // A picture that fails to load keeps its slot as a null pixmap, so page numbers still
        // match the entries.
        for (const QString& image : images)
            m_images << AssetImage::pixmap(image);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::OpenHandCursor);
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        // Makes the layout ask heightForWidth(), so the view's height follows its width.
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        connect(m_animation, &TickAnimation::valueChanged, this, &IntroPageView::setPosition);
        connect(m_animation, &TickAnimation::finished, this, &IntroPageView::settle);
    }

    int count() const { return int(m_images.size()); }
    int currentPage() const { return m_current; }
    // The page the view comes to rest on: the target while it moves.
    int headingPage() const { return m_animation->isRunning() ? m_target : m_current; }
    qreal position() const { return m_position; }

    // Positions stay between the first and the last page, so a drag cannot pull the view past
    // either end. With no pages at all the upper bound is 0.
    void setPosition(qreal position)
    {
        position = std::clamp(position, 0.0, qreal(std::max(0, count() - 1)));
        // qFuzzyCompare works relative to the size of its operands and is no use next to 0, where
        // the first page lies; adding 1 to both sides avoids that.
        if (qFuzzyCompare(position + 1, m_position + 1))
            return;
        m_position = position;
        update();
    }

    // The page is clamped, so callers may ask for one beyond either end: with three pages, 3
    // becomes 2. The target is set before anything moves, because headingPage(), step() and
    // settle() read it.
    void animateToPage(int page, int durationMs, const QEasingCurve& curve)
    {
        page = std::clamp(page, 0, std::max(0, count() - 1));
        m_animation->stop();
        m_target = page;
        // Already there, so no animation is needed, but settle() must still run to report a page
        // that was reached by dragging.
        if (qFuzzyCompare(m_position + 1, qreal(page) + 1)) {
            settle();
            return;
        }
        m_animation->setDuration(std::chrono::milliseconds(durationMs));
        m_animation->setEasingCurve(curve);
        m_animation->start(m_position, qreal(page));
    }

    bool hasHeightForWidth() const override { return true; }
    // Three quarters of the width up to the limit: 400 gives 300, 560 gives 420, and wider views
    // stay at 420.
    int heightForWidth(int width) const override { return std::min(width * 3 / 4, kMaxViewHeight); }
    QSize sizeHint() const override { return {400, 300}; }

Q_SIGNALS:
    void pageChanged(int page);

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QSize box = rect().size().shrunkBy({16, 0, 16, 0});
        // The scaled copies are kept between paints and made again only when the box changes, so
        // sliding does not rescale the pictures each frame.
        if (box != m_scaledFor)
            rescale(box);
        for (int i = 0; i < m_scaled.size(); ++i) {
            // Each page is as wide as the view and shifted by its distance from the position. At
            // position 1.5 and width 400, page 1 starts at -200 and page 2 at 200; page 0 at -600
            // is out of sight and skipped.
            const qreal left = (i - m_position) * width();
            if (left >= width() || left + width() <= 0 || m_scaled[i].isNull())
                continue;
            const QSizeF size = m_scaled[i].deviceIndependentSize();
            const QPointF at(left + (width() - size.width()) / 2, (height() - size.height()) / 2);
            painter.drawPixmap(at, m_scaled[i]);
        }
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return QWidget::mousePressEvent(event);
        // A press catches a moving view where it is, so m_pressPosition may lie between two pages.
        m_animation->stop();
        m_pressX = event->position().x();
        m_pressPosition = m_position;
        m_dragging = false;
        setCursor(Qt::ClosedHandCursor);
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!(event->buttons() & Qt::LeftButton) || width() <= 0)
            return;
        const qreal dx = event->position().x() - m_pressX;
        // Movement below 8 px still counts as a click. Once a drag has begun the test no longer
        // applies, so the view also follows the mouse back to its start.
        if (!m_dragging && std::abs(dx) < 8)
            return;
        m_dragging = true;
        // Pushing left moves forward: with a width of 400, a dx of -100 adds a quarter page.
        setPosition(m_pressPosition - dx / width());
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return QWidget::mouseReleaseEvent(event);
        setCursor(Qt::OpenHandCursor);
        const qreal dx = event->position().x() - m_pressX;
        // A short push is enough to turn the page; a smaller nudge falls back.
        const qreal threshold = std::min(width() * 0.15, 60.0);
        // Without a long enough push the view goes to the page nearest to where it was pressed.
        // Floor and ceil make a push from between pages end on the neighbour in its direction:
        // caught at 1.4, a push left goes to 2 and a push right to 1. From rest at 1 they lead to
        // 2 and 0.
        int page = qRound(m_pressPosition);
        if (m_dragging && dx <= -threshold)
            page = int(std::floor(m_pressPosition)) + 1;
        else if (m_dragging && dx >= threshold)
            page = int(std::ceil(m_pressPosition)) - 1;
        m_dragging = false;
        // Runs after a plain click too, since the press may have stopped an animation halfway and
        // the view must come to rest on a page.
        animateToPage(page, kSnapMs, QEasingCurve::OutCubic);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Right || event->key() == Qt::Key_Left) {
            step(event->key() == Qt::Key_Right ? 1 : -1);
            return;
        }
        QWidget::keyPressEvent(event);
    }

    void wheelEvent(QWheelEvent* event) override
    {
        // Sideways wheels and touchpads turn pages; an upright wheel scrolls the page around the view.
        const int dx = event->angleDelta().x();
        // Ignoring the event passes it on to the parent, which lets the surrounding scroll area
        // use it.
        if (dx == 0 || std::abs(dx) < std::abs(event->angleDelta().y())) {
            event->ignore();
            return;
        }
        // Touchpads send many small deltas, so they are summed until they reach 120, one notch of
        // an ordinary wheel: three events of 40 turn one page.
        m_wheel += dx;
        if (std::abs(m_wheel) >= 120) {
            if (!m_animation->isRunning())
                step(m_wheel < 0 ? 1 : -1);
            // The sum is dropped even when a running animation kept the step from being made, so
            // one long swipe does not queue up further pages.
            m_wheel = 0;
        }
        event->accept();
    }

private:
    void step(int delta)
    {
        // Counts from the target while moving, so quick key presses add up: two presses of Right
        // from page 0 lead to page 2.
        const int from = m_animation->isRunning() ? m_target : qRound(m_position);
        animateToPage(from + delta, kSnapMs, QEasingCurve::OutCubic);
    }

    // Puts the view exactly on the target and emits pageChanged only if that page differs from the
    // last one reported. A nudge that falls back to its page emits nothing.
    void settle()
    {
        setPosition(m_target);
        if (m_current == m_target)
            return;
        m_current = m_target;
        Q_EMIT pageChanged(m_current);
    }

    void rescale(const QSize& box)
    {
        m_scaledFor = box;
        m_scaled.clear();
        const qreal ratio = devicePixelRatioF();
        for (const QPixmap& image : m_images) {
            if (image.isNull() || box.isEmpty()) {
                m_scaled << QPixmap();
                continue;
            }
            // Scaled in device pixels and then marked with the ratio, so the picture stays sharp
            // on high-density screens. A 368 x 300 box at ratio 2 is filled from up to 736 x 600
            // pixels and still drawn within 368 x 300.
            QPixmap scaled = image.scaled(box * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            scaled.setDevicePixelRatio(ratio);
            m_scaled << scaled;
        }
    }

    QList<QPixmap> m_images;
    QList<QPixmap> m_scaled;
    // The box m_scaled was made for; it starts as an invalid size, so the first paint with a real
    // box scales the pictures.
    QSize m_scaledFor;
    TickAnimation* m_animation;
    qreal m_position = 0;
    // The page last reported, which stays behind m_target until settle() runs.
    int m_current = 0;
    int m_target = 0;
    bool m_dragging = false;
    qreal m_pressX = 0;
    qreal m_pressPosition = 0;
    int m_wheel = 0;
};

GetStartedPage::GetStartedPage(Navigator* navigator, QWidget* parent)
    : QWidget(parent), m_navigator(navigator), m_pages(introductionEntries()), m_view(nullptr),
      m_title(new QLabel), m_subtitle(new QLabel), m_start(new ArrowBar(QStringLiteral("GET STARTED!"))),
      m_signIn(new TapLine(QStringLiteral("<span style=\"color:%1; font-weight:600;\">Sign in</span>")
                               .arg(Theme::css(Theme::kSplash))))
{
    setObjectName(QStringLiteral("GetStartedPage"));

    QStringList images;
    for (const QVariantMap& entry : m_pages)
        images << entry.value(QStringLiteral("image")).toString();
    // Built in the body and not in the initialiser list, because the image paths must first be
    // collected from m_pages.
    m_view = new IntroPageView(images);
    m_view->setObjectName(QStringLiteral("pageView"));

    auto* scroll = ScrollPage::make(this);
    QPalette palette = scroll->viewport()->palette();
    palette.setColor(QPalette::Window, kBackground);
    scroll->viewport()->setPalette(palette);
    scroll->viewport()->setAutoFillBackground(true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("content"));
    // The id selector limits the rule to this widget; a bare declaration would also apply to its
    // children.
    content->setStyleSheet(QStringLiteral("#content { background: transparent; }"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 48, 0, 28);
    column->setSpacing(0);
    scroll->setWidget(content);

    column->addWidget(m_view);
    column->addSpacing(26);

    auto* bars = new QHBoxLayout;
    bars->setSpacing(8);
    bars->addStretch(1);
    for (int i = 0; i < m_pages.size(); ++i) {
        auto* bar = new QWidget;
        bar->setObjectName(QStringLiteral("indicatorBar"));
        bar->setAttribute(Qt::WA_StyledBackground);
        bar->setFixedHeight(6);
        bars->addWidget(bar);
        m_bars << bar;
    }
    bars->addStretch(1);
    column->addLayout(bars);
    column->addSpacing(30);

    auto* text = new QWidget;
    auto* textColumn = new QVBoxLayout(text);
    textColumn->setContentsMargins(0, 0, 0, 0);
    textColumn->setSpacing(14);
    m_title->setObjectName(QStringLiteral("title"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    // arg() fills the lowest marker first, so the colour goes to %1 although it stands behind the
    // size in the text.
    m_title->setStyleSheet(QStringLiteral("font-family: Poppins; font-size: %2px; font-weight: 700; color: %1;")
                               .arg(Theme::css(Theme::kPrimary))
                               .arg(AppFont::kDisplayPx));
    m_subtitle->setObjectName(QStringLiteral("subtitle"));
    m_subtitle->setAlignment(Qt::AlignCenter);
    m_subtitle->setWordWrap(true);
    m_subtitle->setStyleSheet(QStringLiteral("font-family: Poppins; font-size: %2px; color: %1;")
                                  .arg(Theme::css(Theme::kTextSubtitle))
                                  .arg(AppFont::kBodyLargePx));
    for (QLabel* label : {m_title, m_subtitle})
        label->setTextFormat(Qt::PlainText);
    textColumn->addWidget(m_title);
    textColumn->addWidget(m_subtitle);
    column->addLayout(centred(text));

    // In a tall window the stretch pushes the button and the sign-in line to the bottom; the fixed
    // spacing below keeps a gap when there is no room to spare.
    column->addStretch(1);
    column->addSpacing(28);
    column->addLayout(centred(m_start));
    column->addSpacing(18);

    auto* line = new QWidget;
    auto* lineRow = new QHBoxLayout(line);
    lineRow->setContentsMargins(0, 0, 0, 0);
    lineRow->setSpacing(0);
    auto* question = new QLabel(QStringLiteral("Already have an account? "));
    question->setObjectName(QStringLiteral("signInQuestion"));
    question->setTextFormat(Qt::PlainText);
    question->setStyleSheet(QStringLiteral("font-family: Poppins; font-size: %2px; color: %1;")
                                .arg(Theme::css(Theme::kPrimary))
                                .arg(AppFont::kBodyPx));
    m_signIn->setObjectName(QStringLiteral("signIn"));
    lineRow->addStretch(1);
    lineRow->addWidget(question);
    lineRow->addWidget(m_signIn);
    lineRow->addStretch(1);
    column->addLayout(centred(line));

    connect(m_view, &IntroPageView::pageChanged, this, &GetStartedPage::onPageChanged);
    connect(m_start, &ArrowBar::clicked, this, [this] {
        // Stepped once the frame that shows the tap has been drawn.
        QMetaObject::invokeMethod(this, &GetStartedPage::nextPage, Qt::QueuedConnection);
    });
    connect(m_signIn, &TapLine::clicked, this, &GetStartedPage::openSignIn);

    // The view starts on page 0 without emitting pageChanged, so the first entry has to be shown
    // by hand.
    showCurrentEntry();
}

GetStartedPage::~GetStartedPage() = default;

// Defined here because turning the pointer into a QWidget needs the full class, and the header
// only declares IntroPageView.
QWidget* GetStartedPage::pageView() const
{
    return m_view;
}

qreal GetStartedPage::viewPosition() const
{
    return m_view->position();
}

void GetStartedPage::onPageChanged(int index)
{
    m_currentIndex = index;
    showCurrentEntry();
}

void GetStartedPage::showCurrentEntry()
{
    // value() returns an empty map for an index outside the list, which would leave both labels
    // blank.
    const QVariantMap entry = m_pages.value(m_currentIndex);
    m_title->setText(entry.value(QStringLiteral("title")).toString());
    m_subtitle->setText(entry.value(QStringLiteral("subtitle")).toString());
    for (int i = 0; i < m_bars.size(); ++i) {
        const bool current = i == m_currentIndex;
        m_bars[i]->setProperty("current", current);
        // The current bar is wider as well as coloured differently. The radius is half the fixed
        // height of 6, so 3 px gives round ends.
        m_bars[i]->setFixedWidth(current ? 30 : 16);
        m_bars[i]->setStyleSheet(current ? QStringLiteral("background: %1; border-radius: %2px;")
                                               .arg(Theme::css(Theme::kPrimary))
                                               .arg(m_bars[i]->height() / 2)
                                         : QStringLiteral("background: %1; border-radius: %2px;")
                                               .arg(Theme::css(Theme::kIndicatorIdle))
                                               .arg(m_bars[i]->height() / 2));
    }
}

void GetStartedPage::nextPage()
{
    // A tap during a step moves on from where the view is heading, not back
    // to the target of the step already running.
    const int from = m_view->headingPage();
    // With three entries, 0 and 1 step on and 2 opens the sign-in page, even if the view is still
    // sliding towards 2.
    if (from < m_pages.size() - 1)
        m_view->animateToPage(from + 1, kStepMs, QEasingCurve::InQuad);
    else
        openSignIn();
}

void GetStartedPage::openSignIn()
{
    // Without a navigator the tap does nothing.
    if (m_navigator)
        m_navigator->push(Routes::LoginScreen);
}

#include "GetStartedPage.moc"
#include "Kit/Theme.h"
