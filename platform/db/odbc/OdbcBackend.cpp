/*
 * Entry points of the ODBC backend: opening a connection, and listing the data sources and drivers
 * the driver manager knows. Each listing function allocates its own environment handle set to ODBC
 * 3. It walks the manager's enumeration with SQL_FETCH_FIRST and then SQL_FETCH_NEXT until a call
 * stops succeeding, then frees the handle. When the handle cannot be allocated, the list comes
 * back empty.
 */
#include "db/odbc/OdbcBackend.h"

#include "db/odbc/OdbcConnection.h"
#include "db/odbc/OdbcText.h"

#include <sql.h>
#include <sqlext.h>

namespace vdb::odbc {

std::unique_ptr<Connection> openOdbcConnection(const LogonValues &logon)
{
    // The logon itself happens in the OdbcConnection constructor.
    return std::make_unique<OdbcConnection>(logon);
}

QStringList dataSourceNames()
{
    QStringList names;
    SQLHENV env = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
        return names;
    // The driver manager requires the ODBC version to be set on an environment before other calls
    // on it.
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLWCHAR name[SQL_MAX_DSN_LENGTH + 1];
    SQLWCHAR description[256];
    SQLSMALLINT nameLength = 0, descriptionLength = 0;
    // SQL_FETCH_FIRST walks the user data sources, then the system ones.
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    while (SQL_SUCCEEDED(SQLDataSourcesW(env, direction, name, SQLSMALLINT(std::size(name)), &nameLength, description,
                                         SQLSMALLINT(std::size(description)), &descriptionLength))) {
        // nameLength reports the full length even when the name was cut to the buffer, so it is
        // clamped to the buffer less its terminator.
        const QString dsn = fromWide(name, qMin<qsizetype>(nameLength, std::size(name) - 1));
        // A name listed both as a user and a system data source is kept once, compared without
        // case.
        if (!dsn.isEmpty() && !names.contains(dsn, Qt::CaseInsensitive))
            names.append(dsn);
        direction = SQL_FETCH_NEXT;
    }
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return names;
}

QStringList driverNames()
{
    QStringList names;
    SQLHENV env = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
        return names;
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLWCHAR name[256];
    SQLWCHAR attributes[1024];
    SQLSMALLINT nameLength = 0, attributesLength = 0;
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    while (SQL_SUCCEEDED(SQLDriversW(env, direction, name, SQLSMALLINT(std::size(name)), &nameLength, attributes,
                                     SQLSMALLINT(std::size(attributes)), &attributesLength))) {
        // Driver names are appended without a duplicate check.
        names.append(fromWide(name, qMin<qsizetype>(nameLength, std::size(name) - 1)));
        direction = SQL_FETCH_NEXT;
    }
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return names;
}

} // namespace vdb::odbc
