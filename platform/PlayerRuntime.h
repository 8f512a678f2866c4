#pragma once

// The video library's process-wide set-up, done once before any player exists.
namespace PlayerRuntime {

// True on the call that did the set-up, false on every later one.
bool ensureInitialized();

} // namespace PlayerRuntime
