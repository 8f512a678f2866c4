#include "MpvPlayer.h"

#include <QByteArray>
#include <QMetaObject>
#include <QUrl>

#include <mpv/client.h>

#include <clocale>
#include <cstdio>
#include <utility>

namespace {

bool isWebAddress(const QString& text)
{
    const QUrl url(text);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

void setOption(mpv_handle* mpv, const char* name, const char* value)
{
    if (mpv_set_option_string(mpv, name, value) < 0)
        std::fprintf(stderr, "video: option %s=%s not taken\n", name, value);
}

} // namespace

MpvPlayer::MpvPlayer()
{
    // The library parses numbers with the C locale and refuses to start otherwise.
    std::setlocale(LC_NUMERIC, "C");
    m_mpv = mpv_create();
    if (!m_mpv)
        return;
    // Plays what the app hands it and nothing else: no user config, no
    // scripts or on-screen controller, no download helpers, no unsafe
    // playlists, no key bindings of its own.
    setOption(m_mpv, "config", "no");
    setOption(m_mpv, "load-scripts", "no");
    setOption(m_mpv, "osc", "no");
    setOption(m_mpv, "ytdl", "no");
    setOption(m_mpv, "load-unsafe-playlists", "no");
    setOption(m_mpv, "input-default-bindings", "no");
    setOption(m_mpv, "input-vo-keyboard", "no");
    setOption(m_mpv, "load-stats-overlay", "no");
    setOption(m_mpv, "load-osd-console", "no");
    setOption(m_mpv, "terminal", "no");
    setOption(m_mpv, "osd-level", "0");
    setOption(m_mpv, "idle", "yes");
    setOption(m_mpv, "keep-open", "no");
    setOption(m_mpv, "hwdec", "no");
    // Frames are decoded and timed without a view; a view switches the
    // output to itself while it is shown.
    setOption(m_mpv, "vo", "null");
    if (mpv_initialize(m_mpv) < 0) {
        mpv_terminate_destroy(m_mpv);
        m_mpv = nullptr;
        return;
    }
    // VANTREL_VIDEO_LOG=info (or v, debug) shows more of the library's messages.
    const QByteArray level = qgetenv("VANTREL_VIDEO_LOG");
    mpv_request_log_messages(m_mpv, level.isEmpty() ? "error" : level.constData());
    mpv_observe_property(m_mpv, 0, "pause", MPV_FORMAT_FLAG);
    mpv_observe_property(m_mpv, 0, "paused-for-cache", MPV_FORMAT_FLAG);
    mpv_observe_property(m_mpv, 0, "time-pos", MPV_FORMAT_DOUBLE);
    mpv_observe_property(m_mpv, 0, "duration", MPV_FORMAT_DOUBLE);
    mpv_set_wakeup_callback(
        m_mpv,
        [](void* self) {
            QMetaObject::invokeMethod(static_cast<MpvPlayer*>(self), &MpvPlayer::readEvents, Qt::QueuedConnection);
        },
        this);
}

MpvPlayer::~MpvPlayer()
{
    if (!m_mpv)
        return;
    mpv_set_wakeup_callback(m_mpv, nullptr, nullptr);
    if (m_releaseOutput)
        std::exchange(m_releaseOutput, {})();
    mpv_terminate_destroy(m_mpv);
}

void MpvPlayer::open(const QString& url)
{
    if (!m_mpv || !isWebAddress(url))
        return;
    m_state.active = true;
    m_state.paused = false;
    m_state.position = 0;
    m_state.duration = 0;
    m_loaded = false;
    m_waitingForCache = false;
    int no = 0;
    mpv_set_property(m_mpv, "pause", MPV_FORMAT_FLAG, &no);
    const QByteArray address = url.toUtf8();
    const char* command[] = {"loadfile", address.constData(), "replace", nullptr};
    mpv_command(m_mpv, command);
    changed();
}

void MpvPlayer::setPaused(bool paused)
{
    if (!m_mpv)
        return;
    int flag = paused ? 1 : 0;
    mpv_set_property(m_mpv, "pause", MPV_FORMAT_FLAG, &flag);
    m_state.paused = paused;
    changed();
}

void MpvPlayer::stop()
{
    if (!m_mpv)
        return;
    const char* command[] = {"stop", nullptr};
    mpv_command(m_mpv, command);
    m_state.active = false;
    m_state.position = 0;
    m_state.duration = 0;
    m_loaded = false;
    changed();
}

void MpvPlayer::seek(double seconds)
{
    if (!m_mpv || !m_state.active)
        return;
    const QByteArray target = QByteArray::number(seconds < 0 ? 0 : seconds, 'f', 3);
    const char* command[] = {"seek", target.constData(), "absolute", nullptr};
    mpv_command(m_mpv, command);
}

void MpvPlayer::setRate(double rate)
{
    if (m_mpv)
        mpv_set_property(m_mpv, "speed", MPV_FORMAT_DOUBLE, &rate);
}

void MpvPlayer::setVolume(int volume)
{
    if (!m_mpv)
        return;
    double level = qBound(0, volume, 100);
    mpv_set_property(m_mpv, "volume", MPV_FORMAT_DOUBLE, &level);
}

VideoPlayerControl::State MpvPlayer::state() const
{
    State state = m_state;
    state.buffering = m_state.active && (!m_loaded || m_waitingForCache);
    return state;
}

void MpvPlayer::setChangedCallback(std::function<void()> callback)
{
    m_changed = std::move(callback);
}

void MpvPlayer::attachOutput(std::function<void()> release)
{
    m_releaseOutput = std::move(release);
    // The new output takes over from the next video chain: deselecting and
    // selecting the track again starts one at once.
    mpv_set_option_string(m_mpv, "vo", "libmpv");
    mpv_set_property_string(m_mpv, "vid", "no");
    mpv_set_property_string(m_mpv, "vid", "auto");
}

void MpvPlayer::detachOutput()
{
    m_releaseOutput = {};
    mpv_set_option_string(m_mpv, "vo", "null");
    mpv_set_property_string(m_mpv, "vid", "no");
    mpv_set_property_string(m_mpv, "vid", "auto");
}

void MpvPlayer::readEvents()
{
    if (!m_mpv)
        return;
    bool any = false;
    for (;;) {
        mpv_event* event = mpv_wait_event(m_mpv, 0);
        if (event->event_id == MPV_EVENT_NONE)
            break;
        switch (event->event_id) {
        case MPV_EVENT_PROPERTY_CHANGE: {
            const auto* property = static_cast<mpv_event_property*>(event->data);
            const QByteArray name(property->name);
            if (property->format == MPV_FORMAT_FLAG) {
                const bool value = *static_cast<int*>(property->data) != 0;
                if (name == "pause")
                    m_state.paused = value;
                else if (name == "paused-for-cache")
                    m_waitingForCache = value;
            } else if (property->format == MPV_FORMAT_DOUBLE) {
                const double value = *static_cast<double*>(property->data);
                if (name == "time-pos")
                    m_state.position = m_state.active ? value : 0;
                else if (name == "duration")
                    m_state.duration = m_state.active ? value : 0;
            } else if (name == "time-pos") {
                m_state.position = 0; // no media, or not started
            } else if (name == "duration") {
                m_state.duration = 0;
            }
            any = true;
            break;
        }
        case MPV_EVENT_FILE_LOADED:
            m_loaded = true;
            any = true;
            break;
        case MPV_EVENT_END_FILE: {
            const auto* end = static_cast<mpv_event_end_file*>(event->data);
            // A file replaced by the next open or by stop ends with "stop":
            // the state already says what follows.
            if (end->reason == MPV_END_FILE_REASON_EOF || end->reason == MPV_END_FILE_REASON_ERROR) {
                m_state.active = false;
                m_loaded = false;
                if (end->reason == MPV_END_FILE_REASON_ERROR)
                    std::fprintf(stderr, "video: the media could not be played (%s)\n",
                                 mpv_error_string(end->error));
            }
            any = true;
            break;
        }
        case MPV_EVENT_LOG_MESSAGE: {
            const auto* message = static_cast<mpv_event_log_message*>(event->data);
            std::fprintf(stderr, "video: [%s] %s", message->prefix, message->text);
            break;
        }
        default:
            break;
        }
    }
    if (any)
        changed();
}

void MpvPlayer::changed()
{
    if (m_changed)
        m_changed();
}
