#pragma once

#include <QTest>
#include <QtGlobal>

// A test that cannot run because of the machine (a tool, a driver, the demo database or a
// local server missing) skips on a developer's machine, but fails where VANDREL_CI_STRICT
// is set (CI sets it): there a skip would let CI pass without the test having run. A skip
// the code chooses for a sound reason whatever the machine (a check that means nothing
// under the sanitizers) uses QSKIP itself.
namespace vandrel::test {
inline bool ciStrict() { return qEnvironmentVariableIsSet("VANDREL_CI_STRICT"); }
} // namespace vandrel::test

#define SKIP_FOR_THE_MACHINE(why)                                                                                      \
    do {                                                                                                               \
        if (vandrel::test::ciStrict())                                                                                 \
            QFAIL(qPrintable(QString(why) + QStringLiteral(" (VANDREL_CI_STRICT asks for every test to run)")));      \
        QSKIP(qPrintable(QString(why)));                                                                              \
    } while (false)
