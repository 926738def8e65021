#include "ScratchDatabase.h"

#include "db/DataSet.h"
#include "db/Session.h"
#include "db/odbc/OdbcBackend.h"

#include <QElapsedTimer>
#include <QTest>
#include <chrono>
#include <future>
#include <thread>

using namespace vdb;
using namespace std::chrono_literals;

// Connections through the SQLite ODBC driver: logon, transactions seen from a second
// connection, breaking a running statement, and the data source list.
class TestOdbcConnection : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void refusedLogonShowsDriverMessageWithoutPassword_data();
    void refusedLogonShowsDriverMessageWithoutPassword();
    void shortPasswordLeavesTheMessageWhole();
    void connectsByDataSourceName();
    void tracksOpenTransaction_data();
    void tracksOpenTransaction();
    void commitAndRollbackAsSeenFromSecondConnection();
    void aRefusedPostUndoesOnlyItsOwnRow();
    void disconnectDiscardsUncommittedWork();
    void interruptEndsRunningStatement();
    void interruptBetweenFetchesStopsAtNextFetch();
    void interruptWithNothingRunningIsHarmless();
    void sessionOptionsAreIgnoredOutsideOracle();

private:
    QTemporaryDir m_iniDir;
    std::unique_ptr<ScratchDatabase> m_database;
};

void TestOdbcConnection::initTestCase()
{
    SKIP_WITHOUT_DRIVER();
    // A user data source of our own, so the list and the logon by name can be checked
    // without touching the machine's configuration.
    const QString ini = m_iniDir.filePath(QStringLiteral("odbc.ini"));
    QFile file(ini);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("[VandrelScratch]\nDriver=SQLite3\nDatabase=%1\n")
                   .arg(m_iniDir.filePath(QStringLiteral("named.db")))
                   .toUtf8());
    file.close();
    qputenv("ODBCINI", QFile::encodeName(ini));
}

void TestOdbcConnection::init()
{
    m_database = std::make_unique<ScratchDatabase>();
    auto connection = m_database->connect();
    run(*connection, QStringLiteral("create table t (a integer)"));
    connection->commit();
}

void TestOdbcConnection::cleanup()
{
    m_database.reset();
}

void TestOdbcConnection::refusedLogonShowsDriverMessageWithoutPassword_data()
{
    QTest::addColumn<QString>("alias");
    QTest::addColumn<QString>("message");

    QTest::newRow("unknown data source") << "NoSuchSource" << "Data source name not found";
    QTest::newRow("unknown driver") << "Driver=NoSuchDriver;Database=x.db" << "NoSuchDriver";
    QTest::newRow("driver refuses") << "Driver=SQLite3;Database=/nonexistent/folder/x.db" << "[SQLite]";
}

void TestOdbcConnection::refusedLogonShowsDriverMessageWithoutPassword()
{
    QFETCH(QString, alias);
    QFETCH(QString, message);

    const QString password = QStringLiteral("Se;cret-42");
    try {
        odbc::openOdbcConnection({QStringLiteral("scott"), password, alias});
        QFAIL("the logon was accepted");
    } catch (const DatabaseError &error) {
        QVERIFY2(error.message().contains(message), qPrintable(error.message()));
        QVERIFY2(!error.message().contains(QLatin1String("Se;cret")), qPrintable(error.message()));
        QVERIFY(!QString::fromStdString(error.what()).contains(QLatin1String("Se;cret")));
    }
}

// Only the password the program wrote into the connection string is masked: a short
// password's letters elsewhere in the driver's message stay as the driver wrote them.
void TestOdbcConnection::shortPasswordLeavesTheMessageWhole()
{
    try {
        odbc::openOdbcConnection({QStringLiteral("scott"), QStringLiteral("o"), QStringLiteral("NoSuchSource")});
        QFAIL("the logon was accepted");
    } catch (const DatabaseError &error) {
        QVERIFY2(error.message().contains(QLatin1String("Data source name not found")), qPrintable(error.message()));
        QVERIFY2(!error.message().contains(QLatin1String("****")), qPrintable(error.message()));
    }
}

void TestOdbcConnection::connectsByDataSourceName()
{
    QVERIFY(odbc::dataSourceNames().contains(QStringLiteral("VandrelScratch")));
    auto connection = odbc::openOdbcConnection({QStringLiteral("scott"), QStringLiteral("tiger"),
                                                QStringLiteral("VandrelScratch")});
    QCOMPARE(firstValue(*connection, QStringLiteral("select 6 * 7")), QStringLiteral("42"));
    QCOMPARE(connection->backendName(), QStringLiteral("ODBC"));
}

void TestOdbcConnection::tracksOpenTransaction_data()
{
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<bool>("open");
    QTest::addColumn<QString>("rowsKept"); // in t, after a final rollback

    const QString insert = QStringLiteral("insert into t values (1)");
    QTest::newRow("query") << QStringList{"select count(*) from t"} << false << "0";
    QTest::newRow("insert") << QStringList{insert} << true << "0";
    QTest::newRow("update matching nothing") << QStringList{"update t set a = 2 where a = 99"} << true << "0";
    QTest::newRow("delete") << QStringList{"delete from t"} << true << "0";
    QTest::newRow("DDL") << QStringList{"create table u (b integer)"} << true << "0";
    QTest::newRow("query after a change") << QStringList{insert, "select * from t"} << true << "0";
    QTest::newRow("COMMIT statement") << QStringList{insert, "/* done */ COMMIT;"} << false << "1";
    QTest::newRow("ROLLBACK WORK statement") << QStringList{insert, "rollback work"} << false << "0";
    QTest::newRow("rollback to a savepoint keeps it open")
        << QStringList{insert, "savepoint s", "rollback to savepoint s"} << true << "0";
}

void TestOdbcConnection::tracksOpenTransaction()
{
    QFETCH(QStringList, statements);
    QFETCH(bool, open);
    QFETCH(QString, rowsKept);

    auto connection = m_database->connect();
    QVERIFY(!connection->inTransaction());
    for (const QString &sql : statements)
        run(*connection, sql);
    QCOMPARE(connection->inTransaction(), open);
    connection->rollback(); // the driver's transaction state agrees with ours
    QVERIFY(!connection->inTransaction());
    QCOMPARE(firstValue(*connection, QStringLiteral("select count(*) from t")), rowsKept);
}

// A data set's post goes back to its savepoint when refused (here a duplicate key): the
// session's earlier work stays open and whole, and nothing of the refused row is left.
void TestOdbcConnection::aRefusedPostUndoesOnlyItsOwnRow()
{
    {
        auto setUp = m_database->connect();
        run(*setUp, QStringLiteral("create table k (a integer not null unique, b varchar(20))"));
        setUp->commit();
    }
    Session session;
    session.connectAs(m_database->logon());
    session.execute(QStringLiteral("insert into k values (1, 'earlier ✓')"));
    DataSet rows;
    rows.setSession(&session);
    rows.setQueryAllRecords(true);
    rows.setSqlText(QStringLiteral("select rowid, a, b from k"));
    rows.open();
    rows.insert();
    rows.setFieldValue(rows.fieldIndex(QStringLiteral("A")), 1);
    rows.setFieldValue(rows.fieldIndex(QStringLiteral("B")), QStringLiteral("refused"));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, rows.post());
    QCOMPARE(rows.state(), DataSet::State::Insert);
    QVERIFY(session.inTransaction());
    QCOMPARE(firstValue(*session.connection(), QStringLiteral("select group_concat(b) from k")),
             QStringLiteral("earlier ✓"));

    rows.setFieldValue(rows.fieldIndex(QStringLiteral("A")), 2);
    rows.post();
    session.commit();
    auto reader = m_database->connect();
    QCOMPARE(firstValue(*reader, QStringLiteral("select count(*) from k")), QStringLiteral("2"));
}

void TestOdbcConnection::commitAndRollbackAsSeenFromSecondConnection()
{
    auto writer = m_database->connect();
    auto reader = m_database->connect();
    const QString count = QStringLiteral("select count(*) from t");
    const auto readerSees = [&] {
        const QString seen = firstValue(*reader, count);
        reader->rollback(); // end the reader's snapshot so the next read is fresh
        return seen;
    };

    run(*writer, QStringLiteral("insert into t values (1)"));
    QCOMPARE(firstValue(*writer, count), QStringLiteral("1"));
    QCOMPARE(readerSees(), QStringLiteral("0"));
    writer->commit();
    QVERIFY(!writer->inTransaction());
    QCOMPARE(readerSees(), QStringLiteral("1"));

    run(*writer, QStringLiteral("delete from t"));
    QCOMPARE(readerSees(), QStringLiteral("1"));
    writer->rollback();
    QCOMPARE(firstValue(*writer, count), QStringLiteral("1"));
    QCOMPARE(readerSees(), QStringLiteral("1"));
}

void TestOdbcConnection::disconnectDiscardsUncommittedWork()
{
    auto writer = m_database->connect();
    auto pending = writer->prepare(QStringLiteral("select a from t"));
    run(*writer, QStringLiteral("insert into t values (1)"));
    writer.reset(); // a statement still held does not keep the connection open
    QVERIFY_THROWS_EXCEPTION(DatabaseError, pending->execute());

    auto reader = m_database->connect();
    QCOMPARE(firstValue(*reader, QStringLiteral("select count(*) from t")), QStringLiteral("0"));
}

void TestOdbcConnection::interruptEndsRunningStatement()
{
    auto connection = m_database->connect();
    auto statement = connection->prepare(QStringLiteral(
        "with recursive c(x) as (select 1 union all select x + 1 from c where x < 1000000000) select count(*) from c"));
    std::promise<void> started;
    auto outcome = std::async(std::launch::async, [&]() -> QString {
        started.set_value();
        try {
            statement->execute();
            statement->fetch();
            return QStringLiteral("finished");
        } catch (const DatabaseError &error) {
            return error.message();
        }
    });
    started.get_future().wait();
    // Break repeatedly: a break that lands before the worker is inside the driver is lost,
    // the next one is not. Counting to a billion takes minutes, so ending at all within
    // 2 s shows the break works.
    QElapsedTimer sinceFirstBreak;
    sinceFirstBreak.start();
    bool ended = false;
    while (!ended && sinceFirstBreak.elapsed() < 2000) {
        connection->interrupt();
        ended = outcome.wait_for(100ms) == std::future_status::ready;
    }
    for (int retry = 0; !ended && outcome.wait_for(100ms) != std::future_status::ready; ++retry) {
        if (retry == 50) // the worker cannot be abandoned while it counts
            qFatal("The statement could not be interrupted at all.");
        connection->interrupt();
    }
    QVERIFY2(ended, "the statement did not end within 2 s of the interrupt");
    const QString message = outcome.get();
    // The driver's own error when the cancel stopped the step; the layer's own when the
    // break was already pending as the statement started.
    QVERIFY2(message.contains(QLatin1String("interrupted")) || message.startsWith(QLatin1String("Operation canceled")),
             qPrintable(message));

    // The connection carries on once the break is over (the session ends it with the
    // statement's execution).
    connection->clearBreak();
    QCOMPARE(firstValue(*connection, QStringLiteral("select 1")), QStringLiteral("1"));
}

void TestOdbcConnection::interruptBetweenFetchesStopsAtNextFetch()
{
    auto connection = m_database->connect();
    auto statement = run(*connection, QStringLiteral(
        "with recursive c(x) as (select 1 union all select x + 1 from c where x < 1000) select x from c"));
    QVERIFY(statement->fetch());
    connection->interrupt();
    QVERIFY_THROWS_EXCEPTION(DatabaseError, statement->fetch());
    QVERIFY(!statement->fetch()); // the cursor is closed, not stuck

    connection->clearBreak();
    statement->execute(); // a new run starts clean
    QVERIFY(statement->fetch());
    QCOMPARE(statement->integerValue(0), 1);
}

void TestOdbcConnection::interruptWithNothingRunningIsHarmless()
{
    auto connection = m_database->connect();
    // The break stays pending until the execution it came in ends, so a statement that
    // starts only after it is stopped too; once cleared, nothing of it remains.
    connection->interrupt();
    QVERIFY_THROWS_EXCEPTION(DatabaseError, firstValue(*connection, QStringLiteral("select 2")));
    connection->clearBreak();
    QCOMPARE(firstValue(*connection, QStringLiteral("select 2")), QStringLiteral("2"));
}

void TestOdbcConnection::sessionOptionsAreIgnoredOutsideOracle()
{
    auto connection = m_database->connect();
    connection->setSqlTrace(true);
    connection->setOptimizerGoal(2);
    connection->setOptimizerGoal(99);
    QVERIFY(!connection->inTransaction());
    QCOMPARE(firstValue(*connection, QStringLiteral("select 3")), QStringLiteral("3"));
}

QTEST_GUILESS_MAIN(TestOdbcConnection)
#include "test_odbc_connection.moc"
