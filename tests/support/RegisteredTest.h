#pragma once
// Included ahead of every unit of a test program that holds the tests of one folder:
// QTEST_MAIN, QTEST_GUILESS_MAIN and QTEST_APPLESS_MAIN then register the test class
// under the name of its source file instead of defining main(), and the program's one
// main() (TestMain.cpp) runs the test named by its first argument, in a process of its
// own as before. Several tests compile and link as one program, and a batch of their
// files parses the Qt headers once.
#include <QtTest/qtest.h>

namespace vandrel::tests {

using TestRun = int (*)(int argc, char *argv[]);

// Called once per test source file, before main(); the name is the file's base name.
bool registerTest(const char *sourceFile, TestRun run);

// The name of the test this process runs (its program's first argument).
const char *runningTest();

} // namespace vandrel::tests

#undef QTEST_MAIN_WRAPPER
#define QTEST_MAIN_WRAPPER(TestObject, ...)                                                   \
    static int vandrelRunTest_##TestObject(int argc, char *argv[])                            \
    {                                                                                        \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                   \
        __VA_ARGS__                                                                          \
        TestObject tc;                                                                       \
        return QTest::qExec(&tc, argc, argv);                                                \
    }                                                                                        \
    [[maybe_unused]] static const bool vandrelTestRegistered_##TestObject =                   \
        vandrel::tests::registerTest(__FILE__, &vandrelRunTest_##TestObject);
