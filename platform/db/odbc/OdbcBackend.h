#pragma once
#include "db/Backend.h"

namespace vdb::odbc {

// Opens an ODBC connection: the alias is a data source name, or a connection string when
// it contains "=" (e.g. "Driver=SQLite3;Database=/tmp/x.db"). Raises DatabaseError with
// the driver's diagnostic when the logon fails.
std::unique_ptr<Connection> openOdbcConnection(const LogonValues &logon);

// The data source names the driver manager knows (user and system).
QStringList dataSourceNames();

// The drivers the driver manager knows (e.g. "SQLite3"), for tests and diagnostics.
QStringList driverNames();

} // namespace vdb::odbc
