#include "ScratchDatabase.h"

#include "db/odbc/OdbcBackend.h"

#include <sql.h>
#include <sqlext.h>

bool ScratchDatabase::driverInstalled()
{
    SQLHENV env = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
        return false;
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    bool found = false;
    SQLCHAR name[256];
    SQLCHAR attributes[1024];
    SQLSMALLINT nameLength = 0, attributesLength = 0;
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    while (!found && SQL_SUCCEEDED(SQLDrivers(env, direction, name, sizeof(name), &nameLength, attributes,
                                              sizeof(attributes), &attributesLength))) {
        found = QByteArray(reinterpret_cast<const char *>(name)) == "SQLite3";
        direction = SQL_FETCH_NEXT;
    }
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return found;
}

vdb::LogonValues ScratchDatabase::logon(const QString &password) const
{
    return {QStringLiteral("scott"), password,
            QStringLiteral("Driver=SQLite3;Database=%1;JournalMode=WAL;Timeout=2000").arg(path())};
}

std::unique_ptr<vdb::Connection> ScratchDatabase::connect() const
{
    return vdb::odbc::openOdbcConnection(logon());
}

std::unique_ptr<vdb::Statement> run(vdb::Connection &connection, const QString &sql)
{
    auto statement = connection.prepare(sql);
    statement->execute();
    return statement;
}

QString firstValue(vdb::Connection &connection, const QString &sql)
{
    auto statement = run(connection, sql);
    if (!statement->fetch())
        return QStringLiteral("<no row>");
    return statement->isNull(0) ? QStringLiteral("<null>") : statement->textValue(0);
}
