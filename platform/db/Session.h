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

namespace vdb {

// One database session: its logon values, its connection, and the lock that serialises
// every call on it ("thread-safe mode"), so a worker thread and the window can share it.
// Breaking a running statement does not take that lock.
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
    // and its logon values) as it was. Not connected: as setLogon and connect.
    void connectAs(const LogonValues &logon);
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
    // True while a statement of this session runs (inside execute or fetch).
    bool isExecuting() const;

    bool inTransaction();
    void commit();
    void rollback();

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

    // For the data-set layer: the lock, the connection (null when not connected), and
    // the marks around a running statement that breakExecution relies on.
    QRecursiveMutex &mutex() const { return m_mutex; }
    Connection *connection() const { return m_connection.get(); }
    void beginExecution();
    void endExecution();

    // Replaces how connections are opened (tests: a failing or slow backend).
    void setConnectionFactory(ConnectionFactory factory);

    // Called under the session lock just before the connection goes away, so that data
    // sets can free the statements they still hold on it.
    void addDisconnectHook(const QObject *owner, std::function<void()> hook);
    void removeDisconnectHook(const QObject *owner);

signals:
    void connected();
    void disconnected();

private:
    std::unique_ptr<Connection> openNewConnection(const LogonValues &values) const;
    void adopt(std::unique_ptr<Connection> connection);

    mutable QRecursiveMutex m_mutex;
    mutable QMutex m_logonMutex;
    // Held while breakExecution calls into the connection, so disconnect cannot free it then.
    QMutex m_interruptMutex;
    std::atomic<bool> m_isConnected{false};
    QString m_backendName;
    QList<QPair<const QObject *, std::function<void()>>> m_disconnectHooks;
    LogonValues m_logon;
    std::unique_ptr<Connection> m_connection;
    std::atomic<Connection *> m_interruptTarget{nullptr};
    std::atomic<int> m_executing{0};
    ConnectionFactory m_factory;
    // Read without the lock, so the window never waits on a running statement for them.
    std::atomic<bool> m_threadSafe{false};
    std::atomic<bool> m_sqlTrace{false};
    std::atomic<int> m_optimizerGoal{-1}; // -1: never set, leave the database's default
};

// Holds the session lock for a scope.
class SessionLock {
public:
    explicit SessionLock(const Session &session) : m_mutex(session.mutex()) { m_mutex.lock(); }
    ~SessionLock() { m_mutex.unlock(); }
    SessionLock(const SessionLock &) = delete;
    SessionLock &operator=(const SessionLock &) = delete;

private:
    QRecursiveMutex &m_mutex;
};

} // namespace vdb
