#pragma once

// Hands the memory the allocator holds free back to the system. The C
// allocator keeps what a large list, a parsed reply or a page's widgets freed
// (in the arena of the thread that made it, often a worker's), so the process
// would stay at its largest size after the page is gone.
namespace HeapRelease {

// Has every thread allocate from the one heap, the main thread's; called
// before any other thread starts (the host does the same for the app). A
// worker's own heap keeps the top it grew to while reading a long reply, and
// the trim below hands back no thread's top but the main heap's: five visits
// to a list of 20,000 rows left 10 MB more each time. In the one heap, the
// trim hands back what a page frees, whichever thread made it.
void install();

// Now, on the calling thread.
void now();

// On a worker thread, once the window has settled: the events already posted
// have run (a page's deferred deletion among them) and no other request came
// for a moment. While the trim runs the allocator holds up every allocation
// of the UI thread, so it waits for the rows a page makes after showing (a
// screen's worth below the view, one per pass) instead of stalling them.
// Requests made before it runs are one.
void soon();

// Runs the trim soon() asked for and that has not started, at once on the
// calling thread (the UI thread): for a measurement about to read memory.
void settle();

} // namespace HeapRelease
