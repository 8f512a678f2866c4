#pragma once

// How tests steer the stand-in engine: environment variables read at each call, so a test can change them
// between steps of one process.

// Path of the call log, one UTF-8 line per call the host made. No log without it.
#define STANDIN_LOG L"VANTREL_STANDIN_LOG"
// "engine": creating the engine fails. "view": creating the view controller fails.
#define STANDIN_FAIL L"VANTREL_STANDIN_FAIL"
// The DPI every monitor reports, instead of the system's.
#define STANDIN_DPI L"VANTREL_STANDIN_DPI"
// "none": the engine never draws a frame.
#define STANDIN_FRAMES L"VANTREL_STANDIN_FRAMES"
// "after-first-frame": the engine posts WM_CLOSE to the host window once the first frame is shown.
#define STANDIN_CLOSE L"VANTREL_STANDIN_CLOSE"
// How the stand-in app answers a close request: empty lets the window close; "ask" keeps it open (as the app
// does with answers not saved yet) until the view receives STANDIN_LET_CLOSE_MESSAGE; "once" keeps it open and
// then lets it close by itself, as a student who taps "Close anyway".
#define STANDIN_KEEP_OPEN L"VANTREL_STANDIN_KEEP_OPEN"
// A registered message that, sent to the view, makes the stand-in app let a kept-open window close.
#define STANDIN_LET_CLOSE_MESSAGE L"VantrelStandinLetClose"
// A library name the engine tries to load by name at creation; the log tells whether it loaded.
#define STANDIN_PROBE_DLL L"VANTREL_STANDIN_PROBE_DLL"

// A registered message that the engine's top-level hook answers itself with kStandinProbeAnswer.
#define STANDIN_PROBE_MESSAGE L"VantrelStandinProbe"
#define STANDIN_PROBE_ANSWER 0x5EED
