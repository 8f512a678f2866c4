/*
 * Shows a player's picture and turns mouse, wheel and key input into calls on that player. The way
 * back is the player's stateChanged signal: it runs refresh, which copies play state, position and
 * volume into the controls, while brightness and full screen are kept in the view itself.
 * showControls and a single-shot timer decide when the controls are on screen, and layoutControls
 * sets the geometry of the stacked layers. The constructor builds one of two control sets; parts
 * the touch set lacks stay null, so the shared methods test those pointers before use.
 */
#include "LectureVideoView.h"

#include <QEnterEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <functional>

#include "Kit/AppFont.h"
#include "Kit/Theme.h"
#include "Timer.h"
#include "VideoIcons.h"
#include "VideoPlayer.h"
#include "VideoPlayerControl.h"
#include "engine_app.h"

namespace {

using namespace std::chrono_literals;

// The two seek steps are in seconds. The volume step is in points of 0 to 100 and serves the arrow
// keys, the wheel and the drag, and also the brightness drag of the touch controls.
constexpr int kSeekStep = 10;
constexpr int kArrowStep = 2;
constexpr int kVolumeStep = 5;

// The seek bar: the played part over the track; clicking or dragging seeks.
class SeekBar final : public QWidget
{
public:
    explicit SeekBar(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("seekBar"));
        setFixedHeight(16);
        setCursor(Qt::PointingHandCursor);
    }

    // Called with the target in seconds. A plain callback does here because a class without
    // Q_OBJECT cannot declare a signal. The position and duration below are written by
    // LectureVideoView::refresh, which then asks for a repaint.
    std::function<void(double)> seek;
    double position = 0;
    double duration = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The track is inset 8 pixels at both ends, so the knob of radius 6 is not cut off at 0 or
        // at the end. seekTo uses the same 8 and 16; change them together.
        const QRectF track(8, height() / 2.0 - 2, width() - 16, 4);
        p.setPen(Qt::NoPen);
        p.setBrush(Theme::kGlow90);
        p.drawRoundedRect(track, 2, 2);
        // Without a duration the fraction is 0, which avoids dividing by zero and leaves the knob
        // at the left end. The bound keeps the knob on the track if the position runs past the
        // duration.
        const double fraction = duration > 0 ? qBound(0.0, position / duration, 1.0) : 0;
        QRectF played = track;
        played.setWidth(track.width() * fraction);
        p.setBrush(Qt::white);
        p.drawRoundedRect(played, 2, 2);
        p.drawEllipse(QPointF(played.right(), track.center().y()), 6, 6);
    }
    void mousePressEvent(QMouseEvent* event) override { seekTo(event->position().x()); }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (event->buttons() & Qt::LeftButton)
            seekTo(event->position().x());
    }

private:
    // Maps a pointer x to a time, the reverse of the painting. With a width of 416 the track is
    // 400 pixels, so x = 108 gives 100 / 400 = 0.25, and a duration of 1200 s seeks to 300 s. A
    // drag past either end stays at 0 or the full duration, and qMax keeps the divisor above zero
    // for a very narrow bar.
    void seekTo(double x)
    {
        if (duration <= 0 || !seek)
            return;
        seek(qBound(0.0, (x - 8) / qMax(1, width() - 16), 1.0) * duration);
    }
};

// Makes a flat icon button. With a backdrop the side is the icon plus 24 and the radius half of
// that, which gives a disc: size 36 makes a 60 pixel button with radius 30. Without one the icon
// gets 4 pixels of margin on each side.
QToolButton* controlButton(const QString& name, VideoIcons::Kind kind, int size, QWidget* parent,
                           bool backdrop = false)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    // Keeps the keyboard focus off the button after a click; a focused button would take Space as
    // a click on itself.
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(VideoIcons::icon(kind, size, Qt::white));
    button->setIconSize(QSize(size, size));
    button->setAutoRaise(true);
    const int side = size + (backdrop ? 24 : 8);
    button->setFixedSize(side, side);
    button->setStyleSheet(backdrop ? QStringLiteral("QToolButton { border: none; border-radius: %1px;"
                                                    " background: %2; }")
                                         .arg(side / 2)
                                         .arg(Theme::cssRgba(Theme::kShade51))
                                   : QStringLiteral("QToolButton { border: none; background: transparent; }"));
    return button;
}

// Formats seconds as "mm:ss", or "hh:mm:ss" when hours is set. Without hours the minutes are not
// wrapped at 60, so 3600 gives "60:00"; with hours 3725 gives "01:02:05". Negative input counts as
// 0.
QString clock(int seconds, bool hours)
{
    seconds = qMax(0, seconds);
    const QString minutesSeconds = QStringLiteral("%1:%2")
                                       .arg(hours ? (seconds / 60) % 60 : seconds / 60, 2, 10, QLatin1Char('0'))
                                       .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return hours ? QStringLiteral("%1:").arg(seconds / 3600, 2, 10, QLatin1Char('0')) + minutesSeconds
                 : minutesSeconds;
}

// Darkens the picture under it by (100 - brightness) of its darkest shade.
class Dimmer final : public QWidget
{
public:
    explicit Dimmer(QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("brightnessLayer"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // Expects 0 to 100, which LectureVideoView::setBrightness ensures before calling. At 100 the
    // layer is hidden, as there is nothing to darken.
    void setBrightness(int brightness)
    {
        m_brightness = brightness;
        setVisible(brightness < 100);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // At 0 the picture stays faintly visible, so the student sees what to drag back.
        QPainter painter(this);
        QColor veil = Theme::kBlack;
        // The veil's alpha runs from 0 at brightness 100 to 215 of 255 at brightness 0; brightness
        // 50 gives 50 * 215 / 100 = 107.
        veil.setAlpha((100 - m_brightness) * 215 / 100);
        painter.fillRect(rect(), veil);
    }

private:
    int m_brightness = 100;
};

} // namespace

LectureVideoView::LectureVideoView(VideoPlayer& player, Controls controls, QWidget* parent)
    : QWidget(parent), m_player(player), m_controls(controls), m_hideTimer(new Timer(this))
{
    setObjectName(QStringLiteral("LectureVideoView"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#LectureVideoView { background: black; }"));
    // Without tracking, Qt sends move events only while a button is held, and moving the pointer
    // would not bring the controls back.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);

    if (VideoPlayerControl* control = m_player.control()) {
        // The control travels as a plain number inside the variant, which does not keep the object
        // alive.
        m_picture = engine::createPlatformView(
            QString::fromLatin1(kVideoOutputViewType),
            {{QStringLiteral("player"), QVariant::fromValue(reinterpret_cast<quintptr>(control))}}, this);
    }
    if (m_picture) {
        m_picture->setMouseTracking(true);
        m_picture->installEventFilter(this);
    } else {
        // Made when there is no control or no view came back, so either m_picture or m_blank is
        // set and layoutControls has a widget to place.
        m_blank = new QWidget(this);
        m_blank->setObjectName(QStringLiteral("videoOutput"));
        m_blank->setMouseTracking(true);
        m_blank->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    // Over the picture, under the controls: the black of a player without
    // media (the picture keeps its last frame otherwise) and the dimming of
    // the brightness drag.
    m_cover = new QWidget(this);
    m_cover->setObjectName(QStringLiteral("pictureCover"));
    m_cover->setAttribute(Qt::WA_StyledBackground);
    m_cover->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_cover->setStyleSheet(QStringLiteral("#pictureCover { background: black; }"));
    m_dimmer = new Dimmer(this);
    m_dimmer->hide();

    if (m_controls == Controls::Desktop)
        buildDesktopControls();
    else
        buildTouchControls();

    // showControls restarts this timer, so the 3 seconds count from the latest call and not from
    // the first.
    m_hideTimer->setSingleShot(true);
    m_hideTimer->setInterval(3000ms);
    connect(m_hideTimer, &Timer::timeout, this, &LectureVideoView::hideControls);
    connect(&m_player, &VideoPlayer::stateChanged, this, &LectureVideoView::refresh);
    // Both calls need the controls, the cover and the timer to exist already. This refresh fills
    // the controls in before the player has sent its first stateChanged.
    showControls();
    refresh();
}

LectureVideoView::~LectureVideoView() = default;

void LectureVideoView::buildDesktopControls()
{
    m_centre = new QWidget(this);
    m_centre->setObjectName(QStringLiteral("centreControls"));
    auto* centre = new QHBoxLayout(m_centre);
    centre->setSpacing(28);
    auto* rewind = controlButton(QStringLiteral("rewind"), VideoIcons::Kind::Rewind, 30, m_centre, true);
    m_centrePlay = controlButton(QStringLiteral("centrePlay"), VideoIcons::Kind::Pause, 36, m_centre, true);
    auto* forward =
        controlButton(QStringLiteral("fastForward"), VideoIcons::Kind::FastForward, 30, m_centre, true);
    centre->addWidget(rewind);
    centre->addWidget(m_centrePlay);
    centre->addWidget(forward);
    connect(rewind, &QToolButton::clicked, this, [this] { m_player.seek(m_player.position() - kSeekStep); });
    connect(forward, &QToolButton::clicked, this, [this] { m_player.seek(m_player.position() + kSeekStep); });
    connect(m_centrePlay, &QToolButton::clicked, &m_player, &VideoPlayer::playOrPause);

    auto* seekBar = new SeekBar(this);
    seekBar->seek = [this](double seconds) { m_player.seek(seconds); };
    // Held as a plain QWidget because SeekBar is known only inside this source file. refresh casts
    // it back, so nothing but a SeekBar may be stored here.
    m_seekBar = seekBar;

    m_bottom = new QWidget(this);
    m_bottom->setObjectName(QStringLiteral("bottomBar"));
    auto* bar = new QHBoxLayout(m_bottom);
    bar->setContentsMargins(8, 0, 8, 4);
    bar->setSpacing(6);
    // Skip buttons show only with two items or more: never here.
    auto* previous = controlButton(QStringLiteral("skipPrevious"), VideoIcons::Kind::SkipPrevious, 24, m_bottom);
    auto* next = controlButton(QStringLiteral("skipNext"), VideoIcons::Kind::SkipNext, 24, m_bottom);
    previous->hide();
    next->hide();
    m_barPlay = controlButton(QStringLiteral("play"), VideoIcons::Kind::Pause, 24, m_bottom);
    connect(m_barPlay, &QToolButton::clicked, &m_player, &VideoPlayer::playOrPause);

    auto* volume = new QWidget(m_bottom);
    volume->setObjectName(QStringLiteral("volume"));
    auto* volumeRow = new QHBoxLayout(volume);
    volumeRow->setContentsMargins(0, 0, 0, 0);
    m_volumeButton = controlButton(QStringLiteral("mute"), VideoIcons::Kind::Volume, 24, volume);
    m_volumeSlider = new QSlider(Qt::Horizontal, volume);
    m_volumeSlider->setObjectName(QStringLiteral("volumeSlider"));
    m_volumeSlider->setRange(0, 100);
    m_volumeSlider->setFixedWidth(90);
    m_volumeSlider->setFocusPolicy(Qt::NoFocus);
    m_volumeSlider->hide();
    volumeRow->addWidget(m_volumeButton);
    volumeRow->addWidget(m_volumeSlider);
    // The filter watches the box around button and slider, not the button alone: moving from one
    // to the other stays inside the box and sends it no Leave, so the slider does not vanish on
    // the way.
    volume->installEventFilter(this);
    // Mute remembers the level and a second click brings it back: 40 goes to 0, then to 40 again.
    // If the slider took the volume to 0 before any mute, the remembered level is still the
    // initial 100, so the click gives 100.
    connect(m_volumeButton, &QToolButton::clicked, this, [this] {
        const int level = m_player.volume();
        if (level > 0) {
            m_volumeBeforeMute = level;
            m_player.setVolume(0);
        } else {
            m_player.setVolume(m_volumeBeforeMute > 0 ? m_volumeBeforeMute : 100);
        }
    });
    // refresh moves the slider too, and that also emits valueChanged. The comparison stops the
    // echo there, so only a value that differs from the player's is sent on.
    connect(m_volumeSlider, &QSlider::valueChanged, this, [this](int value) {
        if (value != m_player.volume())
            m_player.setVolume(value);
    });

    m_time = new QLabel(m_bottom);
    m_time->setObjectName(QStringLiteral("time"));
    m_time->setFont(AppFont::footnote());
    m_time->setStyleSheet(QStringLiteral("color: white;"));
    m_fullScreenButton = controlButton(QStringLiteral("fullScreen"), VideoIcons::Kind::FullScreen, 24, m_bottom);
    auto* gear = controlButton(QStringLiteral("settings"), VideoIcons::Kind::Settings, 24, m_bottom);
    connect(m_fullScreenButton, &QToolButton::clicked, this, [this] { setFullScreen(!m_fullScreen); });
    connect(gear, &QToolButton::clicked, this, &LectureVideoView::speedMenuRequested);
    // The casts give the braced list a single element type, which the loop needs. The list order
    // is the order on screen from left to right.
    for (QWidget* widget : {static_cast<QWidget*>(previous), static_cast<QWidget*>(m_barPlay),
                            static_cast<QWidget*>(next), volume, static_cast<QWidget*>(m_time)})
        bar->addWidget(widget);
    bar->addStretch();
    bar->addWidget(m_fullScreenButton);
    bar->addWidget(gear);
}

// Makes no seek bar, bar play button or volume controls, so m_seekBar, m_barPlay, m_volumeButton
// and m_volumeSlider stay null in this mode.
void LectureVideoView::buildTouchControls()
{
    m_centre = new QWidget(this);
    m_centre->setObjectName(QStringLiteral("centreControls"));
    auto* centre = new QHBoxLayout(m_centre);
    m_centrePlay = controlButton(QStringLiteral("centrePlay"), VideoIcons::Kind::Pause, 48, m_centre, true);
    centre->addWidget(m_centrePlay);
    connect(m_centrePlay, &QToolButton::clicked, &m_player, &VideoPlayer::playOrPause);

    m_bottom = new QWidget(this);
    m_bottom->setObjectName(QStringLiteral("bottomBar"));
    auto* bar = new QHBoxLayout(m_bottom);
    bar->setContentsMargins(10, 0, 6, 0);
    m_time = new QLabel(m_bottom);
    m_time->setObjectName(QStringLiteral("time"));
    m_time->setFont(AppFont::footnote());
    m_time->setStyleSheet(QStringLiteral("color: white;"));
    m_fullScreenButton = controlButton(QStringLiteral("fullScreen"), VideoIcons::Kind::FullScreen, 24, m_bottom);
    auto* gear = controlButton(QStringLiteral("settings"), VideoIcons::Kind::Settings, 24, m_bottom);
    connect(m_fullScreenButton, &QToolButton::clicked, this, [this] { setFullScreen(!m_fullScreen); });
    connect(gear, &QToolButton::clicked, this, &LectureVideoView::speedMenuRequested);
    bar->addWidget(m_time);
    bar->addStretch();
    bar->addWidget(m_fullScreenButton);
    bar->addWidget(gear);
}

// Can be called at any time after construction and as often as wanted: it reads the player and
// writes the widgets, and keeps the last drawn play state and volume to skip needless icon work.
void LectureVideoView::refresh()
{
    // Icons are drawn again only when what they show changes: the state
    // changes with every frame.
    const int playing = m_player.isPlaying() ? 1 : 0;
    // m_shownPlaying starts at -1, which equals neither 0 nor 1, so the first refresh sets the
    // icons whatever the player is doing.
    if (playing != m_shownPlaying) {
        m_shownPlaying = playing;
        const auto playIcon = playing ? VideoIcons::Kind::Pause : VideoIcons::Kind::Play;
        m_centrePlay->setIcon(VideoIcons::icon(playIcon, m_centrePlay->iconSize().width(), Qt::white));
        if (m_barPlay)
            m_barPlay->setIcon(VideoIcons::icon(playIcon, 24, Qt::white));
    }
    const double position = m_player.position();
    const double duration = m_player.duration();
    if (m_time) {
        m_time->setText(m_controls == Controls::Desktop ? timeText(position, duration)
                                                        : clock(int(position), duration > 3600));
    }
    if (auto* bar = static_cast<SeekBar*>(m_seekBar)) {
        bar->position = position;
        bar->duration = duration;
        bar->update();
    }
    m_cover->setVisible(m_player.source().isEmpty());
    if (m_volumeButton) {
        const int level = m_player.volume();
        if (level != m_shownVolume) {
            // The icon depends only on whether there is sound: 40 to 35 keeps it, 5 to 0 swaps it.
            // The first refresh draws it because m_shownVolume starts at -1.
            if (m_shownVolume < 0 || (level > 0) != (m_shownVolume > 0)) {
                m_volumeButton->setIcon(VideoIcons::icon(
                    level > 0 ? VideoIcons::Kind::Volume : VideoIcons::Kind::Muted, 24, Qt::white));
            }
            // Stored before the slider moves, so a refresh set off from within setValue would find
            // the level already shown and stop.
            m_shownVolume = level;
            m_volumeSlider->setValue(level);
        }
    }
}

QString LectureVideoView::timeText(double position, double duration)
{
    // The duration decides the form of both halves, so they match and the text does not change
    // shape during play: position 65 of 3725 reads "00:01:05 / 01:02:05". Exactly 3600 still reads
    // "60:00".
    const bool hours = duration > 3600;
    return clock(int(position), hours) + QStringLiteral(" / ") + clock(int(duration), hours);
}

bool LectureVideoView::pictureCovered() const
{
    // Asks whether the cover would be visible if this view were, so the answer is right even while
    // the view itself is not on screen.
    return m_cover->isVisibleTo(this);
}

// Clamps before storing, so callers may pass a sum that overshoots: a drag from 100 by one step up
// asks for 105 and stays at 100.
void LectureVideoView::setBrightness(int brightness)
{
    m_brightness = qBound(0, brightness, 100);
    static_cast<Dimmer*>(m_dimmer)->setBrightness(m_brightness);
}

// Changes only the flag, the icon and the control spacing; the window is left to whoever receives
// fullScreenChanged. The flag is set before the signal, so a receiver reads the new state, and a
// call with the same value returns early without a second signal.
void LectureVideoView::setFullScreen(bool fullScreen)
{
    if (m_fullScreen == fullScreen)
        return;
    m_fullScreen = fullScreen;
    m_fullScreenButton->setIcon(VideoIcons::icon(
        fullScreen ? VideoIcons::Kind::ExitFullScreen : VideoIcons::Kind::FullScreen, 24, Qt::white));
    layoutControls();
    Q_EMIT fullScreenChanged(fullScreen);
}

// This class overrides no key event, so the owner has to pass keys in. The result says whether the
// key was used; on false the caller can handle it further.
bool LectureVideoView::handleKey(int key)
{
    switch (key) {
    case Qt::Key_Space:
    case Qt::Key_MediaTogglePlayPause:
        m_player.playOrPause();
        return true;
    case Qt::Key_MediaPlay:
        m_player.play();
        return true;
    case Qt::Key_MediaPause:
        m_player.pause();
        return true;
    case Qt::Key_MediaNext:
    case Qt::Key_MediaPrevious:
        return true; // one item only: there is no other
    case Qt::Key_J:
        m_player.seek(m_player.position() - kSeekStep);
        return true;
    case Qt::Key_I:
        m_player.seek(m_player.position() + kSeekStep);
        return true;
    case Qt::Key_Left:
        m_player.seek(m_player.position() - kArrowStep);
        return true;
    case Qt::Key_Right:
        m_player.seek(m_player.position() + kArrowStep);
        return true;
    case Qt::Key_Up:
        changeVolume(kVolumeStep);
        return true;
    case Qt::Key_Down:
        changeVolume(-kVolumeStep);
        return true;
    case Qt::Key_F:
        setFullScreen(!m_fullScreen);
        return true;
    case Qt::Key_Escape:
        // Out of full screen, Esc is the page's or the dialog's back.
        if (!m_fullScreen)
            return false;
        setFullScreen(false);
        return true;
    default:
        return false;
    }
}

// Keeps the sum within 0 to 100, so 98 plus 5 gives 100. The direct refresh updates the slider and
// icon without relying on a signal from the player.
void LectureVideoView::changeVolume(int delta)
{
    m_player.setVolume(qBound(0, m_player.volume() + delta, 100));
    refresh();
}

// Raising puts the controls above the picture, cover and dimmer again. The seek bar is null with
// touch controls, hence the test.
void LectureVideoView::showControls()
{
    for (QWidget* widget : {m_centre, m_bottom, m_seekBar}) {
        if (widget) {
            widget->show();
            widget->raise();
        }
    }
    m_hideTimer->start();
}

void LectureVideoView::hideControls()
{
    // Hiding can also come from leaveEvent, with the timer still running; stopping it leaves no
    // later timeout behind.
    m_hideTimer->stop();
    for (QWidget* widget : {m_centre, m_bottom, m_seekBar}) {
        if (widget)
            widget->hide();
    }
}

// Runs on resize and on a full screen change, and needs the controls built. In a 640 x 360 desktop
// view the bottom bar starts at y = 320 and the 16 pixel seek bar at 304; in full screen both move
// up by 15. The bar is placed first because the seek bar reads its y.
void LectureVideoView::layoutControls()
{
    QWidget* picture = m_picture ? m_picture : m_blank;
    picture->setGeometry(rect());
    m_cover->setGeometry(rect());
    m_dimmer->setGeometry(rect());
    // Full screen keeps 15 px free above and below the controls; the touch
    // controls keep it in both modes.
    const int space = (m_fullScreen || m_controls == Controls::Touch) ? 15 : 0;
    const int barHeight = 40;
    m_bottom->setGeometry(0, height() - space - barHeight, width(), barHeight);
    if (m_seekBar)
        m_seekBar->setGeometry(0, m_bottom->y() - m_seekBar->height(), width(), m_seekBar->height());
    // The centring below uses the box's width and height, so it must take its proper size first.
    m_centre->adjustSize();
    m_centre->move((width() - m_centre->width()) / 2, (height() - m_centre->height()) / 2);
}

void LectureVideoView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutControls();
}

void LectureVideoView::mouseMoveEvent(QMouseEvent* event)
{
    // A touch screen has no hover: its controls come with a tap, so the tap
    // that brings them never lands on the play button they put under it.
    if (m_controls == Controls::Desktop || (event->buttons() & Qt::LeftButton))
        showControls();
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        dragTo(event->position());
    QWidget::mouseMoveEvent(event);
}

void LectureVideoView::mousePressEvent(QMouseEvent* event)
{
    // On touch this is what brings the controls back after they have hidden, since hovering does
    // not.
    showControls();
    if (event->button() == Qt::LeftButton) {
        // Only the left half of the touch picture takes the brightness drag.
        m_dragging = m_controls == Controls::Desktop || event->position().x() < width() / 2.0;
        m_dragStart = event->position();
        // Each left press starts counting afresh; steps left from an earlier drag would make the
        // first move jump.
        m_dragSteps = 0;
    }
    event->accept();
}

void LectureVideoView::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_dragging && event->button() == Qt::LeftButton) {
        // Applies any movement since the last move event, and has to come before the drag is
        // marked as ended.
        dragTo(event->position());
        m_dragging = false;
    }
    event->accept();
}

// Counts whole steps from the start of the drag instead of from the last event, so slow movement
// is not lost to rounding. Starting at y = 200, moving to 175 gives 2 steps and adds 10; moving on
// to 168 gives 3, so one more step adds 5. Returning to 200 gives a delta of -3 and takes 15 off.
void LectureVideoView::dragTo(const QPointF& position)
{
    // Upwards raises; each step is applied once however the pointer wanders.
    const int steps = static_cast<int>((m_dragStart.y() - position.y()) / kDragStep);
    const int delta = steps - m_dragSteps;
    if (delta == 0)
        return;
    m_dragSteps = steps;
    if (m_controls == Controls::Desktop)
        changeVolume(delta * kVolumeStep);
    else
        setBrightness(m_brightness + delta * kVolumeStep);
}

// The base version would pass the event to mousePressEvent; leaving it out means the second press
// of a double click starts no drag. In a touch view 900 pixels wide, x below 300 seeks back, above
// 600 seeks forward, and the middle third does nothing.
void LectureVideoView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (m_controls == Controls::Desktop) {
        setFullScreen(!m_fullScreen);
    } else {
        const double x = event->position().x();
        if (x < width() / 3.0)
            m_player.seek(m_player.position() - kSeekStep);
        else if (x > width() * 2 / 3.0)
            m_player.seek(m_player.position() + kSeekStep);
    }
    event->accept();
}

void LectureVideoView::wheelEvent(QWheelEvent* event)
{
    if (m_controls == Controls::Desktop) {
        // Qt reports 120 for one notch of a usual wheel, so a delta of 240 makes 2 steps and
        // changes the volume by 10.
        const int steps = event->angleDelta().y() / 120;
        if (steps != 0)
            changeVolume(steps * kVolumeStep);
    }
    // Accepted in both modes, so a scroll area around the view does not scroll while the pointer
    // is over it.
    event->accept();
}

void LectureVideoView::enterEvent(QEnterEvent* event)
{
    if (m_controls == Controls::Desktop)
        showControls();
    QWidget::enterEvent(event);
}

// Hides at once instead of waiting for the timer. Touch controls ignore both enter and leave, and
// are hidden by the timer alone.
void LectureVideoView::leaveEvent(QEvent* event)
{
    if (m_controls == Controls::Desktop)
        hideControls();
    QWidget::leaveEvent(event);
}

// Shows the slider while the pointer is over the volume box. The null test covers touch controls,
// which have no slider. The event is passed to the base class and not swallowed, so the watched
// widget still gets it.
bool LectureVideoView::eventFilter(QObject* watched, QEvent* event)
{
    if (m_volumeSlider && watched == m_volumeSlider->parentWidget()) {
        if (event->type() == QEvent::Enter)
            m_volumeSlider->show();
        else if (event->type() == QEvent::Leave)
            m_volumeSlider->hide();
    }
    return QWidget::eventFilter(watched, event);
}
