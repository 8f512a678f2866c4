#pragma once

// Start-up timeline for scripts/bench-startup --phases: with VANTREL_STARTUP_TRACE
// set, each phase prints "startup-phase <name> <wall-clock microseconds>" on
// standard error, so the script can subtract the moment it started the process.
namespace StartupTrace {

void mark(const char* phase);

} // namespace StartupTrace
