#pragma once
#include <cstddef>

// Pools that keep freed memory for reuse (row segments, schema tree nodes and items) hide
// a use after free from AddressSanitizer: the memory was never given back. Under the
// sanitizer they therefore mark what they keep as poisoned and unmark it when they hand
// it out again, so that a read or write of kept memory is reported ("use-after-poison")
// as one of freed memory would be. Every build takes the same path through the pools;
// without the sanitizer these calls compile to nothing.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANDREL_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(VANDREL_ADDRESS_SANITIZER)
#define VANDREL_ADDRESS_SANITIZER 1
#endif

#ifdef VANDREL_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#endif

namespace vandrel::pool {

#ifdef VANDREL_ADDRESS_SANITIZER
inline constexpr bool KeptMemoryIsPoisoned = true;
#else
inline constexpr bool KeptMemoryIsPoisoned = false;
#endif

// Kept memory: any access to it is reported until it is handed out again.
inline void markKept([[maybe_unused]] void *memory, [[maybe_unused]] std::size_t bytes)
{
#ifdef VANDREL_ADDRESS_SANITIZER
    ASAN_POISON_MEMORY_REGION(memory, bytes);
#endif
}

// Memory handed out again (or given back to the heap): usable as usual.
inline void markInUse([[maybe_unused]] void *memory, [[maybe_unused]] std::size_t bytes)
{
#ifdef VANDREL_ADDRESS_SANITIZER
    ASAN_UNPOISON_MEMORY_REGION(memory, bytes);
#endif
}

} // namespace vandrel::pool
