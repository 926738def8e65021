#pragma once
#include "LocalPostgresServer.h"
#include "support/MachineSkip.h"

// Starts the test's server; a machine without PostgreSQL or psqlODBC skips the test, or
// fails it under VANDREL_CI_STRICT, where a missing server or driver must not pass unseen.
#define START_SERVER_OR_SKIP(server)                                                                                   \
    do {                                                                                                               \
        if (!(server).start())                                                                                         \
            SKIP_FOR_THE_MACHINE(QStringLiteral("No PostgreSQL server for the ODBC tests: ") + (server).why());        \
    } while (false)
