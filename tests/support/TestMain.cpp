// The main() of a program holding several tests: "<program> <test> [Qt Test options]"
// runs the one test, as its own program did.
#include "RegisteredTest.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace vandrel::tests {

namespace {

std::map<std::string, TestRun> &registry()
{
    static std::map<std::string, TestRun> tests;
    return tests;
}

std::string &running()
{
    static std::string name;
    return name;
}

std::string baseName(const char *path)
{
    std::string name(path);
    if (const auto slash = name.find_last_of('/'); slash != std::string::npos)
        name.erase(0, slash + 1);
    if (const auto dot = name.rfind('.'); dot != std::string::npos)
        name.erase(dot);
    return name;
}

} // namespace

bool registerTest(const char *sourceFile, TestRun run)
{
    registry()[baseName(sourceFile)] = run;
    return true;
}

const char *runningTest()
{
    return running().c_str();
}

} // namespace vandrel::tests

int main(int argc, char *argv[])
{
    const auto &tests = vandrel::tests::registry();
    const auto test = argc > 1 ? tests.find(argv[1]) : tests.end();
    if (test == tests.end()) {
        std::fprintf(stderr, "Usage: %s <test> [Qt Test options]\nThe tests of this program:\n", argv[0]);
        for (const auto &[name, run] : tests)
            std::fprintf(stderr, "  %s\n", name.c_str());
        return 2;
    }
    vandrel::tests::running() = test->first;
    // The test sees the program's name and then its own options.
    argv[1] = argv[0];
    return test->second(argc - 1, argv + 1);
}
