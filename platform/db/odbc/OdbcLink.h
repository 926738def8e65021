#pragma once
#include "db/Types.h"

#include <QString>

#include <sql.h>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

// The state one ODBC connection shares with its statements: the environment and
// connection handles, the statement handles it has handed out, and the statement that
// is running now, which interrupt() cancels from another thread.
//
// Statements hold the link through a shared pointer, so a statement that outlives its
// connection fails cleanly ("not connected") rather than touching a freed handle: closing
// the link frees every statement handle first.
namespace vdb::odbc {

// One statement handle as the link knows it. `handle` becomes SQL_NULL_HSTMT when the
// link closes.
struct StatementSlot {
    SQLHSTMT handle = SQL_NULL_HSTMT;
    // Set by interrupt(): a statement broken between two fetches stops at the next one
    // (cancelling an idle handle has no effect in ODBC 3).
    std::atomic<bool> breakRequested{false};
    // Inside SQLExecute or SQLFetch, the only calls SQLCancel is sent to (guarded by the
    // link's mutex). The driver manager is not safe against a cancel that meets its own
    // bookkeeping of a call that has returned, so a handle out of the driver is never
    // cancelled: the flags above stop it instead.
    bool inDriver = false;
};

class OdbcLink {
public:
    OdbcLink();
    ~OdbcLink();
    OdbcLink(const OdbcLink &) = delete;
    OdbcLink &operator=(const OdbcLink &) = delete;

    // Connects with the connection string; `secret`, the password attribute the program
    // wrote into it, is masked in any message. Raises DatabaseError with the driver's
    // diagnostics.
    void connect(const QString &connectionString, const QString &secret);
    // Rolls back what is uncommitted, frees every statement handle and disconnects.
    void close();
    bool isOpen() const { return m_dbc != SQL_NULL_HDBC; }
    SQLHDBC connectionHandle() const { return m_dbc; }

    std::shared_ptr<StatementSlot> allocateStatement();
    // Runs a query of the backend's own and returns its first value as text (empty for
    // NULL or no row); raises DatabaseError.
    QString queryValue(const QString &sql);
    void freeStatement(const std::shared_ptr<StatementSlot> &slot);

    // The statement inside execute() or with an open cursor; cancelRunning() breaks it.
    void clearRunning(const StatementSlot *slot);
    // Brackets a driver call that a break may cancel: enterDriver registers the slot as
    // running too; leaveDriver returns only when no cancel is being sent to it.
    void enterDriver(const std::shared_ptr<StatementSlot> &slot);
    void leaveDriver(StatementSlot *slot);
    void cancelRunning();
    // A break stays pending until the session's statement is over, for the statement
    // that registers itself as running only after the break came (SQLCancel on a handle
    // not yet executing does nothing).
    bool breakPending() const { return m_breakPending.load(); }
    void clearBreak() { m_breakPending = false; }
    // True when a break was asked for the statement or is pending on the connection: a
    // call of it that failed then failed because of the break.
    bool wasBroken(const StatementSlot *slot) const { return slot->breakRequested || m_breakPending; }
    // What a statement broken off by cancelRunning() raises.
    static DatabaseError breakError();

    // What the database is: Oracle gets session options; names are left as it reports them.
    bool isOracle() const { return m_oracle; }
    // SQLite can tell the row id of the row an INSERT made.
    bool isSqlite() const { return m_sqlite; }
    // False when the driver refused manual commit: every statement then commits itself.
    bool manualCommit() const { return m_manualCommit; }

    // Commits or rolls back (SQL_COMMIT, SQL_ROLLBACK); raises DatabaseError when refused.
    void endTransaction(SQLSMALLINT completion);

    // Open-transaction bookkeeping (the session lock serialises these).
    bool inTransaction() const { return m_inTransaction; }
    void setInTransaction(bool on) { m_inTransaction = on && m_manualCommit; }

private:
    void freeHandles();

    SQLHENV m_env = SQL_NULL_HENV;
    SQLHDBC m_dbc = SQL_NULL_HDBC;
    bool m_connected = false;
    bool m_oracle = false;
    bool m_sqlite = false;
    bool m_manualCommit = true;
    bool m_inTransaction = false;

    std::mutex m_mutex; // guards m_statements and m_running against interrupt()
    std::vector<std::shared_ptr<StatementSlot>> m_statements;
    std::shared_ptr<StatementSlot> m_running;
    std::atomic<bool> m_breakPending{false};
};

} // namespace vdb::odbc
