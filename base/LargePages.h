#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

// Blocks of many megabytes written once from start to end (the rows of a
// long reply, the reply's body itself) are best held in large pages: the
// first write to each page of fresh memory costs a fault, which on a virtual
// machine costs far more than writing the page, and a large page takes one
// fault for hundreds of small ones. Where the system has no large pages this
// does nothing.
namespace LargePages {

// Below this a block gains too little to ask.
constexpr std::size_t kFrom = 4 * 1024 * 1024;

#if defined(__linux__)
// Gives the system advice on the whole pages within [data, data + bytes),
// leaving alone the pages the block shares with its neighbours.
inline void adviseWholePages(const void* data, std::size_t bytes, int advice)
{
    constexpr std::uintptr_t page = 4096;
    if (!data)
        return;
    const std::uintptr_t begin = (std::uintptr_t(data) + page - 1) & ~(page - 1);
    const std::uintptr_t end = (std::uintptr_t(data) + bytes) & ~(page - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, advice);
}
#endif

// Asks that the whole pages within [data, data + bytes) come as large pages.
inline void advise(const void* data, std::size_t bytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (bytes >= kFrom)
        adviseWholePages(data, bytes, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

// Makes the pages of a block about to be written from start to end present
// in one call rather than by a fault at the first write to each: on a
// virtual machine a fault costs far more than writing its page, and more
// still with several threads faulting at once. Where the system has no such
// call the pages are left to the faults.
inline void makePresent(const void* data, std::size_t bytes)
{
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    // Below this the faults cost less than the call.
    constexpr std::size_t kPresentFrom = 64 * 1024;
    if (bytes >= kPresentFrom)
        adviseWholePages(data, bytes, MADV_POPULATE_WRITE);
#else
    (void)data;
    (void)bytes;
#endif
}

// Makes the pages that [data, data + bytes) touches present as a write
// would, without writing them, so that another thread may write the same
// bytes at the same time; false where the system cannot, and nothing was
// done.
inline bool populate(const void* data, std::size_t bytes)
{
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    constexpr std::uintptr_t page = 4096;
    if (!data || bytes == 0)
        return true;
    const std::uintptr_t begin = std::uintptr_t(data) & ~(page - 1);
    const std::uintptr_t end = (std::uintptr_t(data) + bytes + page - 1) & ~(page - 1);
    return madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE) == 0;
#else
    (void)data;
    (void)bytes;
    return false;
#endif
}

} // namespace LargePages
