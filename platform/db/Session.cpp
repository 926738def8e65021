/*
 * Runs a session's connection through a replaceable SessionLine: each public call takes the
 * current line's recursive lock through SessionLock, gets the connection with requireConnection,
 * then calls into it. A break skips that lock and goes through the line's own interrupt mutex and
 * the atomic target set by the beginExecution and endExecution marks. abandonLine swaps in a fresh
 * line carrying a lost message, while whoever holds the old shared_ptr keeps that line alive.
 * Logon values and the backend name sit under their own mutex, and the atomic options are applied
 * to each new connection in openNewConnection.
 */
#include "db/Session.h"

#include "db/DataSetPrivate.h"
#include "db/SqlShape.h"

namespace vdb {


// ---------------------------------------------------------------- SessionLine

SessionLine::~SessionLine()
{
    // The statements before the connection they belong to.
    m_kept.clear();
    // Clearing the register drops the release callbacks without calling them; the connection is
    // reset only after both lists are gone.
    m_statementOwners.clear();
    connection.reset();
}

void SessionLine::closeConnection()
{
    // Taking the interrupt mutex first lets an interrupt() already inside the connection return
    // before the connection is freed; the cleared target makes later breaks reach nothing.
    QMutexLocker guard(&m_interruptMutex);
    m_interruptTarget = nullptr;
    connection.reset();
}

void SessionLine::keep(std::unique_ptr<Statement> statement)
{
    if (!statement)
        return;
    QMutexLocker guard(&m_keptMutex);
    m_kept.push_back(std::move(statement));
}

void SessionLine::addStatementOwner(const void *owner, std::function<void()> release)
{
    QMutexLocker guard(&m_ownersMutex);
    // One entry per owner: registering again replaces the earlier callback, so one
    // releaseStatements calls each owner at most once.
    m_statementOwners.removeIf([owner](const auto &entry) { return entry.first == owner; });
    m_statementOwners.append({owner, std::move(release)});
}

void SessionLine::removeStatementOwner(const void *owner)
{
    QMutexLocker guard(&m_ownersMutex);
    m_statementOwners.removeIf([owner](const auto &entry) { return entry.first == owner; });
}

void SessionLine::releaseStatements()
{
    QList<QPair<const void *, std::function<void()>>> owners;
    {
        QMutexLocker guard(&m_ownersMutex);
        // The list is moved out under the register lock and the callbacks run after it is
        // released, so a callback that calls removeStatementOwner does not lock the non-recursive
        // mutex twice; the register is left empty.
        owners = std::exchange(m_statementOwners, {});
    }
    for (const auto &owner : owners)
        owner.second();
}

void SessionLine::beginExecution()
{
    QMutexLocker guard(&m_interruptMutex);
    // Marks nest as a count: with begin, begin, end, only the first begin sets the target and the
    // break still reaches the connection until the second end brings the count to 0.
    if (++m_executing == 1)
        m_interruptTarget = connection.get();
}

void SessionLine::endExecution()
{
    QMutexLocker guard(&m_interruptMutex);
    if (--m_executing == 0) {
        // The exchange leaves null behind, so a later interrupt() reaches nothing, and a
        // connection whose target closeConnection already cleared is not touched.
        if (Connection *target = m_interruptTarget.exchange(nullptr))
            target->clearBreak();
    }
}

void SessionLine::interrupt()
{
    QMutexLocker guard(&m_interruptMutex);
    // Null when nothing runs or the connection was closed: the break does nothing then.
    if (Connection *target = m_interruptTarget.load())
        target->interrupt();
}

Connection &requireConnection(SessionLine &line)
{
    // An abandoned line raises the fixed unanswered message first; a line that took over from one
    // raises its lostMessage; any other line without a connection raises the generic text.
    if (line.isAbandoned())
        throw DatabaseError(Session::unansweredMessage());
    if (!line.connection) {
        if (!line.lostMessage.isEmpty())
            throw DatabaseError(line.lostMessage);
        throw DatabaseError(QStringLiteral("Not connected to a database."));
    }
    return *line.connection;
}

// ---------------------------------------------------------------- Session

Session::Session(QObject *parent) : QObject(parent) {}

Session::~Session()
{
    // The destructor waits on the current line's lock, so it cannot run while a locked call is in
    // progress on that line.
    SessionLock lock(*this);
    SessionLine &line = lock.line();
    if (line.connection) {
        try {
            endOpenWork(line);
        } catch (const DatabaseError &) {
            // Nobody is left to tell: the database rolls the work back.
        }
    }
    closeLine(line);
}

void Session::closeLine(SessionLine &line)
{
    // Owners free their statements before the connection they were prepared on goes.
    line.releaseStatements();
    line.closeConnection();
}

std::shared_ptr<SessionLine> Session::line() const
{
    QMutexLocker guard(&m_lineGuard);
    return m_line;
}

QString Session::unansweredMessage()
{
    return QStringLiteral("The connection to the database was lost: the server did not answer the break, "
                          "so the statement was abandoned with its connection. Reconnect to go on.");
}

void Session::abandonLine(const std::shared_ptr<SessionLine> &line, const QString &message)
{
    // A null line is ignored.
    if (!line)
        return;
    line->abandon();
    // The new line is built before m_lineGuard is taken, so the guard is held only for the pointer
    // swap.
    auto fresh = std::make_shared<SessionLine>();
    fresh->lostMessage = message; // not yet shared: no lock needed
    QMutexLocker guard(&m_lineGuard);
    // Only the line that is still current is replaced: a late call for a line that another abandon
    // already replaced leaves the newer line in place.
    if (m_line == line)
        m_line = std::move(fresh);
}

void Session::setLogon(const LogonValues &logon)
{
    QMutexLocker lock(&m_logonMutex);
    m_logon = keptLogonValues(logon);
}

void Session::setUsername(const QString &username)
{
    QMutexLocker lock(&m_logonMutex);
    m_logon.username = username;
}

void Session::setPassword(const QString &password)
{
    QMutexLocker lock(&m_logonMutex);
    m_logon.password = password;
}

void Session::setDatabase(const QString &database)
{
    QMutexLocker lock(&m_logonMutex);
    m_logon.database = database;
    m_logon = keptLogonValues(m_logon);
}

LogonValues Session::logon() const
{
    QMutexLocker lock(&m_logonMutex);
    return m_logon;
}

QString Session::username() const { return logon().username; }
QString Session::password() const { return logon().password; }
QString Session::database() const { return logon().database; }

std::unique_ptr<Connection> Session::openNewConnection(const LogonValues &values) const
{
    // A set factory takes the place of openConnection; a null result from either raises.
    std::unique_ptr<Connection> connection = m_factory ? m_factory(values) : vdb::openConnection(values);
    if (!connection)
        throw DatabaseError(QStringLiteral("No connection could be opened for \"%1\".").arg(values.database));
    // The stored options apply to every new connection.
    if (m_sqlTrace)
        connection->setSqlTrace(true);
    if (m_optimizerGoal >= 0)
        connection->setOptimizerGoal(m_optimizerGoal);
    if (m_isolationLevel != IsolationLevel::Default)
        connection->setIsolationLevel(m_isolationLevel);
    return connection;
}

void Session::adopt(SessionLine &line, std::unique_ptr<Connection> connection)
{
    {
        QMutexLocker guard(&m_logonMutex);
        // Written under the logon mutex because backendName() reads it without the line lock.
        m_backendName = connection->backendName();
    }
    line.connection = std::move(connection);
    line.lostMessage.clear();
    m_isConnected = true;
}

void Session::connect()
{
    {
        SessionLock lock(*this);
        // Already connected: no new connection and no connected signal.
        if (lock.line().connection)
            return;
        adopt(lock.line(), openNewConnection(logon()));
    }
    // Emitted after the lock is released, so slots do not run holding the line's lock.
    emit connected();
}

void Session::connectAs(const LogonValues &values)
{
    // Not connected includes a line taken over from an abandoned one; on this path a refused logon
    // raises after setLogon, so the new values stay stored.
    if (!isConnected()) {
        setLogon(values);
        connect();
        return;
    }
    // Opened before the old connection goes: a refusal raises here and leaves the session
    // as it was. Opening a connection touches nothing of the session's own.
    std::unique_ptr<Connection> connection = openNewConnection(values);
    // Only a logon that succeeded ends the old connection: a statement still running on
    // it is broken off now, so the disconnect does not wait for it to finish.
    if (isExecuting())
        breakExecution();
    // A refused commit in disconnect raises here, and the connection opened above is then freed
    // without being used.
    disconnect();
    {
        SessionLock lock(*this);
        setLogon(values);
        adopt(lock.line(), std::move(connection));
    }
    emit connected();
}

void Session::disconnect()
{
    {
        SessionLock lock(*this);
        SessionLine &line = lock.line();
        // Neither a connection nor a lost message: returns without the disconnected signal. A line
        // left by abandonLine has a lost message, so it is cleared and the signal is still
        // emitted.
        if (!line.connection && line.lostMessage.isEmpty())
            return;
        // Runs before any state changes, so a raise here leaves the session connected.
        if (line.connection)
            endOpenWork(line);
        m_isConnected = false;
        line.lostMessage.clear();
        closeLine(line);
        QMutexLocker names(&m_logonMutex);
        m_backendName.clear();
    }
    emit disconnected();
}

void Session::reconnect()
{
    // The recursive lock is held across both calls, so no other thread's call on this line runs
    // between disconnect and connect; the same thread enters the lock again inside them.
    SessionLock lock(*this);
    disconnect();
    connect();
}

bool Session::isConnected() const
{
    return m_isConnected;
}

void Session::setThreadSafe(bool on)
{
    m_threadSafe = on;
}

bool Session::isThreadSafe() const
{
    return m_threadSafe;
}

void Session::breakExecution()
{
    // Without the session lock: the statement's thread holds it while it runs.
    line()->interrupt();
}

bool Session::isExecuting() const
{
    return line()->isExecuting();
}

void Session::beginExecution()
{
    line()->beginExecution();
}

void Session::endExecution()
{
    line()->endExecution();
}

bool Session::inTransaction()
{
    SessionLock lock(*this);
    // Not connected gives false rather than raising.
    return lock.line().connection && lock.line().connection->inTransaction();
}

void Session::commit()
{
    SessionLock lock(*this);
    requireConnection(lock.line()).commit();
}

void Session::rollback()
{
    SessionLock lock(*this);
    requireConnection(lock.line()).rollback();
}

void Session::endOpenWork(SessionLine &line)
{
    // Without the option the connection's close rolls back by itself.
    if (!m_rollbackOnDisconnect && line.connection->inTransaction())
        line.connection->commit();
}

void Session::setRollbackOnDisconnect(bool on)
{
    m_rollbackOnDisconnect = on;
}

bool Session::rollbackOnDisconnect() const
{
    return m_rollbackOnDisconnect;
}

void Session::setIsolationLevel(IsolationLevel level)
{
    m_isolationLevel = level;
}

IsolationLevel Session::isolationLevel() const
{
    return m_isolationLevel;
}

void Session::setSqlTrace(bool on)
{
    SessionLock lock(*this);
    m_sqlTrace = on;
    if (Connection *connection = lock.line().connection.get())
        connection->setSqlTrace(on);
}

bool Session::sqlTrace() const
{
    return m_sqlTrace;
}

void Session::setOptimizerGoal(int goal)
{
    SessionLock lock(*this);
    m_optimizerGoal = goal;
    // A negative goal is stored but never sent, here or by openNewConnection.
    if (Connection *connection = lock.line().connection.get(); connection && goal >= 0)
        connection->setOptimizerGoal(goal);
}

int Session::optimizerGoal() const
{
    return m_optimizerGoal;
}

qint64 Session::execute(const QString &sql, const QVariantMap &variables)
{
    SessionLock lock(*this);
    refuseNulCharacter(sql);
    std::unique_ptr<Statement> statement = requireConnection(lock.line()).prepare(sql);
    // Each marker is looked up in the variables without regard to case; a marker with no variable
    // raises before anything runs.
    for (const QString &marker : statement->markerNames()) {
        auto it = std::find_if(variables.keyValueBegin(), variables.keyValueEnd(),
                               [&](const auto &entry) { return entry.first.compare(marker, Qt::CaseInsensitive) == 0; });
        if (it == variables.keyValueEnd())
            throw DatabaseError(QStringLiteral("Variable %1 not declared.").arg(marker));
        const QVariant &value = (*it).second;
        // Anything not listed, such as a bool, a string or an invalid QVariant, is bound with the
        // String type.
        VariableType type = VariableType::String;
        switch (value.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong: type = VariableType::Integer; break;
        case QMetaType::Double:
        case QMetaType::Float: type = VariableType::Float; break;
        case QMetaType::QDate:
        case QMetaType::QDateTime: type = VariableType::Date; break;
        default: break;
        }
        statement->bind(marker, BoundValue{type, value});
    }
    ExecutionMark mark(lock.line());
    statement->execute();
    return statement->rowsAffected();
}

QString Session::backendName() const
{
    QMutexLocker guard(&m_logonMutex);
    return m_backendName;
}

void Session::setConnectionFactory(ConnectionFactory factory)
{
    SessionLock lock(*this);
    // Set under the line lock, the same lock connect holds while it opens a connection.
    m_factory = std::move(factory);
}

} // namespace vdb

#include "moc_Session.cpp"
