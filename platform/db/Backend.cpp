/*
 * Chooses and opens the backend for a logon's database alias, supplies the default savepoint
 * statements, and lists the aliases the logon offers.
 */
#include "db/Backend.h"

#include "core/DataPaths.h"
#include "db/odbc/OdbcBackend.h"
#include "db/odbc/OdbcConnectionString.h"
#include "db/sqlite/SqliteConnection.h"

#include <QDir>
#include <QFileInfo>

namespace vdb {

void Connection::setSavepoint(const QString &name)
{
    // The name goes into the statement text as given, unquoted.
    prepare(QStringLiteral("SAVEPOINT %1").arg(name))->execute();
}

void Connection::rollbackToSavepoint(const QString &name)
{
    prepare(QStringLiteral("ROLLBACK TO SAVEPOINT %1").arg(name))->execute();
}

QString demoDatabaseDirectory()
{
    return QDir(vandrel::dataDirectory()).filePath(QStringLiteral("demo"));
}

std::unique_ptr<Connection> openConnection(const LogonValues &logon)
{
    const QString alias = logon.database.trimmed();
    if (alias.isEmpty())
        throw DatabaseError(
            QStringLiteral("No database was chosen: choose one in the list (\"demo\" is the demo database)."));
    // "demo" in any case opens SQLite in the demo folder. An owner folder opens SQLite named after
    // its last component ("/x/owners" gives "owners"), and anything else goes to ODBC.
    if (alias.compare(QLatin1String("demo"), Qt::CaseInsensitive) == 0)
        return sqlite::openSqliteConnection(demoDatabaseDirectory(), QStringLiteral("demo"), logon);
    if (!alias.isEmpty() && sqlite::isOwnerFolder(alias))
        return sqlite::openSqliteConnection(alias, QFileInfo(alias).fileName(), logon);
    return odbc::openOdbcConnection(logon);
}

LogonValues keptLogonValues(const LogonValues &logon)
{
    return odbc::withPasswordApart(logon); // other aliases carry no attributes
}

QStringList availableDatabaseAliases()
{
    // "demo" comes first, followed by each ODBC name not already present, compared without regard
    // to case.
    QStringList aliases{QStringLiteral("demo")};
    for (const QString &name : odbc::dataSourceNames())
        if (!aliases.contains(name, Qt::CaseInsensitive))
            aliases.append(name);
    return aliases;
}

} // namespace vdb
