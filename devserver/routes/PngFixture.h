#pragma once

#include <cstdint>
#include <string>

namespace devserver {

// A small PNG picture for a course card: a diagonal blend from one colour to
// another with a light book shape in the middle, made without an image library.
std::string coursePng(int width, int height, std::uint32_t fromRgb, std::uint32_t toRgb);

} // namespace devserver
