#pragma once

#include <QPointer>
#include <QWidget>

#include <memory>

class AccessVideoDialog;
class LectureProveder;
class LectureVideoView;
class Navigator;
class PlaybackSpeedMenu;
class VideoPlayer;
class VideoWatchClock;

// The mobile video page: a player of its own (rate 1.0 at every opening),
// the touch controls and speed menu, and for a tracked video (tracking 1)
// the poll and the watch report, whose refusal stops the player and shows
// the page's own "Access Video" dialog.
class LectureSyllabusTopicVideo final : public QWidget
{
    Q_OBJECT
public:
    LectureSyllabusTopicVideo(LectureProveder& lectures, Navigator* navigator, const QString& videoUrl,
                              const QString& title, const QString& topic, int videoId, int tracking,
                              const QString& videoType, QWidget* parent = nullptr);
    ~LectureSyllabusTopicVideo() override;

    VideoPlayer& player() const { return *m_player; }
    double videoSpeed() const { return m_videoSpeed; }
    void setVideoSpeed(double rate);
    LectureVideoView* videoView() const { return m_view; }
    VideoWatchClock* watchClock() const { return m_clock; }
    AccessVideoDialog* accessDialog() const { return m_accessDialog; }

    void openSpeedMenu();
    // The header's back button: also asks for the portrait-up orientation.
    void goBack();
    // The platform's back action; true: handled here (an open speed sheet
    // closes, else the page closes once).
    bool systemBack();
    PlaybackSpeedMenu* speedMenu() const;
    // One watch report, waiting for its answer.
    void callFunction(int durationSeconds, int positionSeconds);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void leave(bool portrait);
    void showAccessDialog();
    void placePanel();
    // Full screen: the player fills the window, header and frame put away;
    // the same button brings them back.
    void setFullScreen(bool fullScreen);

    LectureProveder& m_lectures;
    Navigator* m_navigator;
    const int m_videoId;
    const int m_tracking;
    const QString m_videoType;
    std::unique_ptr<VideoPlayer> m_player;
    double m_videoSpeed = 1.0;
    bool m_left = false;
    QWidget* m_panel;
    QWidget* m_header = nullptr;
    bool m_fullScreen = false;
    LectureVideoView* m_view;
    VideoWatchClock* m_clock;
    QPointer<AccessVideoDialog> m_accessDialog;
    QPointer<PlaybackSpeedMenu> m_speedMenu;
};
