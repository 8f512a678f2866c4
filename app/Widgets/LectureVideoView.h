#pragma once

#include <QWidget>

class QLabel;
class QSlider;
class QToolButton;
class Timer;
class VideoPlayer;

// A player's picture with its controls. Desktop controls: rewind, play/pause
// and fast-forward over the picture; a seek bar; a bottom bar with play/pause,
// volume (mute toggle, slider while hovered), "position / duration", full
// screen and the speed menu's gear. Touch controls: play/pause over the
// picture; position, full screen and gear below; double taps on the outer
// thirds seek 10 s. Controls show while the pointer moves over the picture
// and hide 3 s after it stops, or when it leaves. A vertical drag on the
// picture changes the volume (desktop) or, on the left half, the picture's
// brightness (touch), 5 for every kDragStep pixels, upwards raising it.
// Without media (stopped, refused) the picture shows black, never the last
// frame.
class LectureVideoView final : public QWidget
{
    Q_OBJECT
public:
    enum class Controls { Desktop, Touch };

    LectureVideoView(VideoPlayer& player, Controls controls, QWidget* parent = nullptr);
    ~LectureVideoView() override;

    // Reads the player's state into the controls.
    void refresh();
    bool isFullScreen() const { return m_fullScreen; }
    void setFullScreen(bool fullScreen);
    // The player's keys (Space, J, I, arrows, F, Esc); false for any other key.
    bool handleKey(int key);
    // True when a picture of the player is shown (false without the video plug-in).
    bool hasPicture() const { return m_picture != nullptr; }

    // "mm:ss / mm:ss", or with hours once the duration passes one hour.
    static QString timeText(double position, double duration);

    // Pixels of vertical drag for one step of volume or brightness.
    static constexpr int kDragStep = 10;
    // The brightness of the picture, 0 to 100: a dimming layer over it, not
    // the display's backlight. Starts at 100 with every view.
    int brightness() const { return m_brightness; }
    void setBrightness(int brightness);
    // True while the black cover hides the picture (no media loaded).
    bool pictureCovered() const;

Q_SIGNALS:
    void speedMenuRequested();
    void fullScreenChanged(bool fullScreen);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildDesktopControls();
    void buildTouchControls();
    void showControls();
    void hideControls();
    void changeVolume(int delta);
    void dragTo(const QPointF& position);
    void layoutControls();

    VideoPlayer& m_player;
    Controls m_controls;
    bool m_fullScreen = false;
    int m_volumeBeforeMute = 100;
    int m_shownPlaying = -1;
    int m_shownVolume = -1;
    QWidget* m_picture = nullptr;
    QWidget* m_blank = nullptr;
    QWidget* m_cover = nullptr;
    QWidget* m_dimmer = nullptr;
    int m_brightness = 100;
    // The drag under way: where it started and the steps it has applied.
    bool m_dragging = false;
    QPointF m_dragStart;
    int m_dragSteps = 0;
    QWidget* m_centre = nullptr;
    QWidget* m_bottom = nullptr;
    QWidget* m_seekBar = nullptr;
    QToolButton* m_centrePlay = nullptr;
    QToolButton* m_barPlay = nullptr;
    QToolButton* m_volumeButton = nullptr;
    QSlider* m_volumeSlider = nullptr;
    QToolButton* m_fullScreenButton = nullptr;
    QLabel* m_time = nullptr;
    Timer* m_hideTimer;
};
