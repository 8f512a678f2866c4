// Writes the stand-in service's lecture clip: a short test picture with a
// running clock, encoded by the video library itself (no other tool needed).
// Usage: make_clip <output.mp4> <seconds>
#include <mpv/client.h>

#include <clocale>
#include <cstdio>
#include <string>

namespace {

// One encoding run with the given video encoder; true when the whole clip was written.
bool encode(const char* output, const std::string& seconds, const char* encoder)
{
    mpv_handle* mpv = mpv_create();
    if (!mpv)
        return false;
    const std::string input = "av://lavfi:testsrc2=duration=" + seconds + ":size=640x360:rate=25";
    const char* options[][2] = {
        {"config", "no"}, {"terminal", "yes"}, {"msg-level", "all=error"}, {"o", output},
        {"of", "mp4"},    {"ovc", encoder},    {"ovcopts", "b=300k"},      {"ofopts", "movflags=+faststart"},
        {"audio", "no"},  {"ytdl", "no"},      {"load-scripts", "no"},
    };
    bool ok = true;
    for (const auto& option : options)
        ok = ok && mpv_set_option_string(mpv, option[0], option[1]) >= 0;
    const char* command[] = {"loadfile", input.c_str(), nullptr};
    ok = ok && mpv_initialize(mpv) >= 0 && mpv_command(mpv, command) >= 0;
    bool written = false;
    while (ok) {
        mpv_event* event = mpv_wait_event(mpv, 120);
        if (event->event_id == MPV_EVENT_END_FILE) {
            written = static_cast<mpv_event_end_file*>(event->data)->reason == MPV_END_FILE_REASON_EOF;
            break;
        }
        if (event->event_id == MPV_EVENT_SHUTDOWN || event->event_id == MPV_EVENT_NONE)
            break;
    }
    mpv_terminate_destroy(mpv);
    return written;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_clip <output.mp4> <seconds>\n");
        return 2;
    }
    std::setlocale(LC_NUMERIC, "C");
    // H.264 where the library has it; the built-in MPEG-4 encoder otherwise.
    for (const char* encoder : {"libx264", "mpeg4"}) {
        if (encode(argv[1], argv[2], encoder))
            return 0;
        std::fprintf(stderr, "make_clip: %s did not write the clip\n", encoder);
    }
    return 1;
}
