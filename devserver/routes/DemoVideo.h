#pragma once

#include <string>

namespace devserver {

class Service;

// The address of the lecture clip the service serves (a short real video,
// made at build time): every demo lecture, recorded lecture and foundation
// video of the fixtures can point here.
std::string demoVideoUrl(const Service& service);
// Its name under the media folder ("video/lecture-clip.mp4"), for addresses
// built as media base + "/" + name.
std::string demoVideoName();

// Lecture ids whose watch reports "/videoAccess" refuses, kept in the
// service's state so a test can add one.
constexpr const char* kRefusedVideosKey = "refusedVideos";

// The seconds of each lecture a student has watched, from the watch reports:
// state.data[kLectureWatchesKey][student id][lecture id].
constexpr const char* kLectureWatchesKey = "lectureWatches";

} // namespace devserver
