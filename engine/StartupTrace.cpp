#include "StartupTrace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace StartupTrace {

void mark(const char* phase)
{
    static const bool enabled = std::getenv("VANTREL_STARTUP_TRACE") != nullptr;
    if (!enabled)
        return;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::fprintf(stderr, "startup-phase %s %lld\n", phase,
                 static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
    std::fflush(stderr);
}

} // namespace StartupTrace
