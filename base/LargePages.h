#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

// A block of many megabytes written once from start to end (a long reply's
// body, the buffers it is parsed into) is best held in large pages: the
// first write to each page of fresh memory costs a fault, which on a virtual
// machine costs far more than writing the page, and a large page takes one
// fault for hundreds of small ones. Where the system has no large pages this
// does nothing.
namespace LargePages {

// Asks that the whole pages within [data, data + bytes) come as large pages.
inline void advise(const void* data, std::size_t bytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Below this a block gains too little to ask.
    constexpr std::size_t kFrom = 4 * 1024 * 1024;
    constexpr std::uintptr_t kPage = 4096;
    if (!data || bytes < kFrom)
        return;
    const std::uintptr_t begin = (std::uintptr_t(data) + kPage - 1) & ~(kPage - 1);
    const std::uintptr_t end = (std::uintptr_t(data) + bytes) & ~(kPage - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

} // namespace LargePages
