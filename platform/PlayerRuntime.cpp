#include "PlayerRuntime.h"

#include <clocale>

namespace PlayerRuntime {

namespace {
bool s_initialized = false;
} // namespace

bool ensureInitialized()
{
    if (s_initialized)
        return false;
    // The video library parses numbers with the C locale and refuses to start otherwise.
    std::setlocale(LC_NUMERIC, "C");
    s_initialized = true;
    return true;
}

} // namespace PlayerRuntime
