#pragma once
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <QVariantMap>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

// The figures the V$ views of the demo database show: the sessions of this process, the
// statements they have run (the shared SQL area) and each session's statistics, counted
// by the layer (calls, executions, parses, rows) and by the engine (sorts, full-scan
// steps, page cache hits and misses, memory). Sessions and statements of this process
// only: the demo database has no server that would know of others.
namespace vdb::sqlite {

struct SessionState;

// One statistic as V$STATNAME lists it.
struct StatisticName {
    int number;
    const char *name;
    int statisticClass; // 1 user, 8 cache, 64 SQL, as Oracle classes them
};
const QList<StatisticName> &statisticNames();

// The figures of one session, kept in its state.
struct SessionCounters {
    qint64 values[16] = {}; // by statistic number
    QString sqlAddress;     // the statement running or last run
    qint64 sqlHash = 0;
    QString previousAddress;
    qint64 previousHash = 0;
    bool active = false;
};

// A statement of the shared SQL area.
struct SqlAreaEntry {
    QString text;
    QString address;
    qint64 hash = 0;
    int commandType = 0;
    QString parsingUser;
    QDateTime firstLoad;
    qint64 executions = 0;
    qint64 parseCalls = 0;
    qint64 rowsProcessed = 0;
    qint64 sorts = 0;
    qint64 diskReads = 0;
    qint64 bufferGets = 0;
    qint64 elapsedMicroseconds = 0;
    int usersExecuting = 0;
};

// The process-wide registry of sessions and statements. Every figure is read and
// written under its lock: sessions run in different threads.
class SessionRegistry {
public:
    static SessionRegistry &instance();

    void add(const std::shared_ptr<SessionState> &state);
    void remove(const SessionState *state);

    // Copies, for the views.
    QList<std::shared_ptr<SessionState>> sessions() const;
    QList<SqlAreaEntry> sqlArea() const;
    SessionCounters counters(const SessionState &state) const;
    QString clientInfo(const SessionState &state) const;
    void setClientInfo(SessionState &state, const QString &clientInfo);

    // A statement was parsed; returns its entry's key.
    int parsed(SessionState &state, const QString &text);
    void executed(SessionState &state, int entry);
    void fetched(SessionState &state, int entry);
    // The statement is over: the engine's figures since execute, and rows changed.
    void finished(SessionState &state, int entry, const QVariantMap &engineFigures, qint64 rowsChanged,
                  qint64 elapsedMicroseconds);

private:
    mutable QMutex m_mutex;
    QList<std::weak_ptr<SessionState>> m_sessions;
    QList<SqlAreaEntry> m_area;
    QHash<QString, int> m_entryOfText;
    int m_lastSid = 0;
};

// The figures one statement reports, from prepare to its end.
class StatementFigures {
public:
    StatementFigures() = default;
    StatementFigures(const std::shared_ptr<SessionState> &state, sqlite3 *db, const QString &text);
    ~StatementFigures() { finish(); }
    StatementFigures(const StatementFigures &) = delete;
    StatementFigures &operator=(const StatementFigures &) = delete;
    StatementFigures &operator=(StatementFigures &&other) noexcept;

    void executed(sqlite3_stmt *stmt);
    void fetched();
    void finish(qint64 rowsChanged = 0);

private:
    std::shared_ptr<SessionState> m_state;
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
    int m_entry = -1;
    bool m_running = false;
    qint64 m_startedMicroseconds = 0;
};

} // namespace vdb::sqlite
