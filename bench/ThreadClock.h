#pragma once
#include <ctime>

namespace bench {

// CPU time of the calling thread, in seconds: both sides of a measure are timed by it, so
// that other work on a busy machine does not blur the ratio (the kernel's work for the
// thread counts too).
inline double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

} // namespace bench
