/*
 * Wraps one SQLite connection and its prepared statements so that each failing call raises
 * BuildError with SQLite's message, plus up to 200 characters of the SQL for statements.
 * SqliteDatabase's helpers (scalar, attach) are built on SqliteStatement, which keeps a reference
 * to its database to read lastError. A statement is bound by position, stepped and reset, so one
 * prepared statement can run many times. Every statement must be destroyed before its database is
 * closed.
 */
#include "SqliteDatabase.h"

#include "db/sqlite/OracleFunctions.h"
#include "db/sqlite/SessionState.h"

#include <sqlite3.h>

namespace demo {

SqliteDatabase::SqliteDatabase(const QString &path)
{
    // sqlite3_open_v2 can return a handle even when opening fails, so it is closed before
    // throwing; a null handle means SQLite could not allocate one.
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &m_db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        const QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("out of memory");
        sqlite3_close(m_db);
        m_db = nullptr;
        throw BuildError(QStringLiteral("%1: cannot open: %2").arg(path, message));
    }
    sqlite3_extended_result_codes(m_db, 1);
    // Views may call the Oracle functions the demo backend provides (the striped views
    // read USERENV('CLIENT_INFO')); describing them needs the functions to exist.
    auto session = std::make_shared<vdb::sqlite::SessionState>();
    session->user = QStringLiteral("SYS");
    vdb::sqlite::registerOracleFunctions(m_db, session);
}

SqliteDatabase::~SqliteDatabase()
{
    sqlite3_close(m_db);
}

int SqliteDatabase::changes() const
{
    return sqlite3_changes(m_db);
}

QString SqliteDatabase::lastError() const
{
    return QString::fromUtf8(sqlite3_errmsg(m_db));
}

void SqliteDatabase::execute(const QString &sql)
{
    char *error = nullptr;
    // sqlite3_exec runs each statement of the text in turn; the error text it allocates must be
    // released with sqlite3_free.
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : "unknown error");
        sqlite3_free(error);
        throw BuildError(QStringLiteral("%1 (in: %2)").arg(message, sql.left(200)));
    }
}

QVariant SqliteDatabase::scalar(const QString &sql, const QVariantList &values)
{
    SqliteStatement statement(*this, sql);
    statement.bindAll(values);
    return statement.step() ? statement.value(0) : QVariant();
}

void SqliteDatabase::attach(const QString &path, const QString &schema)
{
    // A schema name cannot be a bound parameter, so it goes into the text in double quotes; the
    // path is bound.
    SqliteStatement statement(*this, QStringLiteral("ATTACH DATABASE ? AS \"%1\"").arg(schema));
    statement.run({path});
}

SqliteStatement::SqliteStatement(SqliteDatabase &db, const QString &sql) : m_db(db), m_sql(sql)
{
    // A length of -1 reads up to the terminating NUL. Throwing here means the destructor never
    // runs for a statement that failed to prepare.
    if (sqlite3_prepare_v2(db.handle(), sql.toUtf8().constData(), -1, &m_stmt, nullptr) != SQLITE_OK)
        throw BuildError(QStringLiteral("%1 (in: %2)").arg(db.lastError(), sql.left(200)));
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_stmt);
}

void SqliteStatement::bind(int index, const QVariant &value)
{
    int rc = SQLITE_OK;
    if (!value.isValid() || value.isNull()) {
        rc = sqlite3_bind_null(m_stmt, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Bool:
            rc = sqlite3_bind_int64(m_stmt, index, value.toLongLong());
            break;
        case QMetaType::Double:
            rc = sqlite3_bind_double(m_stmt, index, value.toDouble());
            break;
        default: {
            const QByteArray utf8 = value.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, since utf8 is destroyed with this
            // block; strings, dates and other types bind as their toString text.
            rc = sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        }
        }
    }
    if (rc != SQLITE_OK)
        throw BuildError(QStringLiteral("cannot bind value %1: %2").arg(index).arg(m_db.lastError()));
}

void SqliteStatement::bindAll(const QVariantList &values)
{
    // Parameters are numbered from 1, so value i binds parameter i + 1.
    for (int i = 0; i < values.size(); ++i)
        bind(i + 1, values.at(i));
}

bool SqliteStatement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throw BuildError(QStringLiteral("%1 (in: %2)").arg(m_db.lastError(), m_sql.left(200)));
}

void SqliteStatement::run(const QVariantList &values)
{
    bindAll(values);
    while (step()) {
    }
    // Resetting and clearing bindings lets the statement run again with a new value list; a
    // parameter the next list omits binds NULL, not the previous value.
    reset();
}

void SqliteStatement::reset()
{
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

int SqliteStatement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

bool SqliteStatement::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

qint64 SqliteStatement::integer(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

double SqliteStatement::real(int column) const
{
    return sqlite3_column_double(m_stmt, column);
}

QString SqliteStatement::text(int column) const
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    // sqlite3_column_text returns null for a NULL value; the byte count is read after it, so it
    // measures that UTF-8 text.
    return text ? QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, column)) : QString();
}

QVariant SqliteStatement::value(int column) const
{
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return integer(column);
    case SQLITE_FLOAT:
        return real(column);
    default:
        return text(column);
    }
}

} // namespace demo
