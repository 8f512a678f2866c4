#pragma once

// Hands the memory the allocator holds free back to the system. The C
// allocator keeps what a large list, a parsed reply or a page's widgets freed
// (in the arena of the thread that made it, often a worker's), so the process
// would stay at its largest size after the page is gone.
namespace HeapRelease {

// Now, on the calling thread.
void now();

// On a worker thread, once the events already posted have run (a page's
// deferred deletion among them). Requests made before it runs are one.
void soon();

} // namespace HeapRelease
