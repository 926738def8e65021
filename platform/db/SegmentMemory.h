#pragma once
#include <cstddef>

// Memory for the row buffers' column segments, kept for reuse once a buffer lets it go.
//
// A fetch writes its rows into memory fresh from the kernel, and the kernel's work of
// handing over each new page costs more than the fetch's own on a busy machine. Freed
// segment memory is therefore kept (up to RetainedLimit bytes in all) and handed to the
// next buffer that asks for a block of about the same size, so that reopening a data set,
// or a tree folder's loader running again, writes into pages the process already has.
// Thread-safe: data sets fetch in worker threads too.
namespace vdb::segmentmemory {

// Bytes of freed blocks kept at most; beyond it a freed block goes back to the system.
constexpr std::size_t RetainedLimit = std::size_t(256) << 20;

// A block of at least `bytes` bytes (a kept one when one of about that size is there).
void *take(std::size_t bytes);
// Gives a block from take() back; `bytes` as asked for.
void give(void *block, std::size_t bytes);
// Bytes of freed blocks kept now.
std::size_t retained();

} // namespace vdb::segmentmemory

namespace vdb {

// The allocator of the segments' vectors: blocks of SegmentMemory for anything above a
// few pages, the ordinary heap below.
template <typename T>
struct SegmentAllocator {
    using value_type = T;

    SegmentAllocator() = default;
    template <typename U>
    SegmentAllocator(const SegmentAllocator<U> &) noexcept
    {
    }
    T *allocate(std::size_t n) { return static_cast<T *>(segmentmemory::take(n * sizeof(T))); }
    void deallocate(T *p, std::size_t n) noexcept { segmentmemory::give(p, n * sizeof(T)); }
    friend bool operator==(const SegmentAllocator &, const SegmentAllocator &) { return true; }
};

} // namespace vdb
