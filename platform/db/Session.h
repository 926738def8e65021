#pragma once
#include "db/Backend.h"
#include "db/Types.h"

#include <QMutex>
#include <QList>
#include <QObject>
#include <QPair>
#include <QRecursiveMutex>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace vdb {

// One connection of a session and the lock that serialises the calls on it. A session
// keeps one line at a time. A line whose statement a break cannot end is abandoned: the
// session goes on with a new line, and the old one lives on with whoever still holds it
// (the worker inside the driver call, the data sets whose results came from it), so that
// nothing is freed under them; the last holder frees its statements and its connection.
class SessionLine {
public:
    SessionLine() = default;
    ~SessionLine();
    SessionLine(const SessionLine &) = delete;
    SessionLine &operator=(const SessionLine &) = delete;

    // The lock of every call on the connection.
    QRecursiveMutex mutex;
    // Under the lock: the connection (null when not connected), and why a line that took
    // over from an abandoned one has none ("The connection to the database was lost: ...").
    std::unique_ptr<Connection> connection;
    QString lostMessage;
    // Under the lock: frees the connection (a break then reaches nothing).
    void closeConnection();

    // Set once from any thread, read without the lock: nothing more is asked of the
    // connection, and the statements still held on it are kept by the line (keep()).
    void abandon() { m_abandoned = true; }
    bool isAbandoned() const { return m_abandoned; }
    // A statement of an abandoned line, let go without a call into the driver (whose own
    // lock the stuck call may hold): freed with the line.
    void keep(std::unique_ptr<Statement> statement);

    // The statements open on the connection, freed by their owners before it closes
    // (releaseStatements, under the lock). The register has a lock of its own, so a
    // statement changes hands without waiting for a running call.
    void addStatementOwner(const void *owner, std::function<void()> release);
    void removeStatementOwner(const void *owner);
    void releaseStatements();

    // The marks around a running statement, and its break (without the lock).
    void beginExecution();
    void endExecution();
    void interrupt();
    bool isExecuting() const { return m_executing.load() > 0; }

private:
    std::atomic<bool> m_abandoned{false};
    // Held while interrupt calls into the connection, so it cannot be freed then.
    QMutex m_interruptMutex;
    std::atomic<Connection *> m_interruptTarget{nullptr};
    std::atomic<int> m_executing{0};
    QMutex m_keptMutex;
    std::vector<std::unique_ptr<Statement>> m_kept;
    QMutex m_ownersMutex;
    QList<QPair<const void *, std::function<void()>>> m_statementOwners;
};

// One database session: its logon values, its connection, and the lock that serialises
// every call on it ("thread-safe mode"), so a worker thread and the window can share it.
// Breaking a running statement does not take that lock. The lock and the connection are
// the session's current line (SessionLine).
class Session : public QObject {
    Q_OBJECT
public:
    explicit Session(QObject *parent = nullptr);
    ~Session() override;

    void setLogon(const LogonValues &logon);
    void setUsername(const QString &username);
    void setPassword(const QString &password);
    void setDatabase(const QString &database);
    LogonValues logon() const;
    QString username() const;
    QString password() const;
    QString database() const;

    // Opens the connection with the logon values; raises DatabaseError when refused.
    void connect();
    // Logs on with these values. While connected, the new connection is opened before
    // the old one goes: a refused logon raises and leaves the session (its connection
    // and its logon values) as it was; a statement running on the old connection is
    // broken off only once the new one is open. Not connected: as setLogon and connect.
    void connectAs(const LogonValues &logon);
    // Ends the connection. The work still open is rolled back, or committed when the
    // session has no rollback on disconnect; a refused commit raises DatabaseError and
    // leaves the session connected with its work open.
    void disconnect();
    // Disconnects and connects again with the stored logon values.
    void reconnect();
    bool isConnected() const;

    // Thread-safe mode: every call takes the session lock. The lock is always there;
    // the flag records that the session is shared with a worker thread.
    void setThreadSafe(bool on);
    bool isThreadSafe() const;

    // Breaks the statement running on this session, from any thread, without the lock.
    void breakExecution();
    // Gives up the line whose statement a break could not end, with its connection: the
    // call inside it is left to finish on its own. The session stays logged on with no
    // connection; the next statement fails with `message`, and reconnect() (or
    // disconnect() and connect()) opens a fresh connection. Never waits.
    void abandonLine(const std::shared_ptr<SessionLine> &line, const QString &message);
    // The message of a lost connection whose server stopped answering.
    static QString unansweredMessage();
    // True while a statement of this session runs (inside execute or fetch).
    bool isExecuting() const;

    bool inTransaction();
    void commit();
    void rollback();

    // "No rollback on disconnect" (off: the default rolls back): a normal disconnect, a
    // reconnect and the end of the session commit the open work, as a normal logoff
    // from the database does.
    void setRollbackOnDisconnect(bool on);
    bool rollbackOnDisconnect() const;
    // The transaction isolation level of every new connection, where the backend has
    // one (the embedded database is always serializable).
    void setIsolationLevel(IsolationLevel level);
    IsolationLevel isolationLevel() const;

    // Session options, applied at once when connected and again at every connect.
    void setSqlTrace(bool on);
    bool sqlTrace() const;
    // 0 rule, 1 all rows, 2 first rows, 3 choose.
    void setOptimizerGoal(int goal);
    int optimizerGoal() const;

    // Runs one statement that returns no rows, with named variables (matched without
    // regard to case); returns the rows affected.
    qint64 execute(const QString &sql, const QVariantMap &variables = {});

    // The backend's name ("SQLite", "ODBC"), empty when not connected.
    QString backendName() const;

    // For the data-set layer: the current line, its lock, its connection (null when not
    // connected), and the marks around a running statement that breakExecution relies on.
    std::shared_ptr<SessionLine> line() const;
    QRecursiveMutex &mutex() const { return line()->mutex; }
    Connection *connection() const { return line()->connection.get(); }
    void beginExecution();
    void endExecution();

    // Replaces how connections are opened (tests: a failing or slow backend).
    void setConnectionFactory(ConnectionFactory factory);

signals:
    void connected();
    void disconnected();

private:
    std::unique_ptr<Connection> openNewConnection(const LogonValues &values) const;
    void adopt(SessionLine &line, std::unique_ptr<Connection> connection);
    // Commits the open work when the session has no rollback on disconnect (lock held).
    void endOpenWork(SessionLine &line);
    // Frees the line's statements and its connection (lock held).
    void closeLine(SessionLine &line);

    mutable QMutex m_logonMutex;
    // Guards the pointer to the current line (never held while waiting for its lock).
    mutable QMutex m_lineGuard;
    std::shared_ptr<SessionLine> m_line = std::make_shared<SessionLine>();
    std::atomic<bool> m_isConnected{false};
    QString m_backendName;
    LogonValues m_logon;
    ConnectionFactory m_factory;
    // Read without the lock, so the window never waits on a running statement for them.
    std::atomic<bool> m_threadSafe{false};
    std::atomic<bool> m_sqlTrace{false};
    std::atomic<bool> m_rollbackOnDisconnect{true};
    std::atomic<IsolationLevel> m_isolationLevel{IsolationLevel::Default};
    std::atomic<int> m_optimizerGoal{-1}; // -1: never set, leave the database's default
};

// Holds the lock of a line (by default the session's current one) for a scope, and the
// line with it.
class SessionLock {
public:
    explicit SessionLock(const Session &session) : SessionLock(session.line()) {}
    explicit SessionLock(std::shared_ptr<SessionLine> line) : m_line(std::move(line)) { m_line->mutex.lock(); }
    ~SessionLock() { m_line->mutex.unlock(); }
    SessionLock(const SessionLock &) = delete;
    SessionLock &operator=(const SessionLock &) = delete;

    SessionLine &line() const { return *m_line; }
    const std::shared_ptr<SessionLine> &sharedLine() const { return m_line; }

private:
    std::shared_ptr<SessionLine> m_line;
};

} // namespace vdb
