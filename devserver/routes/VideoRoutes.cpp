#include <algorithm>
#include <fstream>
#include <sstream>

#include "DemoVideo.h"
#include "RouteChecks.h"
#include "Routes.h"
#include "Service.h"

// The lecture clip and the watch reports of the video players.
namespace devserver {

namespace {

using json = nlohmann::ordered_json;

// A lecture the demo refuses, so the refusal can be seen by hand too.
constexpr int kDemoRefusedLecture = 999;

std::string readClip()
{
#ifdef VANTREL_LECTURE_CLIP
    std::ifstream file(VANTREL_LECTURE_CLIP, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
#else
    return {};
#endif
}

} // namespace

std::string demoVideoName()
{
    return "video/lecture-clip.mp4";
}

std::string demoVideoUrl(const Service& service)
{
    return service.mediaUrl() + "/" + demoVideoName();
}

void registerVideoRoutes(Service& service)
{
    if (std::string clip = readClip(); !clip.empty())
        service.setMediaFile(demoVideoName(), std::move(clip), "video/mp4");
    service.withState([](State& state) { state.data[kRefusedVideosKey] = json::array({kDemoRefusedLecture}); });

    // A watch report: consent, or a refusal with the service's message. A
    // consented report keeps how far the student has watched the lecture.
    service.route("/videoAccess", [](const Request& request, State& state) {
        const int lectureId = numberField(request, "lecture_id", 0);
        const json& refused = state.data[kRefusedVideosKey];
        for (const auto& id : refused) {
            if (id == lectureId)
                return Response::json(
                    {{"success", false}, {"message", "This video is being watched on another device."}});
        }
        const int seconds = numberField(request, "view_duration", 0);
        const auto student = request.field("student_id");
        if (seconds > 0 && student && isKnownStudent(request, state)) {
            json& watched = state.data[kLectureWatchesKey][*student][std::to_string(lectureId)];
            watched = std::max(seconds, watched.is_number_integer() ? watched.get<int>() : 0);
        }
        return Response::json({{"success", true}, {"message", "Progress saved"}});
    });
}

} // namespace devserver
