#pragma once
// A check whose outcome ends the process, such as a sanitizer's report of a use after
// free: the test function runs once more, alone, in a child process of the same test
// program, which does the harmful thing; the parent reads how the child ended.
#include "RegisteredTest.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

namespace vandrel::test {

// True in the child that runInChild() starts: the test function does the harmful thing.
inline bool inChildRun()
{
    return qEnvironmentVariableIsSet("VANDREL_TEST_CHILD_RUN");
}

struct ChildRun {
    bool ended = false; // false: the child did not end within the time-out
    int exitCode = 0;
    QString errorOutput; // what it wrote to its standard error
};

// Runs the current test function (and row) again in a child process and waits for it.
inline ChildRun runInChild()
{
    QString function = QString::fromLatin1(QTest::currentTestFunction());
    if (const char *row = QTest::currentDataTag())
        function += QLatin1Char(':') + QString::fromUtf8(row);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VANDREL_TEST_CHILD_RUN"), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromUtf8(vandrel::tests::runningTest()), function});
    ChildRun run;
    // Generous: a sanitizer's report is symbolized before the child ends.
    run.ended = child.waitForFinished(300000);
    if (!run.ended) {
        child.kill();
        child.waitForFinished();
    }
    run.exitCode = child.exitCode();
    run.errorOutput = QString::fromLocal8Bit(child.readAllStandardError());
    return run;
}

} // namespace vandrel::test

// Runs the current test function again in a child and checks that AddressSanitizer ended
// the child with its report of a use of pooled memory after its free, in that function.
#define VERIFY_CHILD_REPORTS_USE_AFTER_FREE()                                                                          \
    do {                                                                                                               \
        const vandrel::test::ChildRun child = vandrel::test::runInChild();                                             \
        QVERIFY2(child.ended, "the child did not end");                                                                \
        QVERIFY2(child.exitCode != 0, qPrintable(child.errorOutput));                                                  \
        QVERIFY2(child.errorOutput.contains(QLatin1String("use-after-poison")), qPrintable(child.errorOutput));        \
        QVERIFY2(child.errorOutput.contains(QLatin1String(QTest::currentTestFunction())),                              \
                 qPrintable(child.errorOutput));                                                                       \
    } while (false)
