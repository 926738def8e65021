#pragma once
#include "db/Types.h"

#include <sql.h>

// Turns the diagnostic records of an ODBC handle into the layer's DatabaseError.
namespace vdb::odbc {

struct Diagnostics {
    QString message; // every record's message, one per line, repeats dropped
    int code = 0;    // the first non-zero native error code (Oracle: the ORA number)
    QString state;   // SQLSTATE of the first record
};

// Reads all diagnostic records of the handle. `secret` is an attribute the program wrote
// into the connection string ("PWD=" and the password as written there): a driver that
// echoes the string shows it as "PWD=****". Nothing else of the messages is changed.
Diagnostics readDiagnostics(SQLSMALLINT handleType, SQLHANDLE handle, const QString &secret = {});

// True when the diagnostics say the connection to the server is gone (the server went
// away, the network failed): nothing more can be done on it until a new logon.
bool connectionLost(const Diagnostics &diagnostics);

// The error for diagnostics already read: their message, or `fallback` without one; a
// lost connection says so first ("The connection to the database was lost: ...").
DatabaseError errorOf(const Diagnostics &diagnostics, const QString &fallback);

// The error for a failed call: the driver's diagnostics, or `fallback` when it left none.
DatabaseError diagnosticError(SQLSMALLINT handleType, SQLHANDLE handle, const QString &fallback,
                              const QString &secret = {});

// Raises diagnosticError unless the return code is SQL_SUCCESS or SQL_SUCCESS_WITH_INFO.
void check(SQLRETURN rc, SQLSMALLINT handleType, SQLHANDLE handle, const QString &what);

} // namespace vdb::odbc
