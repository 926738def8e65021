#include "db/sqlite/SqliteConnection.h"

#include "db/sqlite/CommandStatement.h"
#include "db/sqlite/SessionViews.h"
#include "db/sqlite/OracleFunctions.h"
#include "db/sqlite/SqliteRewriter.h"
#include "db/sqlite/SqliteStatement.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QtDebug>
#include <sqlite3.h>

namespace vdb::sqlite {

namespace {

// How long a change waits for another session's lock on an owner file: long enough for
// a commit under way there, short enough that the window does not seem to hang before
// it says what holds the lock.
constexpr int busyTimeoutMs = 2000;
// How many virtual machine steps run between two looks at a pending break: small enough
// that a break is answered within a millisecond, large enough to cost nothing measurable.
constexpr int breakCheckSteps = 1000;

int stopOnPendingBreak(void *connection)
{
    return static_cast<const SqliteConnection *>(connection)->breakPending() ? 1 : 0;
}

bool isPlainOwnerName(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_$#]{0,29}$"));
    return plain.match(name).hasMatch();
}

QString ownerFile(const QString &folder, const QString &owner)
{
    const QDir dir(folder);
    for (const QString &entry : dir.entryList(QDir::Files))
        if (QFileInfo(entry).suffix().compare(QLatin1String("db"), Qt::CaseInsensitive) == 0
            && QFileInfo(entry).completeBaseName().compare(owner, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return {};
}

} // namespace

QStringList ownersInFolder(const QString &folder)
{
    QStringList owners;
    for (const QString &entry : QDir(folder).entryList(QDir::Files)) {
        const QFileInfo info(entry);
        if (info.suffix().compare(QLatin1String("db"), Qt::CaseInsensitive) != 0)
            continue;
        const QString owner = info.completeBaseName().toUpper();
        if (isPlainOwnerName(owner) && !owners.contains(owner))
            owners.append(owner);
    }
    owners.sort();
    return owners;
}

bool isOwnerFolder(const QString &folder)
{
    return QFileInfo(folder).isDir() && ownersInFolder(folder).contains(QStringLiteral("SYS"));
}

std::unique_ptr<Connection> openSqliteConnection(const QString &folder, const QString &databaseName,
                                                 const LogonValues &logon)
{
    return std::make_unique<SqliteConnection>(folder, databaseName, logon.username.trimmed().toUpper());
}

SqliteConnection::SqliteConnection(const QString &folder, const QString &databaseName, const QString &owner)
    : m_owner(owner), m_databaseName(databaseName)
{
    if (!QFileInfo(folder).isDir())
        throw DatabaseError(QStringLiteral("The %1 database is missing: no folder \"%2\".").arg(databaseName, folder));
    if (!ownersInFolder(folder).contains(owner))
        throw DatabaseError(QStringLiteral("User \"%1\" is not an owner of the %2 database.").arg(owner, databaseName));
    // The owner files keep their write-ahead log and its shared index beside them.
    if (!QFileInfo(folder).isWritable())
        throw DatabaseError(QStringLiteral("The folder of the %1 database, \"%2\", must be writable: every session "
                                           "keeps the owner files' write-ahead log beside them.")
                                .arg(databaseName, folder));

    // The main database is an empty in-memory one; the owners are all attached by name,
    // so the logged-on owner's objects resolve by "OWNER.NAME" like everybody else's.
    // The session's lock serialises every call, so SQLite's own mutex is not needed.
    const int rc = sqlite3_open_v2(":memory:", &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    if (rc != SQLITE_OK) {
        const QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("out of memory");
        sqlite3_close(m_db);
        m_db = nullptr;
        throw DatabaseError(message, rc);
    }
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, busyTimeoutMs);
    // A non-zero answer fails the running step with SQLITE_INTERRUPT, as sqlite3_interrupt does.
    sqlite3_progress_handler(m_db, breakCheckSteps, stopOnPendingBreak, this);
    // "name" is an identifier, never a string, as in Oracle: a misspelt quoted column fails.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    try {
        run("PRAGMA case_sensitive_like = ON");
        attachOwners(folder, databaseName);
        m_state->user = m_owner;
        m_state->sessionId = nextSessionId();
        registerOracleFunctions(m_db, m_state);
        createUserViews();
        createSessionViews();
        SessionRegistry::instance().add(m_state);
        m_catalog.setLoader([this](ColumnCatalog &catalog) { readColumnCatalog(catalog); });
        m_catalog.setDescriber([this](const QString &query) { return resultColumns(query); });
    } catch (...) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        throw;
    }
}

SqliteConnection::~SqliteConnection()
{
    SessionRegistry::instance().remove(m_state.get());
    // close_v2: statements a data set still holds are finalised later without harm.
    if (m_db)
        sqlite3_close_v2(m_db);
}

void SqliteConnection::run(const char *sql)
{
    char *error = nullptr;
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : sqlite3_errmsg(m_db));
        sqlite3_free(error);
        const int code = sqlite3_extended_errcode(m_db);
        // Only COMMIT waits here for a lock: for the other sessions' readers to let go.
        throw DatabaseError((code & 0xff) == SQLITE_BUSY ? lockedMessage(code, true) : message, code);
    }
}

namespace {

// True when another session (of this program or another) is writing to the owner file:
// a connection of its own can take no write lock on it now. The engine's file locks say
// so only in the rollback-journal mode; in the write-ahead-log mode the writer's lock is
// in the shared index, which only the engine reads.
bool anotherSessionWrites(const char *file)
{
    sqlite3 *probe = nullptr;
    bool writing = false;
    if (sqlite3_open_v2(file, &probe, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK) {
        const int rc = sqlite3_exec(probe, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        writing = (rc & 0xff) == SQLITE_BUSY;
        if (rc == SQLITE_OK)
            sqlite3_exec(probe, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_close(probe);
    return writing;
}

} // namespace

// The owner files hold one writer at a time, until it commits or rolls back; readers
// never wait (the files are in the write-ahead-log mode). The engine says only "database
// is locked"; which owner's file another session is writing to is asked of the file
// (a session of this process or another program), passing over the files this session
// is writing itself. A file left in the rollback-journal mode keeps a commit waiting for
// the sessions that read the owners it changes within transactions of their own. In the
// write-ahead-log mode a change is refused at once when another session has committed
// to the owner since this session began reading it (the view it reads would be stale).
QString SqliteConnection::lockedMessage(int code, bool committing, const QString &statement) const
{
    QStringList heldElsewhere;
    QStringList changing;
    QStringList reading;
    sqlite3_stmt *list = nullptr;
    if (sqlite3_prepare_v2(m_db, "PRAGMA database_list", -1, &list, nullptr) == SQLITE_OK) {
        while (sqlite3_step(list) == SQLITE_ROW) {
            const char *schema = reinterpret_cast<const char *>(sqlite3_column_text(list, 1));
            const char *file = reinterpret_cast<const char *>(sqlite3_column_text(list, 2));
            // The in-memory main database and the temporary one are this session's alone.
            if (!schema || qstrcmp(schema, "main") == 0 || qstrcmp(schema, "temp") == 0)
                continue;
            const int state = sqlite3_txn_state(m_db, schema);
            if (state == SQLITE_TXN_WRITE) {
                changing.append(QString::fromUtf8(schema));
                continue;
            }
            if (state == SQLITE_TXN_READ)
                reading.append(QString::fromUtf8(schema));
            if (code != SQLITE_BUSY_SNAPSHOT && file && *file && anotherSessionWrites(file))
                heldElsewhere.append(QString::fromUtf8(schema));
        }
        sqlite3_finalize(list);
    }
    if (code == SQLITE_BUSY_SNAPSHOT) {
        // The engine refuses the write to an owner whose file has changed since this
        // session began reading it: of the owners this session reads, those the statement
        // writes (and has not begun to write yet).
        const QStringList written = ownersWrittenBy(statement);
        QStringList changed;
        for (const QString &owner : std::as_const(reading))
            if (written.contains(owner, Qt::CaseInsensitive))
                changed.append(owner);
        if (changed.isEmpty())
            changed = reading;
        const QString owners = changed.isEmpty() ? QStringLiteral("the tables it reads") : changed.join(QLatin1String(", "));
        if (!changing.isEmpty())
            return QStringLiteral("Another session of the %1 database has committed changes to %2 since this "
                                  "session's open transaction read it; commit or roll back here, then try again.")
                .arg(m_databaseName, owners);
        return QStringLiteral("Another session of the %1 database has committed changes to %2 since a result of this "
                              "session that is still being fetched began reading it; fetch that result to its end "
                              "or close it, then try again.")
            .arg(m_databaseName, owners);
    }
    if (committing && !changing.isEmpty())
        return QStringLiteral("Another session of the %1 database has read %2 in a transaction it has not ended; "
                              "commit or roll back there, then commit again.")
            .arg(m_databaseName, changing.join(QLatin1String(", ")));
    if (heldElsewhere.isEmpty())
        return QStringLiteral("Another session of the %1 database is using the tables this statement needs; "
                              "commit or roll back there, then try again.")
            .arg(m_databaseName);
    return QStringLiteral("Another session of the %1 database has uncommitted changes to %2; "
                          "commit or roll back there, then try again.")
        .arg(m_databaseName, heldElsewhere.join(QLatin1String(", ")));
}

// The owners whose files a statement (in SQLite's form) writes to: its program opens a
// write transaction on each of them first.
QStringList SqliteConnection::ownersWrittenBy(const QString &statement) const
{
    QStringList owners;
    if (statement.isEmpty())
        return owners;
    QHash<int, QString> schemas;
    sqlite3_stmt *list = nullptr;
    if (sqlite3_prepare_v2(m_db, "PRAGMA database_list", -1, &list, nullptr) == SQLITE_OK)
        while (sqlite3_step(list) == SQLITE_ROW)
            schemas.insert(sqlite3_column_int(list, 0),
                           QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(list, 1))));
    sqlite3_finalize(list);
    const QByteArray explain = "EXPLAIN " + statement.toUtf8();
    sqlite3_stmt *program = nullptr;
    if (sqlite3_prepare_v2(m_db, explain.constData(), int(explain.size()), &program, nullptr) == SQLITE_OK) {
        // EXPLAIN's columns: addr, opcode, p1, p2, ...
        while (sqlite3_step(program) == SQLITE_ROW)
            if (qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(program, 1)), "Transaction") == 0
                && sqlite3_column_int(program, 3) != 0) {
                const QString schema = schemas.value(sqlite3_column_int(program, 2));
                if (!schema.isEmpty() && !owners.contains(schema))
                    owners.append(schema);
            }
    }
    sqlite3_finalize(program);
    return owners;
}

void SqliteConnection::attachOwners(const QString &folder, const QString &databaseName)
{
    QStringList owners = ownersInFolder(folder);
    owners.removeAll(m_owner);
    owners.prepend(m_owner);
    const int limit = sqlite3_limit(m_db, SQLITE_LIMIT_ATTACHED, -1);
    if (owners.size() > limit) {
        qWarning().noquote() << QStringLiteral("The %1 database has %2 owners; only %3 can be attached: %4 left out.")
                                    .arg(databaseName)
                                    .arg(owners.size())
                                    .arg(limit)
                                    .arg(owners.mid(limit).join(QLatin1String(", ")));
        owners = owners.mid(0, limit);
    }
    sqlite3_stmt *attach = nullptr;
    if (sqlite3_prepare_v2(m_db, "ATTACH DATABASE ?1 AS ?2", -1, &attach, nullptr) != SQLITE_OK)
        throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(m_db)), sqlite3_extended_errcode(m_db));
    for (const QString &owner : owners) {
        const QByteArray file = ownerFile(folder, owner).toUtf8();
        const QByteArray name = owner.toUtf8();
        sqlite3_bind_text(attach, 1, file.constData(), int(file.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(attach, 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        const int rc = sqlite3_step(attach);
        sqlite3_reset(attach);
        if (rc != SQLITE_DONE) {
            const QString message = QString::fromUtf8(sqlite3_errmsg(m_db));
            const int code = sqlite3_extended_errcode(m_db);
            sqlite3_finalize(attach);
            throw DatabaseError(QStringLiteral("Cannot open the owner file of %1: %2").arg(owner, message), code);
        }
        useWriteAheadLog(owner);
    }
    sqlite3_finalize(attach);
}

// In the write-ahead-log mode no reader, however far through its result, keeps another
// session from committing. The demo's build writes its files in that mode, so this only
// changes files made otherwise (a folder of owner files of one's own). A file that
// another program holds in the other mode cannot change now; it keeps working as it is
// and changes at a later logon.
void SqliteConnection::useWriteAheadLog(const QString &owner)
{
    QString quoted = owner;
    quoted.replace(u'"', QStringLiteral("\"\""));
    const QByteArray pragma = QStringLiteral("PRAGMA \"%1\".journal_mode = WAL").arg(quoted).toUtf8();
    sqlite3_exec(m_db, pragma.constData(), nullptr, nullptr, nullptr);
}

// The dictionary keeps DBA_ and ALL_ tables with an owner column; the logged-on user's
// USER_ views over them (USER_SEGMENTS, USER_IND_COLUMNS, ...) are temporary views of
// this connection, unless the dictionary has a USER_ table of that name itself.
void SqliteConnection::createUserViews()
{
    if (!isAttached(QStringLiteral("SYS")))
        return;
    QStringList tables;
    {
        sqlite3_stmt *list = nullptr;
        if (sqlite3_prepare_v2(m_db, "SELECT upper(name) FROM SYS.sqlite_master WHERE type IN ('table', 'view') ORDER BY 1",
                               -1, &list, nullptr) != SQLITE_OK)
            return;
        while (sqlite3_step(list) == SQLITE_ROW)
            tables.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(list, 0))));
        sqlite3_finalize(list);
    }
    QString owner = m_owner;
    owner.replace(u'\'', QStringLiteral("''"));
    for (const QString &table : std::as_const(tables)) {
        const bool dba = table.startsWith(QLatin1String("DBA_"));
        if (!dba && !table.startsWith(QLatin1String("ALL_")))
            continue;
        const QString userView = QStringLiteral("USER_") + table.mid(4);
        // DBA_ rows are preferred over ALL_ ones; a real USER_ table wins over both.
        if (tables.contains(userView) || (!dba && tables.contains(QStringLiteral("DBA_") + table.mid(4))))
            continue;
        QString ownerColumn;
        sqlite3_stmt *info = nullptr;
        const QByteArray pragma = QStringLiteral("PRAGMA SYS.table_info(\"%1\")").arg(table).toUtf8();
        if (sqlite3_prepare_v2(m_db, pragma.constData(), -1, &info, nullptr) != SQLITE_OK)
            continue;
        QStringList columns;
        while (sqlite3_step(info) == SQLITE_ROW)
            columns.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(info, 1))).toUpper());
        sqlite3_finalize(info);
        for (const char *candidate : {"OWNER", "INDEX_OWNER", "TABLE_OWNER"}) {
            if (columns.contains(QLatin1String(candidate))) {
                ownerColumn = QLatin1String(candidate);
                break;
            }
        }
        if (ownerColumn.isEmpty())
            continue;
        const QByteArray create = QStringLiteral("CREATE TEMP VIEW \"%1\" AS SELECT * FROM SYS.\"%2\" WHERE \"%3\" = '%4'")
                                      .arg(userView, table, ownerColumn, owner)
                                      .toUtf8();
        sqlite3_exec(m_db, create.constData(), nullptr, nullptr, nullptr); // a clash only leaves the view out
    }
}

// Every table and view of the temporary schema and the owners, in the order SQLite
// searches them for an unqualified name. A view that no longer compiles is left out.
void SqliteConnection::readColumnCatalog(ColumnCatalog &catalog) const
{
    QStringList schemas{QStringLiteral("temp")};
    {
        sqlite3_stmt *list = nullptr;
        if (sqlite3_prepare_v2(m_db, "PRAGMA database_list", -1, &list, nullptr) != SQLITE_OK)
            return;
        while (sqlite3_step(list) == SQLITE_ROW) {
            const QString name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(list, 1)));
            if (name != QLatin1String("main") && name != QLatin1String("temp"))
                schemas.append(name);
        }
        sqlite3_finalize(list);
    }
    sqlite3_stmt *columns = nullptr;
    if (sqlite3_prepare_v2(m_db, "SELECT name, type FROM pragma_table_info(?1, ?2)", -1, &columns, nullptr) != SQLITE_OK)
        return;
    for (const QString &schema : std::as_const(schemas)) {
        QString quoted = schema;
        quoted.replace(u'"', QStringLiteral("\"\""));
        const QByteArray listSql =
            QStringLiteral("SELECT name FROM \"%1\".sqlite_master WHERE type IN ('table', 'view')").arg(quoted).toUtf8();
        sqlite3_stmt *objects = nullptr;
        if (sqlite3_prepare_v2(m_db, listSql.constData(), -1, &objects, nullptr) != SQLITE_OK)
            continue;
        const QByteArray schemaUtf8 = schema.toUtf8();
        while (sqlite3_step(objects) == SQLITE_ROW) {
            const auto *object = reinterpret_cast<const char *>(sqlite3_column_text(objects, 0));
            const QString table = QString::fromUtf8(object);
            sqlite3_bind_text(columns, 1, object, -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(columns, 2, schemaUtf8.constData(), int(schemaUtf8.size()), SQLITE_TRANSIENT);
            while (sqlite3_step(columns) == SQLITE_ROW) {
                const auto *type = reinterpret_cast<const char *>(sqlite3_column_text(columns, 1));
                catalog.addColumn(schema, table,
                                    QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(columns, 0))),
                                    type ? QString::fromUtf8(type) : QString());
            }
            sqlite3_reset(columns);
        }
        sqlite3_finalize(objects);
    }
    sqlite3_finalize(columns);
}

QStringList SqliteConnection::resultColumns(const QString &query) const
{
    QStringList names;
    try {
        const RewrittenSql rewritten = rewriteForSqlite(query, m_owner, &m_catalog);
        const QByteArray utf8 = rewritten.text.toUtf8();
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &statement, nullptr) == SQLITE_OK && statement)
            for (int i = 0; i < sqlite3_column_count(statement); ++i)
                names.append(QString::fromUtf8(sqlite3_column_name(statement, i)));
        sqlite3_finalize(statement);
        for (const QString &helper : rewritten.helperColumns)
            names.removeAll(helper);
    } catch (const DatabaseError &) {
        names.clear(); // a query the dialect refuses has no columns to tell
    }
    return names;
}

bool SqliteConnection::isAttached(const QString &owner) const
{
    sqlite3_stmt *list = nullptr;
    bool found = false;
    if (sqlite3_prepare_v2(m_db, "PRAGMA database_list", -1, &list, nullptr) != SQLITE_OK)
        return false;
    while (sqlite3_step(list) == SQLITE_ROW)
        found = found
            || QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(list, 1))).compare(owner, Qt::CaseInsensitive) == 0;
    sqlite3_finalize(list);
    return found;
}

std::unique_ptr<Statement> SqliteConnection::prepare(const QString &sql)
{
    if (std::unique_ptr<Statement> command = prepareCommand(*this, sql))
        return command;
    return std::make_unique<SqliteStatement>(*this, sql);
}

// The session's own views (V$ views, session parameters): computed when read.
void SqliteConnection::createSessionViews()
{
    registerDynamicViews(m_db, sessionViews(m_db, m_state));
}

void SqliteConnection::interrupt()
{
    // sqlite3_interrupt alone is dropped when no statement is running yet; the flag
    // reaches a step that starts later, through the progress handler.
    m_breakPending = true;
    sqlite3_interrupt(m_db);
}

bool SqliteConnection::inTransaction()
{
    return !sqlite3_get_autocommit(m_db);
}

void SqliteConnection::commit()
{
    if (inTransaction())
        run("COMMIT");
}

void SqliteConnection::rollback()
{
    if (inTransaction())
        run("ROLLBACK");
}

// SQLite's SAVEPOINT outside a transaction begins one that its RELEASE commits; begun
// first, the savepoint stays within the transaction as on Oracle.
void SqliteConnection::setSavepoint(const QString &name)
{
    if (!inTransaction())
        run("BEGIN");
    run(QStringLiteral("SAVEPOINT \"%1\"").arg(name).toUtf8().constData());
}

// SQLite keeps a savepoint that was rolled back to; it ends here as on Oracle.
void SqliteConnection::rollbackToSavepoint(const QString &name)
{
    run(QStringLiteral("ROLLBACK TO SAVEPOINT \"%1\"").arg(name).toUtf8().constData());
    releaseSavepoint(name);
}

void SqliteConnection::releaseSavepoint(const QString &name)
{
    run(QStringLiteral("RELEASE SAVEPOINT \"%1\"").arg(name).toUtf8().constData());
}

// The embedded database has no trace or optimizer modes; the options are accepted.
void SqliteConnection::setSqlTrace(bool on)
{
    Q_UNUSED(on);
}

void SqliteConnection::setOptimizerGoal(int goal)
{
    Q_UNUSED(goal);
}

} // namespace vdb::sqlite
