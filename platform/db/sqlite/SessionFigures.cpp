/*
 * Keeps the process-wide shared statement area and each session's statistics behind one mutex, fed
 * by the life of each statement. A StatementFigures object reports its text as parsed when built,
 * then each execute, every row fetched while running, and a finish that reads SQLite's
 * per-statement and per-connection counters and the elapsed time. The registry turns those calls
 * into area entries, keyed by exact text and only appended to, and into counters indexed by
 * statistic number. A new execute, a move assignment or destruction first finishes a pending run.
 */
#include "db/sqlite/SessionFigures.h"

#include "db/SqlLexer.h"
#include "db/sqlite/SessionState.h"

#include <QElapsedTimer>
#include <sqlite3.h>

namespace vdb::sqlite {

namespace {

// Each enumerator's position is its statistic number: it indexes SessionCounters::values and is
// the number statisticNames lists, so it must stay below the array's 16 slots.
enum Statistic {
    UserCalls,
    SessionLogicalReads,
    DbTime,
    SessionMemory,
    ConsistentGets,
    PhysicalReads,
    ExecuteCount,
    ParseCount,
    Sorts,
    TableScanRows,
    RowsFetched,
};

qint64 nowMicroseconds()
{
    // Started on first use, so values only mean something as differences; the function-local
    // static is initialized once even across threads.
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.nsecsElapsed() / 1000;
}

// A 32-bit hash of the text (FNV-1a), stable from run to run as Oracle's hash values are.
qint64 hashOf(const QString &text)
{
    quint32 hash = 2166136261u;
    for (const char c : text.toUtf8()) {
        // The byte goes through quint8 so bytes of 0x80 and above, negative where char is signed,
        // are not sign-extended into the hash.
        hash ^= quint8(c);
        hash *= 16777619u;
    }
    return hash;
}

// Oracle's command type of a statement, by its first word.
int commandTypeOf(const QString &text)
{
    const QList<SqlToken> tokens = tokenizeSql(text);
    // Text with no tokens yields 0, as does any unlisted first word.
    if (tokens.isEmpty())
        return 0;
    const QString first = tokens[0].text(text).toString().toUpper();
    const QString second = tokens.size() > 1 ? tokens[1].text(text).toString().toUpper() : QString();
    static const QHash<QString, int> types = {
        {QStringLiteral("SELECT"), 3},  {QStringLiteral("WITH"), 3},    {QStringLiteral("INSERT"), 2},
        {QStringLiteral("UPDATE"), 6},  {QStringLiteral("DELETE"), 7},  {QStringLiteral("BEGIN"), 47},
        {QStringLiteral("DECLARE"), 47}, {QStringLiteral("COMMIT"), 44}, {QStringLiteral("ROLLBACK"), 45},
        {QStringLiteral("EXPLAIN"), 50}, {QStringLiteral("DROP"), 12},  {QStringLiteral("CREATE"), 1},
    };
    // Checked before the table because only this pair is listed; ALTER followed by any other word
    // falls through to 0.
    if (first == QLatin1String("ALTER") && second == QLatin1String("SESSION"))
        return 42;
    return types.value(first, 0);
}

} // namespace

const QList<StatisticName> &statisticNames()
{
    // Each number repeats the enumerator it names, so this list and the indices into values agree.
    static const QList<StatisticName> names = {
        {UserCalls, "user calls", 1},
        {SessionLogicalReads, "session logical reads", 1},
        {DbTime, "DB time", 1},
        {SessionMemory, "session pga memory", 1},
        {ConsistentGets, "consistent gets", 8},
        {PhysicalReads, "physical reads", 8},
        {ExecuteCount, "execute count", 64},
        {ParseCount, "parse count (total)", 64},
        {Sorts, "sorts (memory)", 64},
        {TableScanRows, "table scan rows gotten", 64},
        {RowsFetched, "rows fetched", 64},
    };
    return names;
}

SessionRegistry &SessionRegistry::instance()
{
    static SessionRegistry registry;
    return registry;
}

void SessionRegistry::add(const std::shared_ptr<SessionState> &state)
{
    QMutexLocker lock(&m_mutex);
    // Sids start at 1 and are never reused, even after remove.
    state->sid = ++m_lastSid;
    // Held weakly: the registry does not keep a session alive, and sessions() skips one already
    // destroyed.
    m_sessions.append(state);
}

void SessionRegistry::remove(const SessionState *state)
{
    QMutexLocker lock(&m_mutex);
    // Also drops entries whose session is already gone, so sessions that ended without remove do
    // not pile up.
    m_sessions.removeIf([state](const std::weak_ptr<SessionState> &s) {
        const auto locked = s.lock();
        return !locked || locked.get() == state;
    });
}

QList<std::shared_ptr<SessionState>> SessionRegistry::sessions() const
{
    QMutexLocker lock(&m_mutex);
    QList<std::shared_ptr<SessionState>> list;
    for (const auto &s : m_sessions)
        if (auto locked = s.lock())
            list.append(locked);
    return list;
}

QList<SqlAreaEntry> SessionRegistry::sqlArea() const
{
    QMutexLocker lock(&m_mutex);
    return m_area;
}

SessionCounters SessionRegistry::counters(const SessionState &state) const
{
    QMutexLocker lock(&m_mutex);
    // Returned by value: other threads write these fields under this same lock.
    return state.counters;
}

QString SessionRegistry::clientInfo(const SessionState &state) const
{
    QMutexLocker lock(&m_mutex);
    return state.clientInfo;
}

void SessionRegistry::setClientInfo(SessionState &state, const QString &clientInfo)
{
    QMutexLocker lock(&m_mutex);
    state.clientInfo = clientInfo;
}

int SessionRegistry::parsed(SessionState &state, const QString &text)
{
    QMutexLocker lock(&m_mutex);
    // Keyed by the exact text, so texts differing only in case or spacing get separate entries.
    int entry = m_entryOfText.value(text, -1);
    if (entry < 0) {
        SqlAreaEntry e;
        e.text = text;
        e.hash = hashOf(text);
        // A made-up but stable address per statement: the area is never purged.
        e.address = QStringLiteral("%1").arg(0x0A000000u + quint32(m_area.size()) * 0x40u, 8, 16, QLatin1Char('0')).toUpper();
        e.commandType = commandTypeOf(text);
        e.parsingUser = state.user;
        e.firstLoad = QDateTime::currentDateTime();
        // The index stays valid because m_area is only ever appended to.
        entry = int(m_area.size());
        m_area.append(e);
        m_entryOfText.insert(text, entry);
    }
    ++m_area[entry].parseCalls;
    ++state.counters.values[ParseCount];
    return entry;
}

void SessionRegistry::executed(SessionState &state, int entry)
{
    QMutexLocker lock(&m_mutex);
    SqlAreaEntry &e = m_area[entry];
    ++e.executions;
    ++e.usersExecuting;
    SessionCounters &c = state.counters;
    ++c.values[UserCalls];
    ++c.values[ExecuteCount];
    // The previous statement changes only when a different one starts, so running one statement
    // repeatedly keeps the one before it as previous.
    if (c.sqlAddress != e.address) {
        c.previousAddress = c.sqlAddress;
        c.previousHash = c.sqlHash;
    }
    c.sqlAddress = e.address;
    c.sqlHash = e.hash;
    c.active = true;
}

void SessionRegistry::fetched(SessionState &state, int entry)
{
    QMutexLocker lock(&m_mutex);
    // Called once per row, so a query's rowsProcessed counts rows fetched; finished adds rows
    // changed on top.
    ++m_area[entry].rowsProcessed;
    ++state.counters.values[RowsFetched];
}

void SessionRegistry::finished(SessionState &state, int entry, const QVariantMap &engine, qint64 rowsChanged,
                               qint64 elapsedMicroseconds)
{
    QMutexLocker lock(&m_mutex);
    SqlAreaEntry &e = m_area[entry];
    // Missing keys read as 0, so a finish without statement or connection figures adds nothing for
    // them.
    const qint64 hits = engine.value(QStringLiteral("hits")).toLongLong();
    const qint64 misses = engine.value(QStringLiteral("misses")).toLongLong();
    const qint64 sorts = engine.value(QStringLiteral("sorts")).toLongLong();
    e.rowsProcessed += rowsChanged;
    e.sorts += sorts;
    e.diskReads += misses;
    // Every page request counts as a buffer get, whether the cache hit or missed.
    e.bufferGets += hits + misses;
    e.elapsedMicroseconds += elapsedMicroseconds;
    e.usersExecuting = qMax(0, e.usersExecuting - 1);
    SessionCounters &c = state.counters;
    c.values[SessionLogicalReads] += hits + misses;
    c.values[ConsistentGets] += hits + misses;
    c.values[PhysicalReads] += misses;
    c.values[Sorts] += sorts;
    c.values[TableScanRows] += engine.value(QStringLiteral("scanSteps")).toLongLong();
    // Memory is a current level, so it replaces the value rather than adding, and the last value
    // stays when the key is absent.
    if (engine.contains(QStringLiteral("memory")))
        c.values[SessionMemory] = engine.value(QStringLiteral("memory")).toLongLong();
    // Integer division: 25000 µs adds 2, and any run under 10000 µs adds nothing.
    c.values[DbTime] += elapsedMicroseconds / 10000; // centiseconds, as Oracle counts time
    c.active = false;
}

StatementFigures::StatementFigures(const std::shared_ptr<SessionState> &state, sqlite3 *db, const QString &text)
    : m_state(state), m_db(db)
{
    // Every constructed object counts as one parse; a default-constructed one keeps entry -1 and
    // reports nothing.
    m_entry = SessionRegistry::instance().parsed(*state, text);
}

StatementFigures &StatementFigures::operator=(StatementFigures &&other) noexcept
{
    // The run this object was tracking is reported before its fields are overwritten.
    finish();
    m_state = std::move(other.m_state);
    m_db = other.m_db;
    m_stmt = other.m_stmt;
    m_entry = other.m_entry;
    m_running = other.m_running;
    m_startedMicroseconds = other.m_startedMicroseconds;
    // Disarms the source so its destructor and any later finish report nothing.
    other.m_entry = -1;
    other.m_running = false;
    return *this;
}

void StatementFigures::executed(sqlite3_stmt *stmt)
{
    if (m_entry < 0)
        return;
    finish(); // a statement run again ends its previous run
    m_stmt = stmt;
    m_running = true;
    m_startedMicroseconds = nowMicroseconds();
    if (m_stmt) {
        // Read with the reset flag only to zero these counters, so finish sees this run's sorts
        // and full-scan steps alone.
        sqlite3_stmt_status(m_stmt, SQLITE_STMTSTATUS_SORT, 1);
        sqlite3_stmt_status(m_stmt, SQLITE_STMTSTATUS_FULLSCAN_STEP, 1);
    }
    SessionRegistry::instance().executed(*m_state, m_entry);
}

void StatementFigures::fetched()
{
    // Rows fetched after finish, or before any execute, are not counted.
    if (m_running)
        SessionRegistry::instance().fetched(*m_state, m_entry);
}

void StatementFigures::finish(qint64 rowsChanged)
{
    if (!m_running)
        return;
    // Cleared first, so a second finish, or the destructor after an explicit finish, does nothing.
    m_running = false;
    QVariantMap engine;
    if (m_stmt) {
        engine.insert(QStringLiteral("sorts"), sqlite3_stmt_status(m_stmt, SQLITE_STMTSTATUS_SORT, 1));
        engine.insert(QStringLiteral("scanSteps"), sqlite3_stmt_status(m_stmt, SQLITE_STMTSTATUS_FULLSCAN_STEP, 1));
    }
    if (m_db) {
        int current = 0, highest = 0;
        // Hits and misses are per connection and reset by this read, so they cover everything run
        // on this connection since the previous reset, not only this statement.
        sqlite3_db_status(m_db, SQLITE_DBSTATUS_CACHE_HIT, &current, &highest, 1);
        engine.insert(QStringLiteral("hits"), current);
        sqlite3_db_status(m_db, SQLITE_DBSTATUS_CACHE_MISS, &current, &highest, 1);
        engine.insert(QStringLiteral("misses"), current);
        // Reset flag 0: cache memory in use is a level, not a count to restart.
        sqlite3_db_status(m_db, SQLITE_DBSTATUS_CACHE_USED, &current, &highest, 0);
        engine.insert(QStringLiteral("memory"), current);
    }
    // Elapsed time runs from executed to this finish, fetching included.
    SessionRegistry::instance().finished(*m_state, m_entry, engine, rowsChanged,
                                         nowMicroseconds() - m_startedMicroseconds);
}

} // namespace vdb::sqlite
