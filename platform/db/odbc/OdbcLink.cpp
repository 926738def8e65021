#include "db/odbc/OdbcLink.h"

#include "db/odbc/OdbcDiagnostics.h"
#include "db/odbc/OdbcText.h"

#include <QLibrary>
#include <sqlext.h>
#include <algorithm>
#include <chrono>
#include <thread>

namespace vdb::odbc {

namespace {

// How long a break keeps cancelling a statement that does not end.
constexpr auto cancelRepeatLimit = std::chrono::milliseconds(100);
constexpr auto cancelRepeatInterval = std::chrono::milliseconds(5);

QString dbmsName(SQLHDBC dbc)
{
    SQLWCHAR name[128] = {};
    SQLSMALLINT bytes = 0;
    if (!SQL_SUCCEEDED(SQLGetInfoW(dbc, SQL_DBMS_NAME, name, SQLSMALLINT(sizeof(name)), &bytes)))
        return {};
    return fromWide(name, qMin<qsizetype>(wideLength(bytes), std::size(name) - 1));
}

// Drivers that read their data source settings load the driver manager's installer
// library for it and unload it after the logon, dropping the settings it cached: a leak
// on every logon by data source name. Holding the library loaded keeps that cache alive.
void keepInstallerLibraryLoaded()
{
#if defined(Q_OS_UNIX)
    static const bool loaded = [] {
        static QLibrary library(QStringLiteral("odbcinst"), 2);
        return library.load(); // a missing library only means the leak stays possible
    }();
    Q_UNUSED(loaded);
#endif
}

} // namespace

OdbcLink::OdbcLink() = default;

OdbcLink::~OdbcLink()
{
    close();
}

void OdbcLink::connect(const QString &connectionString, const QString &secret)
{
    keepInstallerLibraryLoaded();
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_env))) {
        m_env = SQL_NULL_HENV;
        throw DatabaseError(QStringLiteral("The ODBC driver manager could not be initialised."));
    }
    SQLSetEnvAttr(m_env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, m_env, &m_dbc))) {
        const DatabaseError error =
            diagnosticError(SQL_HANDLE_ENV, m_env, QStringLiteral("No ODBC connection handle available."));
        freeHandles();
        throw error;
    }
    const SQLRETURN rc = SQLDriverConnectW(m_dbc, nullptr, wideText(connectionString), SQL_NTS,
                                           nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc)) {
        const DatabaseError error = diagnosticError(SQL_HANDLE_DBC, m_dbc, QStringLiteral("The logon was refused."), secret);
        freeHandles();
        throw error;
    }
    m_connected = true;
    // The programs commit explicitly, as on Oracle. A driver without transactions keeps
    // committing every statement itself; there is nothing to commit or roll back then.
    m_manualCommit = SQL_SUCCEEDED(
        SQLSetConnectAttr(m_dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0));
    const QString dbms = dbmsName(m_dbc);
    m_oracle = dbms.contains(QLatin1String("Oracle"), Qt::CaseInsensitive);
    m_sqlite = dbms.contains(QLatin1String("SQLite"), Qt::CaseInsensitive);
}

void OdbcLink::close()
{
    {
        std::lock_guard lock(m_mutex);
        m_running.reset();
        for (const auto &slot : m_statements) {
            SQLFreeHandle(SQL_HANDLE_STMT, slot->handle);
            slot->handle = SQL_NULL_HSTMT;
        }
        m_statements.clear();
    }
    if (m_connected) {
        // Work the programs did not commit is discarded, as when the session ends.
        if (m_manualCommit)
            SQLEndTran(SQL_HANDLE_DBC, m_dbc, SQL_ROLLBACK);
        SQLDisconnect(m_dbc);
        m_connected = false;
    }
    m_inTransaction = false;
    freeHandles();
}

void OdbcLink::freeHandles()
{
    if (m_dbc != SQL_NULL_HDBC)
        SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
    if (m_env != SQL_NULL_HENV)
        SQLFreeHandle(SQL_HANDLE_ENV, m_env);
    m_dbc = SQL_NULL_HDBC;
    m_env = SQL_NULL_HENV;
}

void OdbcLink::endTransaction(SQLSMALLINT completion)
{
    if (!isOpen())
        throw DatabaseError(QStringLiteral("Not connected to a database."));
    if (m_manualCommit)
        check(SQLEndTran(SQL_HANDLE_DBC, m_dbc, completion), SQL_HANDLE_DBC, m_dbc,
              completion == SQL_COMMIT ? QStringLiteral("commit") : QStringLiteral("rollback"));
    m_inTransaction = false;
}

std::shared_ptr<StatementSlot> OdbcLink::allocateStatement()
{
    if (!isOpen())
        throw DatabaseError(QStringLiteral("Not connected to a database."));
    SQLHSTMT handle = SQL_NULL_HSTMT;
    check(SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &handle), SQL_HANDLE_DBC, m_dbc,
          QStringLiteral("allocating a statement"));
    auto slot = std::make_shared<StatementSlot>();
    slot->handle = handle;
    std::lock_guard lock(m_mutex);
    m_statements.push_back(slot);
    return slot;
}

QString OdbcLink::queryValue(const QString &sql)
{
    const auto slot = allocateStatement();
    const SQLHSTMT h = slot->handle;
    QString value;
    SQLRETURN rc = SQLExecDirectW(h, wideText(sql), SQLINTEGER(sql.size()));
    if (SQL_SUCCEEDED(rc))
        rc = SQLFetch(h);
    if (SQL_SUCCEEDED(rc)) {
        SQLWCHAR text[256];
        SQLLEN bytes = 0;
        rc = SQLGetData(h, 1, SQL_C_WCHAR, text, sizeof(text), &bytes);
        if (SQL_SUCCEEDED(rc) && bytes > 0)
            value = fromWide(text, qMin<qsizetype>(wideLength(bytes), std::size(text) - 1));
    }
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) {
        const DatabaseError error = diagnosticError(SQL_HANDLE_STMT, h, QStringLiteral("The query failed: %1").arg(sql));
        freeStatement(slot);
        throw error;
    }
    freeStatement(slot);
    return value;
}

void OdbcLink::freeStatement(const std::shared_ptr<StatementSlot> &slot)
{
    std::lock_guard lock(m_mutex);
    if (m_running == slot)
        m_running.reset();
    std::erase(m_statements, slot);
    if (slot->handle != SQL_NULL_HSTMT)
        SQLFreeHandle(SQL_HANDLE_STMT, slot->handle);
    slot->handle = SQL_NULL_HSTMT;
}

void OdbcLink::clearRunning(const StatementSlot *slot)
{
    std::lock_guard lock(m_mutex);
    if (m_running.get() == slot)
        m_running.reset();
}

void OdbcLink::enterDriver(const std::shared_ptr<StatementSlot> &slot)
{
    std::lock_guard lock(m_mutex);
    m_running = slot;
    slot->inDriver = true;
}

void OdbcLink::leaveDriver(StatementSlot *slot)
{
    std::lock_guard lock(m_mutex);
    slot->inDriver = false;
}

void OdbcLink::cancelRunning()
{
    // A statement enters the driver and then looks at the pending break; a cancel that
    // lands after that look but before the driver starts is dropped. So the cancel is
    // repeated, briefly, while the same statement stays inside the same driver call.
    // Outside a driver call the flags are enough: the statement looks at them before its
    // next call. The session does not end the execution meanwhile (it waits for the
    // break), so the pending flag stays set for the whole loop.
    const auto limit = std::chrono::steady_clock::now() + cancelRepeatLimit;
    const StatementSlot *cancelled = nullptr;
    m_breakPending = true;
    for (;;) {
        {
            // The lock keeps the handle alive while SQLCancel uses it; the running thread
            // never holds it during a driver call, so this does not wait for the statement.
            std::lock_guard lock(m_mutex);
            if (!m_running || m_running->handle == SQL_NULL_HSTMT)
                return;
            if (cancelled && m_running.get() != cancelled)
                return; // the broken statement ended
            m_running->breakRequested = true;
            if (!m_running->inDriver)
                return; // it sees the flags before its next driver call
            cancelled = m_running.get();
            SQLCancel(m_running->handle);
        }
        if (std::chrono::steady_clock::now() > limit || !m_breakPending)
            return;
        std::this_thread::sleep_for(cancelRepeatInterval);
    }
}

DatabaseError OdbcLink::breakError()
{
    return DatabaseError(QStringLiteral("Operation canceled: the statement was interrupted."));
}

} // namespace vdb::odbc
