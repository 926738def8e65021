/*
 * Builds what the thread tests share: a folder of SQLite files that stand for the owners SYS and
 * TEST, and a session whose every connection wraps the real one in FaultyConnection.
 * connectScratchSession installs a connection factory, so each statement the session prepares
 * passes FaultyConnection::prepare's marker checks before it reaches the real backend. The tests
 * call writeScratchOwners first and then connect to the same folder.
 */
#include "ThreadFixture.h"

#include "core/Errors.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>
#include <sqlite3.h>

const QString LongStatement = QStringLiteral(
    "with recursive c(x) as (select 1 union all select x + 1 from c where x < 1000000000) select count(*) from c");

std::unique_ptr<vdb::Statement> FaultyConnection::prepare(const QString &sql)
{
    static const QRegularExpression fail(QStringLiteral("/\\*fail:(\\d+):(\\d+)\\*/"));
    const QRegularExpressionMatch m = fail.match(sql);
    if (m.hasMatch())
        throw vdb::DatabaseError(QStringLiteral("ORA-00904: \"NOSUCH\": invalid identifier"), 904,
                                 m.captured(1).toInt(), m.captured(2).toInt());
    if (sql.contains(QLatin1String("/*other*/")))
        throw vandrel::Error(QStringLiteral("The backend is out of order."));
    return m_real->prepare(sql);
}

namespace {

// The error text is copied before sqlite3_free and the handle is closed before the check, so a
// failing statement still leaves the file closed.
void runSql(const QString &file, const char *sql)
{
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
    char *error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    const QString message = QString::fromUtf8(error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
    QVERIFY2(rc == SQLITE_OK, qPrintable(message));
}

} // namespace

void writeScratchOwners(const QString &folder)
{
    const QDir dir(folder);
    runSql(dir.filePath("SYS.db"), "create table dual (dummy varchar2(1)); insert into dual values ('X');");
    runSql(dir.filePath("TEST.db"),
           "create table emp (empno number(4), ename varchar2(10));"
           "insert into emp values (7369, 'SMITH'); insert into emp values (7499, 'ALLEN');");
}

std::unique_ptr<vdb::Session> connectScratchSession(const QString &folder)
{
    auto session = std::make_unique<vdb::Session>();
    session->setLogon({QStringLiteral("TEST"), QString(), folder});
    // The factory runs for each connection the session opens, so every connection is faulty.
    session->setConnectionFactory([](const vdb::LogonValues &logon) -> std::unique_ptr<vdb::Connection> {
        return std::make_unique<FaultyConnection>(vdb::openConnection(logon));
    });
    session->connect();
    return session;
}
