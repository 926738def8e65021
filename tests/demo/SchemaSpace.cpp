/*
 * Opens a folder of per-owner SQLite files as one connection, with the logon owner's file as main
 * and each other file attached under its owner name. It registers the backend's SQL functions with
 * a session naming the logon owner. rows() prepares, binds and steps one statement at a time and
 * converts each column to a QVariant; value(), realObjects(), realColumns() and columnsOf() are
 * built on it. Each rows() call overwrites m_error, so lastError() and isOpen() describe the
 * latest statement.
 */
#include "SchemaSpace.h"

#include "db/sqlite/OracleFunctions.h"
#include "db/sqlite/SessionState.h"

#include <QDir>
#include <QFileInfo>
#include <sqlite3.h>

SchemaSpace::SchemaSpace(const QString &folder, const QString &logonOwner) : m_logonOwner(logonOwner)
{
    const QDir dir(folder);
    // Owner names are the files' base names in name order: "APPS.db" gives "APPS".
    for (const QString &file : dir.entryList({QStringLiteral("*.db")}, QDir::Files, QDir::Name))
        m_owners.append(QFileInfo(file).completeBaseName());
    if (!m_owners.contains(logonOwner)) {
        m_error = QStringLiteral("no owner file %1.db in %2").arg(logonOwner, folder);
        return;
    }
    // The logon owner's file is opened read-only. An open failure stores SQLite's message and
    // leaves the space unusable.
    if (sqlite3_open_v2(dir.filePath(logonOwner + QStringLiteral(".db")).toUtf8().constData(), &m_db,
                        SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
        return;
    }
    // Tests run in parallel and programs under test use the demo: a reader waits for
    // another's checkpoint or log recovery to pass instead of failing as "locked".
    sqlite3_busy_timeout(m_db, 30000);
    // The organisation-striped views read USERENV('CLIENT_INFO'), as on the backend.
    auto session = std::make_shared<vdb::sqlite::SessionState>();
    // Registered functions see the owner name in upper case.
    session->user = logonOwner.toUpper();
    vdb::sqlite::registerOracleFunctions(m_db, session);
    for (const QString &owner : m_owners) {
        if (owner == logonOwner)
            continue;
        // The schema name is put into the text, quoted, while the file path is bound as a value.
        // The first failing attach stops the constructor with its error.
        rows(QStringLiteral("ATTACH DATABASE ? AS \"%1\"").arg(owner), {dir.filePath(owner + QStringLiteral(".db"))});
        if (!m_error.isEmpty())
            return;
    }
}

SchemaSpace::~SchemaSpace()
{
    sqlite3_close(m_db);
}

QList<QVariantList> SchemaSpace::rows(const QString &sql, const QVariantList &values)
{
    QList<QVariantList> result;
    // Cleared first, so an empty lastError() after the call means this statement succeeded.
    m_error.clear();
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK) {
        m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
        return result;
    }
    // Values bind to positions 1, 2, and so on. A null QVariant binds NULL, an Int or LongLong
    // binds a 64-bit integer, and anything else binds as text. SQLITE_TRANSIENT makes SQLite copy
    // the temporary UTF-8 buffer.
    for (int i = 0; i < values.size(); ++i) {
        const QVariant &value = values.at(i);
        if (value.isNull())
            sqlite3_bind_null(statement, i + 1);
        else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong)
            sqlite3_bind_int64(statement, i + 1, value.toLongLong());
        else
            sqlite3_bind_text(statement, i + 1, value.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
    }
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        QVariantList row;
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            // Integers become qint64, floats double, and text and blobs become QString. A NULL
            // column becomes an invalid QVariant.
            switch (sqlite3_column_type(statement, column)) {
            case SQLITE_NULL:
                row.append(QVariant());
                break;
            case SQLITE_INTEGER:
                row.append(qint64(sqlite3_column_int64(statement, column)));
                break;
            case SQLITE_FLOAT:
                row.append(sqlite3_column_double(statement, column));
                break;
            default:
                row.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, column))));
            }
        }
        result.append(row);
    }
    // Any end other than SQLITE_DONE records an error but keeps the rows read so far.
    if (rc != SQLITE_DONE)
        m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
    sqlite3_finalize(statement);
    return result;
}

QVariant SchemaSpace::value(const QString &sql, const QVariantList &values)
{
    const QList<QVariantList> found = rows(sql, values);
    // The first column of the first row, or an invalid QVariant when the statement fails or
    // returns no row.
    return found.isEmpty() || found.first().isEmpty() ? QVariant() : found.first().first();
}

QList<QVariantList> SchemaSpace::realObjects(const QString &owner)
{
    // Leaves out SQLite's internal objects, whose names start with "sqlite".
    return rows(QStringLiteral("SELECT type, name FROM \"%1\".sqlite_master WHERE type IN ('table', 'view') "
                               "AND name NOT LIKE 'sqlite%' ORDER BY name").arg(schema(owner)));
}

QList<QVariantList> SchemaSpace::realColumns(const QString &owner, const QString &table)
{
    return rows(QStringLiteral("SELECT cid, name, type, \"notnull\", pk FROM pragma_table_info(?, ?)"), {table, schema(owner)});
}

QStringList SchemaSpace::columnsOf(const QString &owner, const QString &table)
{
    QStringList columns;
    for (const QVariantList &row : realColumns(owner, table))
        columns.append(row.at(1).toString());
    return columns;
}

QString demoDatabaseFolder()
{
    // The folder sits under the directory named by VANDREL_DATA_DIR.
    return QDir(qEnvironmentVariable("VANDREL_DATA_DIR")).filePath(QStringLiteral("demo"));
}
