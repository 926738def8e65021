/*
 * Implements Connection over ODBC, keeping all connection state in a shared OdbcLink that is also
 * handed to every statement it prepares. Most methods forward to the link. The session settings
 * written as Oracle ALTER SESSION statements (SQL trace, optimizer goal) are skipped on other
 * databases. Savepoints and the isolation level apply only when the link reports manual commit.
 * alterSession runs one statement through a short-lived OdbcStatement.
 */
#include "db/odbc/OdbcConnection.h"

#include "db/odbc/OdbcConnectionString.h"
#include "db/odbc/OdbcDiagnostics.h"
#include "db/odbc/OdbcStatement.h"

#include <sqlext.h>

namespace vdb::odbc {

namespace {

// These texts are Oracle syntax and run only when the link reports an Oracle database.
const QString sqlTraceOn = QStringLiteral("ALTER SESSION SET SQL_TRACE = TRUE");
const QString sqlTraceOff = QStringLiteral("ALTER SESSION SET SQL_TRACE = FALSE");
// By goal number: 0 rule, 1 all rows, 2 first rows, 3 choose.
const QString optimizerGoals[] = {
    QStringLiteral("ALTER SESSION SET OPTIMIZER_GOAL = RULE"),
    QStringLiteral("ALTER SESSION SET OPTIMIZER_GOAL = ALL_ROWS"),
    QStringLiteral("ALTER SESSION SET OPTIMIZER_GOAL = FIRST_ROWS"),
    QStringLiteral("ALTER SESSION SET OPTIMIZER_GOAL = CHOOSE"),
};

} // namespace

OdbcConnection::OdbcConnection(const LogonValues &logon) : m_link(std::make_shared<OdbcLink>())
{
    // The connection string and the password attribute are both derived from the logon values; the
    // link's connect does the logon.
    m_link->connect(connectionString(logon), passwordAttribute(logon));
}

OdbcConnection::~OdbcConnection()
{
    // The link is closed here, even though statements prepared from this connection hold the same
    // shared link and may outlive it.
    m_link->close();
}

std::unique_ptr<Statement> OdbcConnection::prepare(const QString &sql)
{
    return std::make_unique<OdbcStatement>(m_link, sql);
}

void OdbcConnection::interrupt()
{
    m_link->cancelRunning();
}

void OdbcConnection::clearBreak()
{
    m_link->clearBreak();
}

bool OdbcConnection::inTransaction()
{
    return m_link->inTransaction();
}

void OdbcConnection::commit()
{
    m_link->endTransaction(SQL_COMMIT);
}

void OdbcConnection::rollback()
{
    m_link->endTransaction(SQL_ROLLBACK);
}

// A driver that commits every statement itself has no transaction to keep a savepoint in.
void OdbcConnection::setSavepoint(const QString &name)
{
    if (m_link->manualCommit())
        Connection::setSavepoint(name);
}

void OdbcConnection::rollbackToSavepoint(const QString &name)
{
    if (m_link->manualCommit())
        Connection::rollbackToSavepoint(name);
}

void OdbcConnection::setSqlTrace(bool on)
{
    if (m_link->isOracle())
        alterSession(on ? sqlTraceOn : sqlTraceOff);
}

void OdbcConnection::setOptimizerGoal(int goal)
{
    if (!m_link->isOracle())
        return;
    // Only goals 0 to 3 are known, so -1 or 4 raises DatabaseError; this check runs only on
    // Oracle, after the test above.
    if (goal < 0 || goal >= int(std::size(optimizerGoals)))
        throw DatabaseError(QStringLiteral("Unknown optimizer goal %1.").arg(goal));
    alterSession(optimizerGoals[goal]);
}

void OdbcConnection::setIsolationLevel(IsolationLevel level)
{
    // Default leaves the database's own level, and without manual commit nothing is set.
    if (level == IsolationLevel::Default || !m_link->manualCommit())
        return;
    const SQLHDBC dbc = m_link->connectionHandle();
    const SQLUINTEGER wanted = level == IsolationLevel::Serializable ? SQL_TXN_SERIALIZABLE : SQL_TXN_READ_COMMITTED;
    SQLUINTEGER offered = 0;
    // A level the driver does not offer, or a failed query of what it offers, is skipped without
    // an error.
    if (!SQL_SUCCEEDED(SQLGetInfo(dbc, SQL_TXN_ISOLATION_OPTION, &offered, sizeof(offered), nullptr))
        || !(offered & wanted))
        return;
    // ODBC takes this integer attribute cast to a pointer; a failed return goes to check with the
    // step's description.
    check(SQLSetConnectAttr(dbc, SQL_ATTR_TXN_ISOLATION, reinterpret_cast<SQLPOINTER>(quintptr(wanted)), 0),
          SQL_HANDLE_DBC, dbc, QStringLiteral("setting the isolation level"));
}

void OdbcConnection::alterSession(const QString &sql)
{
    // The statement lives only for this call and needs no result handling.
    OdbcStatement statement(m_link, sql);
    statement.execute();
}

QString OdbcConnection::backendName() const
{
    return QStringLiteral("ODBC");
}

} // namespace vdb::odbc
