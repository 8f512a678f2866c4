#pragma once

#include "CardDialog.h"

class LectureProveder;
class LectureVideoView;
class VideoWatchClock;

namespace LectureVideo {

// The desktop dialog that plays one video on the lecture player: header with
// the back button, the topic and the title; the picture with its desktop
// controls and speed menu; for a tracked video (tracking 1) the 1-second poll
// and the 5-second watch report. The back button is its only way out.
class CustomAlertDialog final : public CardDialog
{
    Q_OBJECT
public:
    CustomAlertDialog(LectureProveder& lectures, QWidget* window, int videoId, const QString& videoUrl,
                      const QString& title, const QString& topic, int tracking, const QString& videoType);
    ~CustomAlertDialog() override;

    LectureVideoView* videoView() const { return m_view; }
    VideoWatchClock* watchClock() const { return m_clock; }
    // Opens the speed menu, as the gear does.
    void openSpeedMenu();
    // The back button: stops the player, cancels the clocks, closes.
    void goBack();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void report(int durationSeconds, int positionSeconds);
    void setFullScreen(bool fullScreen);
    void sizeCard();

    LectureProveder& m_lectures;
    const int m_videoId;
    const QString m_videoType;
    QWidget* m_header = nullptr;
    LectureVideoView* m_view = nullptr;
    VideoWatchClock* m_clock = nullptr;
    QRect m_normalGeometry;
};

} // namespace LectureVideo
