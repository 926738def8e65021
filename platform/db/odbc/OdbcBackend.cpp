#include "db/odbc/OdbcBackend.h"

// Placeholder until the ODBC backend lands.
namespace vdb::odbc {

std::unique_ptr<Connection> openOdbcConnection(const LogonValues &logon)
{
    throw DatabaseError(QStringLiteral("No ODBC backend in this build: cannot open \"%1\".").arg(logon.database));
}

QStringList dataSourceNames() { return {}; }

} // namespace vdb::odbc
