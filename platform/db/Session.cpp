#include "db/Session.h"

#include "db/DataSetPrivate.h"
#include "db/SqlShape.h"

namespace vdb {


Session::Session(QObject *parent) : QObject(parent) {}

Session::~Session()
{
    SessionLock lock(*this);
    if (m_connection) {
        for (const auto &hook : m_disconnectHooks)
            hook.second();
        try {
            endOpenWork();
        } catch (const DatabaseError &) {
            // Nobody is left to tell: the database rolls the work back.
        }
        QMutexLocker guard(&m_interruptMutex);
        m_connection.reset();
    }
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

void Session::adopt(std::unique_ptr<Connection> connection)
{
    {
        QMutexLocker guard(&m_logonMutex);
        m_backendName = connection->backendName();
    }
    m_connection = std::move(connection);
    m_isConnected = true;
}

void Session::connect()
{
    {
        SessionLock lock(*this);
        if (m_connection)
            return;
        adopt(openNewConnection(logon()));
    }
    emit connected();
}

void Session::connectAs(const LogonValues &values)
{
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
    disconnect();
    {
        SessionLock lock(*this);
        setLogon(values);
        adopt(std::move(connection));
    }
    emit connected();
}

void Session::disconnect()
{
    {
        SessionLock lock(*this);
        if (!m_connection)
            return;
        for (const auto &hook : m_disconnectHooks)
            hook.second();
        endOpenWork();
        m_isConnected = false;
        QMutexLocker guard(&m_interruptMutex);
        m_interruptTarget = nullptr;
        m_connection.reset();
        QMutexLocker names(&m_logonMutex);
        m_backendName.clear();
    }
    emit disconnected();
}

void Session::reconnect()
{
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
    QMutexLocker guard(&m_interruptMutex);
    if (Connection *target = m_interruptTarget.load())
        target->interrupt();
}

bool Session::isExecuting() const
{
    return m_executing.load() > 0;
}

void Session::beginExecution()
{
    QMutexLocker guard(&m_interruptMutex);
    if (++m_executing == 1)
        m_interruptTarget = m_connection.get();
}

void Session::endExecution()
{
    QMutexLocker guard(&m_interruptMutex);
    if (--m_executing == 0) {
        if (Connection *target = m_interruptTarget.exchange(nullptr))
            target->clearBreak();
    }
}

static Connection &requireConnection(const std::unique_ptr<Connection> &connection)
{
    if (!connection)
        throw DatabaseError(QStringLiteral("Not connected to a database."));
    return *connection;
}

bool Session::inTransaction()
{
    SessionLock lock(*this);
    return m_connection && m_connection->inTransaction();
}

void Session::commit()
{
    SessionLock lock(*this);
    requireConnection(m_connection).commit();
}

void Session::rollback()
{
    SessionLock lock(*this);
    requireConnection(m_connection).rollback();
}

void Session::endOpenWork()
{
    // Without the option the connection's close rolls back by itself.
    if (!m_rollbackOnDisconnect && m_connection->inTransaction())
        m_connection->commit();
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
    if (m_connection)
        m_connection->setSqlTrace(on);
}

bool Session::sqlTrace() const
{
    return m_sqlTrace;
}

void Session::setOptimizerGoal(int goal)
{
    SessionLock lock(*this);
    m_optimizerGoal = goal;
    if (m_connection && goal >= 0)
        m_connection->setOptimizerGoal(goal);
}

int Session::optimizerGoal() const
{
    return m_optimizerGoal;
}

qint64 Session::execute(const QString &sql, const QVariantMap &variables)
{
    SessionLock lock(*this);
    refuseNulCharacter(sql);
    std::unique_ptr<Statement> statement = requireConnection(m_connection).prepare(sql);
    for (const QString &marker : statement->markerNames()) {
        auto it = std::find_if(variables.keyValueBegin(), variables.keyValueEnd(),
                               [&](const auto &entry) { return entry.first.compare(marker, Qt::CaseInsensitive) == 0; });
        if (it == variables.keyValueEnd())
            throw DatabaseError(QStringLiteral("Variable %1 not declared.").arg(marker));
        const QVariant &value = (*it).second;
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
    ExecutionMark mark(*this);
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
    m_factory = std::move(factory);
}

void Session::addDisconnectHook(const QObject *owner, std::function<void()> hook)
{
    SessionLock lock(*this);
    m_disconnectHooks.append({owner, std::move(hook)});
}

void Session::removeDisconnectHook(const QObject *owner)
{
    SessionLock lock(*this);
    m_disconnectHooks.removeIf([owner](const auto &entry) { return entry.first == owner; });
}

} // namespace vdb

#include "moc_Session.cpp"
