#pragma once
#include "DbFixture.h"
#include "LocalPostgresServer.h"

#include <QTest>

// Starts the test's server; skips the test when that is not possible, or fails it when
// odbcRequired() (CI), where a missing server or driver must not pass unseen.
#define START_SERVER_OR_SKIP(server)                                                                                   \
    do {                                                                                                               \
        if (!(server).start()) {                                                                                       \
            const QByteArray why = ("No PostgreSQL server for the ODBC tests: " + (server).why()).toLocal8Bit();      \
            if (odbcRequired())                                                                                        \
                QFAIL(why.constData());                                                                                \
            QSKIP(why.constData());                                                                                    \
        }                                                                                                              \
    } while (false)
