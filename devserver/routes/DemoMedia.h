#pragma once

#include <string>

namespace devserver {

// The short video the demo's lectures and foundation videos play, a file
// under the media base address.
inline std::string demoVideoName()
{
    return "lecture.mp4";
}

inline std::string demoVideoPath()
{
    return "/media/" + demoVideoName();
}

} // namespace devserver
