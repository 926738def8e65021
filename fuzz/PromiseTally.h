#pragma once
// How many inputs of a fuzz run reached each promise, printed when the run ends (a
// replay's or an exploration's), so that a target whose inputs are nearly all refused
// before its promises shows as such instead of as clean.
#include <cstdio>
#include <map>
#include <string>

namespace vandrel::fuzzing {

class PromiseTally {
public:
    void reached(const char *promise) { ++m_counts[promise]; }
    ~PromiseTally()
    {
        std::fprintf(stderr, "promises reached (inputs):\n");
        for (const auto &[promise, count] : m_counts)
            std::fprintf(stderr, "  %8ld  %s\n", count, promise.c_str());
    }

private:
    std::map<std::string, long> m_counts;
};

// The target's one tally; it prints when the process exits normally.
inline void reached(const char *promise)
{
    static PromiseTally tally;
    tally.reached(promise);
}

} // namespace vandrel::fuzzing
