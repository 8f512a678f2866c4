#pragma once

#include <QFuture>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

#include "State/ChangeNotifier.h"

class VideoPlayer;

// The lecture player and watch reporting: the app's one player, the rate the
// desktop video dialog plays at, and the reports of watching with the
// refusal they may bring.
class LecturePlayback final : public ChangeNotifier
{
    Q_OBJECT
public:
    LecturePlayback();
    ~LecturePlayback() override;

    // The app's one lecture player, created on first use.
    VideoPlayer& player();
    // The output side of player(): the video dialog's view draws its picture
    // and reads its state through it. The same object as player().
    VideoPlayer& controller() { return player(); }
    // The rates the desktop video dialog offers, in order.
    static const QList<double>& videoSpeeds();
    // The rate chosen last (1.0 until one is chosen); every desktop video opens at it.
    double videoSpeed() const { return m_videoSpeed; }
    // The student picked rate in the desktop video dialog: kept for the rest
    // of the run and applied to the player now.
    void chooseVideoSpeed(double rate);
    // Sets the player's rate; does not keep it.
    void setVideoSpeed(double rate);
    // The message of the last refused watch report; empty while a report runs
    // and after an accepted one.
    const QString& videoAccessMessage() const { return m_videoAccessMessage; }
    // Reports watching (durations in whole seconds) and resolves with the
    // empty text on consent, else the refusal's message (never empty). A
    // refusal always shows the message; on the desktop form it also stops
    // the player and opens the "Access Video" dialog over context.
    QFuture<QString> accessVideo2(QObject* context, int videoDuration, int viewDuration, int lectureId,
                                  const QString& type);
    // "Ok" of the desktop "Access Video" dialog: stops the player and shows
    // the Learn page beneath; the dialog closes itself.
    void acknowledgeVideoAccess();
    // Where the video steps lead outside the lectures: the desktop shell's
    // page switch, which the app links to the shell's state. Unlinked, no page
    // is switched.
    struct Links
    {
        std::function<void(const QString& screenKey)> showScreen;
    };
    void setLinks(Links links) { m_links = std::move(links); }
    // The desktop video dialog closes: stops the player (the media unloads) and notifies.
    void closeVideo();

    // Sign-out: the last student's lecture stops playing and its refusal is
    // forgotten. Does not notify.
    void reset();

private:
    void _showAlertDialog();

    std::unique_ptr<VideoPlayer> m_player;
    Links m_links;
    double m_videoSpeed = 1.0;
    QString m_videoAccessMessage;
};
