#include "db/SegmentMemory.h"

#include "core/PoolPoisoning.h"

#include <map>
#include <mutex>
#include <new>

namespace vdb::segmentmemory {

namespace {

// Each pooled block starts with its size; the caller's part follows, aligned for any type.
constexpr std::size_t Header = alignof(std::max_align_t) > sizeof(std::size_t) ? alignof(std::max_align_t)
                                                                                 : sizeof(std::size_t);

// Blocks smaller than this come from the ordinary heap, which reuses them well itself.
constexpr std::size_t PooledFrom = 16 * 1024;

struct Pool {
    std::mutex lock;
    std::multimap<std::size_t, char *> free; // block size -> block
    std::size_t retained = 0;
};

// Never destroyed: buffers of static objects may give blocks back at exit.
Pool &pool()
{
    static Pool *instance = new Pool;
    return *instance;
}

} // namespace

void *take(std::size_t bytes)
{
    if (bytes < PooledFrom)
        return ::operator new(bytes);
    const std::size_t size = bytes + Header;
    char *block = nullptr;
    {
        Pool &p = pool();
        const std::lock_guard<std::mutex> guard(p.lock);
        // The smallest kept block that fits, unless it would waste more than a quarter.
        const auto found = p.free.lower_bound(size);
        if (found != p.free.end() && found->first <= size + size / 4) {
            block = found->second;
            p.retained -= found->first;
            vandrel::pool::markInUse(block + Header, found->first - Header);
            p.free.erase(found);
        }
    }
    if (!block) {
        block = static_cast<char *>(::operator new(size));
        *reinterpret_cast<std::size_t *>(block) = size;
    }
    return block + Header;
}

void give(void *memory, std::size_t bytes)
{
    if (!memory)
        return;
    // The unsized delete: the sized one needs -fsized-deallocation under clang, and
    // the heap finds the size itself.
    if (bytes < PooledFrom) {
        ::operator delete(memory);
        return;
    }
    char *block = static_cast<char *>(memory) - Header;
    const std::size_t size = *reinterpret_cast<const std::size_t *>(block);
    {
        Pool &p = pool();
        const std::lock_guard<std::mutex> guard(p.lock);
        if (p.retained + size <= RetainedLimit) {
            // The size in front stays readable: take() and give() read it.
            vandrel::pool::markKept(block + Header, size - Header);
            p.free.emplace(size, block);
            p.retained += size;
            return;
        }
    }
    ::operator delete(block);
}

std::size_t retained()
{
    Pool &p = pool();
    const std::lock_guard<std::mutex> guard(p.lock);
    return p.retained;
}

} // namespace vdb::segmentmemory
