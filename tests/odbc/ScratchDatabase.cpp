/*
 * Opens a throw-away SQLite file through the SQLite3 ODBC driver, and gives tests run, which
 * prepares and executes one statement, and firstValue, which builds on run to read one cell.
 */
#include "ScratchDatabase.h"

#include "db/odbc/OdbcBackend.h"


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
    // Without a row the marker text comes back, so a test compares it like any other value.
    if (!statement->fetch())
        return QStringLiteral("<no row>");
    return statement->isNull(0) ? QStringLiteral("<null>") : statement->textValue(0);
}
