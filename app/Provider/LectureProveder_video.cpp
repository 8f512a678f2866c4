/*
 * Controls the lecture player and reports each watch to the service. accessVideo2 sends the
 * report, and a refusal becomes one message that is shown, stored and returned through the future;
 * on the desktop it also stops the player and opens a dialog. That dialog reads the stored
 * message, so the message has to be set before the dialog opens. Acknowledging the refusal or
 * closing the video stops the player and tells the listeners.
 */
#include "LecturePlayback.h"

#include <QPointer>

#include <memory>

#include "Api/ApiClient.h"
#include "Api/RequestLog.h"
#include "Constant.h"
#include "State/Navigator.h"
#include "State/RouteArguments.h"
#include "State/StateRegistry.h"
#include "VideoPlayer.h"

// The lecture player's rate and the watch reports of the video dialog and page.

namespace {

// Shown when the service refuses a report without saying why.
const QString kRefusedWithoutMessage = QStringLiteral("You cannot watch this video right now.");

// The reply's "message" when it is a text; a refusal always gets a text to show.
QString refusalMessage(const Api::JsonView& json)
{
    // The type is tested before the text is read, so a message such as 42 or "" ends in the
    // fallback.
    const Api::JsonView message = json["message"];
    if (message.is_string() && !message.get<std::string_view>().empty())
        return message.get<QString>();
    return kRefusedWithoutMessage;
}

} // namespace

LecturePlayback::LecturePlayback() = default;

// Defined here, where VideoPlayer.h is included, so the player's type is complete when it is
// destroyed.
LecturePlayback::~LecturePlayback() = default;

// Creates the player on first use; later calls return the same one.
VideoPlayer& LecturePlayback::player()
{
    if (!m_player)
        m_player = std::make_unique<VideoPlayer>();
    return *m_player;
}

void LecturePlayback::reset()
{
    // Tests the member instead of calling player(), which would create a player only to stop it.
    if (m_player)
        m_player->stop();
    m_videoAccessMessage.clear();
}

const QList<double>& LecturePlayback::videoSpeeds()
{
    // Built once and kept for the whole run, so the returned reference stays valid.
    static const QList<double> speeds{0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 1.75, 2.0, 5.0};
    return speeds;
}

void LecturePlayback::chooseVideoSpeed(double rate)
{
    // Remembers the choice as well as applying it; setVideoSpeed alone changes the player's rate
    // and leaves the remembered one.
    m_videoSpeed = rate;
    setVideoSpeed(rate);
}

void LecturePlayback::setVideoSpeed(double rate)
{
    player().setRate(rate);
}

QFuture<QString> LecturePlayback::accessVideo2(QObject* context, int videoDuration, int viewDuration,
                                               int lectureId, const QString& type)
{
    // Clears the last refusal before asking, so listeners do not see it beside the new report.
    m_videoAccessMessage.clear();
    notifyListeners();
    const Api::Fields fields{
        {QStringLiteral("student_id"), Constant::idText(Constant::studentId)},
        {QStringLiteral("lecture_id"), QString::number(lectureId)},
        {QStringLiteral("video_duration"), QString::number(videoDuration)},
        {QStringLiteral("view_duration"), QString::number(viewDuration)},
        {QStringLiteral("type"), type},
    };
    // Shared by the reply handler, which fills it, and the continuation, which returns it after
    // this call has ended. It stays empty unless the reply is a refusal.
    auto result = std::make_shared<QString>();
    // The refusal's dialog belongs to the video's screen: none opens over
    // another page once that screen is gone.
    const QPointer<QObject> where(context);
    // Tells a caller that gave no context from one whose context has since been destroyed: where
    // is null in both cases, but only the first may still open the dialog.
    const bool owned = context != nullptr;
    return Api::send(this, {.path = QStringLiteral("/videoAccess"),
                            .fields = fields,
                            .onReply =
                                [this, result, where, owned](const Api::Reply& reply) {
                                    Api::logReply(QStringLiteral("videoAccess: "), reply.json);
                                    // Only an object with a true "success" passes; a missing
                                    // "success" reads as null and counts as a refusal.
                                    if (reply.json.is_object() &&
                                        reply.json.value("success", nlohmann::ordered_json()) == true)
                                        return;
                                    // A refusal stops watching whatever the reply carries.
                                    *result = refusalMessage(reply.json);
                                    Messenger::show(*result);
                                    m_videoAccessMessage = *result;
                                    notifyListeners();
                                    if (Constant::isDesktop()) {
                                        player().stop();
                                        if (!owned || where)
                                            _showAlertDialog();
                                    }
                                },
                            .finally = [this] { notifyListeners(); }})
        .then(this, [result] { return *result; });
}

void LecturePlayback::_showAlertDialog()
{
    // Without a navigator no dialog opens; the message has already been shown through Messenger.
    if (Navigator* navigator = StateRegistry::instance().navigator())
        navigator->showDialog(Routes::AccessVideoDialog, Routes::MessageArguments{m_videoAccessMessage});
}

void LecturePlayback::acknowledgeVideoAccess()
{
    player().stop();
    notifyListeners();
    // The screen switch is an optional link, run after the player has stopped.
    if (m_links.showScreen)
        m_links.showScreen(QStringLiteral("NewLecture"));
}

void LecturePlayback::closeVideo()
{
    player().stop();
    notifyListeners();
}
