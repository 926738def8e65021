// The database layer's behaviour, run once per backend (see DbFixture).
#include "DbFixture.h"
#include "core/Errors.h"
#include "db/DataSet.h"
#include "db/DisplayFormat.h"

#include <QSignalSpy>
#include <QThread>
#include <QTest>

using namespace vdb;

// Every data-driven slot gets one row per backend from testBackends, and openBackend builds a
// fresh database with PEOPLE for that row. db lives only for one test function and is dropped in
// cleanup.
class TestDbLayer : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;

    // Opens a fresh database for the backend named in the row's "backend" column.
    void openBackend()
    {
        // QFETCH needs the current data row to have a "backend" column, so openBackend is only
        // called from slots whose _data function adds one.
        QFETCH(QString, backend);
        db = makeTestDatabase(backend);
        createPeople(*db->session);
    }

    static void addBackendColumn()
    {
        QTest::addColumn<QString>("backend");
    }

private slots:
    void cleanup() { db.reset(); }

    // -------------------------------------------------------------- plain fetching
    void backends_data()
    {
        // Shared by most _data functions: one row per backend, named after it.
        addBackendColumn();
        for (const QString &b : testBackends())
            QTest::newRow(qPrintable(b)) << b;
    }

    void openReadsTypedFieldsAndDisplayTexts_data() { backends_data(); }
    void openReadsTypedFieldsAndDisplayTexts()
    {
        openBackend();
        DataSet ds;
        ds.setSession(db->session.get());
        ds.setSqlText(QStringLiteral("select id, name, salary, hired, note\nfrom people\norder by id"));
        QSignalSpy opened(&ds, &DataSet::afterOpen);
        ds.open();
        QVERIFY(ds.isActive());
        QCOMPARE(opened.count(), 1);
        QCOMPARE(ds.fieldNames(), QStringList({"ID", "NAME", "SALARY", "HIRED", "NOTE"}));
        // Fields keep types by column: ID is Integer, NAME String, SALARY Float and HIRED Date.
        QCOMPARE(ds.fieldDef(0).type, FieldType::Integer);
        QCOMPARE(ds.fieldDef(1).type, FieldType::String);
        QCOMPARE(ds.fieldDef(2).type, FieldType::Float);
        QCOMPARE(ds.fieldDef(3).type, FieldType::Date);
        ds.fetchAll();
        QCOMPARE(ds.recordCount(), 5);
        // Oracle-like number texts, dates in the display format with a time only when set.
        QCOMPARE(ds.text(0, 2), QStringLiteral("1250.5"));
        // Whole numbers show no decimals: 3000.0 reads as "3000".
        QCOMPARE(ds.text(1, 2), QStringLiteral("3000"));
        QCOMPARE(ds.text(2, 2), QStringLiteral("0.25"));
        // A date at midnight shows no time. Row 1's 13:45:10 does.
        QCOMPARE(ds.text(0, 3), QStringLiteral("01/31/2020"));
        QCOMPARE(ds.text(1, 3), QStringLiteral("06/15/2021 13:45:10"));
        QCOMPARE(ds.dateTime(1, 3), QDateTime(QDate(2021, 6, 15), QTime(13, 45, 10)));
        // Nulls read as empty text, 0 and an invalid date.
        QVERIFY(ds.isNull(3, 2));
        QCOMPARE(ds.text(3, 2), QString());
        QCOMPARE(ds.real(3, 2), 0.0);
        QCOMPARE(ds.integer(3, 2), 0);
        QVERIFY(ds.isNull(2, 3));
        QVERIFY(!ds.dateTime(2, 3).isValid());
        QVERIFY(!ds.value(2, 3).isValid());
        // Trailing blanks trimmed, CR/LF turned into LF.
        QCOMPARE(ds.text(3, 4), QStringLiteral("padded"));
        QCOMPARE(ds.text(2, 4), QStringLiteral("line one\nline two"));
        QCOMPARE(ds.text(QStringLiteral("name")), QStringLiteral("Adams"));
        // Naming a field that is not there throws.
        QVERIFY_THROWS_EXCEPTION(vandrel::Error, ds.text(QStringLiteral("NO_SUCH_FIELD")));
    }

    void storedTextIsReadWithoutACopy_data() { backends_data(); }
    // storedUtf8 gives a view of the cell's stored bytes without building a QString.
    void storedTextIsReadWithoutACopy()
    {
        openBackend();
        DataSet ds;
        ds.setSession(db->session.get());
        ds.setSqlText(QStringLiteral("select id, name, hired, note, rowid\nfrom people\norder by id"));
        ds.open();
        ds.fetchAll();
        QByteArrayView stored;
        // Text cells: the same text as text() gives, trimmed and with LF line ends.
        for (int row = 0; row < ds.recordCount(); ++row) {
            QVERIFY(ds.storedUtf8(row, 1, stored));
            QCOMPARE(QString::fromUtf8(stored), ds.text(row, 1));
        }
        QVERIFY(ds.storedUtf8(2, 3, stored));
        QCOMPARE(stored, QByteArrayView("line one\nline two"));
        QVERIFY(ds.storedUtf8(1, 3, stored));
        // For a NULL text cell the call succeeds but the view has no data.
        QVERIFY(!stored.data()); // NULL
        // Numbers, dates and cells outside the rows are no stored texts.
        QVERIFY(!ds.storedUtf8(0, 0, stored));
        QVERIFY(!ds.storedUtf8(0, 2, stored));
        QVERIFY(!ds.storedUtf8(ds.recordCount(), 1, stored));
        // An edited cell holds its new value apart: text() reads it.
        ds.first();
        ds.setFieldValue(1, QStringLiteral("Adamson"));
        // While the edit is pending, row 0's NAME has no stored text. cancel then drops the edit.
        QVERIFY(!ds.storedUtf8(0, 1, stored));
        QCOMPARE(ds.text(0, 1), QStringLiteral("Adamson"));
        ds.cancel();
    }

    void navigationFetchesOnDemand_data()
    {
        addBackendColumn();
        QTest::addColumn<int>("fetchBuffer");
        QTest::addColumn<int>("firstFetch");
        for (const QString &b : testBackends()) {
            // The fetch buffer is clamped to at least 1. With 5 rows in PEOPLE, a buffer of 100
            // fetches all of them when the data set opens.
            QTest::addRow("%s buffer 0 counts as 1", qPrintable(b)) << b << 0 << 1;
            QTest::addRow("%s buffer 1", qPrintable(b)) << b << 1 << 1;
            QTest::addRow("%s buffer 3", qPrintable(b)) << b << 3 << 3;
            QTest::addRow("%s buffer 100", qPrintable(b)) << b << 100 << 5;
        }
    }
    void navigationFetchesOnDemand()
    {
        QFETCH(int, fetchBuffer);
        QFETCH(int, firstFetch);
        openBackend();
        DataSet ds;
        ds.setSession(db->session.get());
        ds.setFetchBuffer(fetchBuffer);
        QCOMPARE(ds.fetchBuffer(), std::max(1, fetchBuffer));
        ds.setSqlText(QStringLiteral("select name from people order by id"));
        ds.open();
        QCOMPARE(ds.recordCount(), firstFetch);
        QCOMPARE(ds.allFetched(), firstFetch == 5);
        QVERIFY(ds.bof());
        QVERIFY(!ds.eof());
        QStringList names;
        // Moving past the fetched rows fetches more as needed, so the loop sees all five whatever
        // the buffer.
        for (ds.first(); !ds.eof(); ds.next())
            names.append(ds.text(QStringLiteral("NAME")));
        QCOMPARE(names, QStringList({"Adams", "Baker", "Clark", "davis", "Evans"}));
        // The loop stops with eof set on the last row, index 4, rather than moving past it.
        QCOMPARE(ds.recNo(), 4);
        QVERIFY(ds.allFetched());
        ds.prior();
        QCOMPARE(ds.recNo(), 3);
        // Moving too far back stops at the first row.
        ds.moveBy(-10);
        QCOMPARE(ds.recNo(), 0);
        QVERIFY(ds.bof());
        ds.last();
        QCOMPARE(ds.recNo(), 4);
        QVERIFY(ds.eof());
        QCOMPARE(ds.countAll(), 5);
    }

    void queryAllAndCountAll_data() { backends_data(); }
    void queryAllAndCountAll()
    {
        openBackend();
        DataSet ds;
        ds.setSession(db->session.get());
        ds.setFetchBuffer(2);
        ds.setSqlText(QStringLiteral("select * from people"));
        ds.setCountAllRecords(true);
        ds.open();
        QCOMPARE(ds.recordCount(), 2);
        // With setCountAllRecords, countAll reports 5 while the 2 fetched rows stay as they are.
        QCOMPARE(ds.countAll(), 5); // counted by the database, not by fetching
        QCOMPARE(ds.recordCount(), 2);
        ds.close();
        ds.setQueryAllRecords(true);
        // setQueryAllRecords makes open fetch every row.
        ds.open();
        QCOMPARE(ds.recordCount(), 5);
        QVERIFY(ds.allFetched());
    }

    void describeDoesNotFetch_data() { backends_data(); }
    void describeDoesNotFetch()
    {
        openBackend();
        DataSet ds;
        ds.setSession(db->session.get());
        ds.setSqlText(QStringLiteral("select name, salary from people where id = :id"));
        // :id is never declared, yet describe succeeds: it reads the field list without binding,
        // opening or fetching.
        ds.describe(); // no variable declared: describing does not bind
        QVERIFY(!ds.isActive());
        QCOMPARE(ds.fieldNames(), QStringList({"NAME", "SALARY"}));
        QCOMPARE(ds.recordCount(), 0);
    }

    // -------------------------------------------------------------- variables
    void variables_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("declared");
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QStringList>("expected");
        // The type column carries VariableType as an int.
        const int s = int(VariableType::String);
        const int i = int(VariableType::Integer);
        const int f = int(VariableType::Float);
        const int d = int(VariableType::Date);
        for (const QString &b : testBackends()) {
            const QByteArray name = b.toUtf8();
            const char *n = name.constData();
            // Declared names and markers match whatever their case.
            QTest::addRow("%s declared lower, marker upper", n)
                << b << "select name from people where name = :WHO" << "who" << s << QVariant("Baker") << QStringList{"Baker"};
            // Both :X and :x bind the one variable holding 2, so ids 2 and 3 match.
            QTest::addRow("%s repeated marker", n)
                << b << "select name from people where id = :X or id = :x + 1 order by id" << "X" << i << QVariant(2)
                << QStringList{"Baker", "Clark"};
            // Only the marker outside the comment and the string literal counts, so only :ID must
            // be declared.
            QTest::addRow("%s marker text in literal and comment", n)
                << b << "select name from people -- :NOT_A_VARIABLE\nwhere note <> ':nor_this' and id = /* :no */ :ID"
                << "id" << i << QVariant(5) << QStringList{"Evans"};
            // Clark (0.25) and Evans (42) are below 100. davis has a null salary, which never
            // compares true.
            QTest::addRow("%s float", n)
                << b << "select name from people where salary < :LIMIT order by id" << "limit" << f << QVariant(100.0)
                << QStringList{"Clark", "Evans"};
            QTest::addRow("%s date", n)
                << b << "select name from people where hired = :D" << "D" << d
                << QVariant(QDateTime(QDate(2000, 2, 29), QTime(0, 0))) << QStringList{"Evans"};
            // A null value makes "name = :WHO" true for no row.
            QTest::addRow("%s null matches nothing", n)
                << b << "select name from people where name = :WHO" << "WHO" << s << QVariant() << QStringList{};
        }
    }
    void variables()
    {
        QFETCH(QString, sql);
        QFETCH(QString, declared);
        QFETCH(int, type);
        QFETCH(QVariant, value);
        QFETCH(QStringList, expected);
        openBackend();
        DataSet ds;
        ds.setSession(db->session.get());
        ds.declareVariable(declared, VariableType(type));
        // A declared variable with no marker in the statement must not make open fail.
        ds.declareVariable(QStringLiteral("UNUSED"), VariableType::String); // declared, no marker: not bound
        // Sets the value under the upper-case name to show that lookup ignores case.
        ds.setVariable(declared.toUpper(), value);
        ds.setSqlText(sql);
        ds.open();
        QStringList names;
        for (; !ds.eof(); ds.next())
            names.append(ds.text(QStringLiteral("NAME")));
        QCOMPARE(names, expected);
    }

    void variablesSurviveSqlChanges_data() { backends_data(); }
    void variablesSurviveSqlChanges()
    {
        openBackend();
        DataSet ds;
        ds.setSession(db->session.get());
        // Declarations and values belong to the data set, not to the statement, so a new SQL text
        // reuses them. The marker :Id still finds ID.
        ds.declareVariable(QStringLiteral("ID"), VariableType::Integer);
        ds.setVariable(QStringLiteral("id"), 3);
        ds.setSqlText(QStringLiteral("select name from people where id = :ID"));
        ds.open();
        QCOMPARE(ds.text(QStringLiteral("NAME")), QStringLiteral("Clark"));
        ds.close();
        ds.setSqlText(QStringLiteral("select note from people where id = :Id"));
        ds.open();
        QCOMPARE(ds.text(QStringLiteral("NOTE")), QStringLiteral("line one\nline two"));
        QCOMPARE(ds.variables().size(), 1);
        // Setting a variable that was never declared throws DatabaseError.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, ds.setVariable(QStringLiteral("OTHER"), 1));
    }

    void undeclaredMarkerIsNamed_data() { backends_data(); }
    void undeclaredMarkerIsNamed()
    {
        openBackend();
        DataSet ds;
        ds.setSession(db->session.get());
        ds.setSqlText(QStringLiteral("select name\nfrom people where id = :MISSING"));
        try {
            ds.open();
            QFAIL("an undeclared marker must fail");
        } catch (const DatabaseError &e) {
            QVERIFY2(e.message().contains(QLatin1String("MISSING")), qPrintable(e.message()));
            QCOMPARE(e.line(), 2);
            QCOMPARE(e.position(), 24);
        }
        QVERIFY(!ds.isActive());
        // errorLine on the data set keeps the line after the throw.
        QCOMPARE(ds.errorLine(), 2);
    }

    // -------------------------------------------------------------- statements and errors
    void nonQueryIsExecuted_data() { backends_data(); }
    void nonQueryIsExecuted()
    {
        openBackend();
        DataSet ds;
        ds.setSession(db->session.get());
        ds.declareVariable(QStringLiteral("N"), VariableType::String);
        ds.setVariable(QStringLiteral("N"), QStringLiteral("X"));
        ds.setSqlText(QStringLiteral("update people set note = :N where id < 3"));
        QSignalSpy opened(&ds, &DataSet::afterOpen);
        // A statement that is not a query runs without making the data set active or emitting
        // afterOpen.
        ds.open();
        QVERIFY(!ds.isActive());
        QCOMPARE(opened.count(), 0);
        // Rows with ids 1 and 2 are updated. The change stays in an open transaction until the
        // rollback.
        QCOMPARE(ds.rowsAffected(), 2);
        QVERIFY(db->session->inTransaction());
        db->session->rollback();
        QVERIFY(!db->session->inTransaction());
        ds.setSqlText(QStringLiteral("select count(*) from people where note = 'X'"));
        ds.open();
        // After the rollback no note is 'X'.
        QCOMPARE(ds.integer(0, 0), 0);
    }

    void errorCarriesLineAndPosition_data() { backends_data(); }
    void errorCarriesLineAndPosition()
    {
        openBackend();
        DataSet ds;
        ds.setSession(db->session.get());
        ds.setSql({QStringLiteral("select name"), QStringLiteral("  from people where no_such_column = 1"),
                   QStringLiteral("order by 1")});
        try {
            ds.open();
            QFAIL("the statement must fail");
        } catch (const DatabaseError &e) {
            QVERIFY2(e.message().contains(QLatin1String("no_such_column"), Qt::CaseInsensitive), qPrintable(e.message()));
            // Only the sqlite backend reports where the error is. Column 21 of "  from people
            // where no_such_column = 1" is where no_such_column begins. The ODBC backend gives 0
            // for the line.
            if (db->backend == QLatin1String("sqlite")) {
                QCOMPARE(e.line(), 2);
                QCOMPARE(e.position(), 21);
            }
        }
        QCOMPARE(ds.errorLine(), db->backend == QLatin1String("sqlite") ? 2 : 0);
        // The next successful open clears the position.
        ds.setSqlText(QStringLiteral("select name from people"));
        ds.open();
        QCOMPARE(ds.errorLine(), 0);
        QCOMPARE(ds.errorPosition(), 0);
    }

    // The database would take a NUL for the statement's end and drop what follows (the
    // query editor reads no file holding one; pasted text may still): refused, with the
    // NUL's place, before anything reaches the database.
    void statementHoldingANulIsRefused_data()
    {
        // The road column picks the call that receives the text: open, describe, or the session's
        // execute.
        addBackendColumn();
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("position");
        // A string of one NUL character, spliced into each statement.
        const QString nul(QChar(0));
        for (const QString &b : testBackends()) {
            QTest::newRow(qPrintable(b + ": data set, a query")) << b << "open"
                << QStringLiteral("select name from people\nwhere id = 1") + nul + QStringLiteral(" or id = 2") << 2 << 13;
            QTest::newRow(qPrintable(b + ": data set, a change")) << b << "open"
                << QStringLiteral("delete from people where id = 1") + nul << 1 << 32;
            QTest::newRow(qPrintable(b + ": data set, described")) << b << "describe"
                << nul + QStringLiteral("select name from people") << 1 << 1;
            QTest::newRow(qPrintable(b + ": session")) << b << "session"
                << QStringLiteral("update people set note = 'x") + nul + QStringLiteral("y'") << 1 << 28;
        }
    }
    void statementHoldingANulIsRefused()
    {
        openBackend();
        QFETCH(QString, road);
        QFETCH(QString, sql);
        QFETCH(int, line);
        QFETCH(int, position);
        DataSet ds;
        ds.setSession(db->session.get());
        ds.setSqlText(sql);
        try {
            if (road == QLatin1String("session"))
                db->session->execute(sql);
            else if (road == QLatin1String("describe"))
                ds.describe();
            else
                ds.open();
            QFAIL("the statement must be refused");
        } catch (const DatabaseError &e) {
            QCOMPARE(e.message(), QStringLiteral("The statement holds a NUL character (line %1, position %2), which would "
                                                 "end it there: remove the character and try again.")
                                      .arg(line)
                                      .arg(position));
            QCOMPARE(e.line(), line);
            QCOMPARE(e.position(), position);
        }
        QVERIFY(!ds.isActive());
        // Only a data set records the error's line. Running through the session leaves the data
        // set's errorLine at 0.
        QCOMPARE(ds.errorLine(), road == QLatin1String("session") ? 0 : line);
        // The refusal happens before anything starts a transaction.
        QVERIFY(!db->session->inTransaction());
        // Nothing of it ran: no row deleted, no note changed.
        ds.setSqlText(QStringLiteral("select count(*), count(case when note like 'x%' then 1 end) from people"));
        ds.open();
        QCOMPARE(ds.integer(0, 0), 5);
        QCOMPARE(ds.integer(0, 1), 0);
    }

    // -------------------------------------------------------------- sessions and threads
    void breakStopsALongStatement_data() { backends_data(); }
    void breakStopsALongStatement()
    {
        openBackend();
        DataSet ds;
        ds.setSession(db->session.get());
        // A recursive count to a billion keeps the statement busy long enough to be stopped.
        ds.setSqlText(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 1000000000)\n"
                                     "select max(i) from n"));
        std::atomic<bool> failed{false};
        // ds is opened on a worker thread while the test thread waits for the session to report
        // executing and then breaks it. failed is atomic because the two threads share it.
        QThread *worker = QThread::create([&] {
            try {
                ds.open();
            } catch (const DatabaseError &) {
                failed = true;
            }
        });
        worker->start();
        // Breaking before the statement starts would test nothing, so the test waits up to 5 s for
        // execution to begin.
        QTRY_VERIFY_WITH_TIMEOUT(db->session->isExecuting(), 5000);
        db->session->breakExecution();
        // Generous: the statement alone would run for many minutes, so an end that comes
        // with the error is the break's.
        QVERIFY(worker->wait(120000));
        delete worker;
        QVERIFY(failed);
        // A broken open leaves the data set inactive.
        QVERIFY(!ds.isActive());
        // The session still works afterwards.
        QCOMPARE(db->session->execute(QStringLiteral("update people set note = note where id = 1")), 1);
    }

    // The session counts a statement as executing a little before it reaches the
    // database; a break in that window must still stop it, every time.
    void breakRightAfterExecutingBeginsIsNeverLost_data() { backends_data(); }
    void breakRightAfterExecutingBeginsIsNeverLost()
    {
        openBackend();
        // The race is timing-dependent, so it is tried 50 times.
        for (int attempt = 0; attempt < 50; ++attempt) {
            DataSet ds;
            ds.setSession(db->session.get());
            ds.setSqlText(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 1000000000)\n"
                                         "select max(i) from n"));
            std::atomic<bool> finished{false};
            QString error;
            QThread *worker = QThread::create([&] {
                try {
                    ds.open();
                } catch (const DatabaseError &e) {
                    error = e.message();
                }
                finished = true;
            });
            worker->start();
            QDeadlineTimer startLimit(5000);
            // The test thread spins without sleeping, so the break lands as close as possible
            // after isExecuting turns true. It also stops if the worker has already finished or 5
            // s pass.
            while (!db->session->isExecuting() && !finished && !startLimit.hasExpired())
                QThread::yieldCurrentThread();
            db->session->breakExecution();
            const bool stopped = worker->wait(5000);
            // The break is repeated every second until the worker ends, so the run finishes and
            // the failure is reported with the attempt number and error.
            if (!stopped) { // let the run end rather than hang: the break was lost
                while (!worker->wait(1000))
                    db->session->breakExecution();
            }
            delete worker;
            const QString context = QStringLiteral("attempt %1: %2").arg(attempt).arg(error);
            QVERIFY2(stopped, qPrintable(context));
            // SQLite's own "interrupted" (through the ODBC driver when it cancels the
            // running step), or the ODBC layer's own when the break came first.
            QVERIFY2(error.contains(QLatin1String("interrupted")) || error.startsWith(QLatin1String("Operation canceled")),
                     qPrintable(context));
            // The session no longer counts itself as executing once the broken statement has
            // ended.
            QVERIFY(!db->session->isExecuting());
        }
        // The pending break ended with its statement: the next one runs.
        QCOMPARE(db->session->execute(QStringLiteral("update people set note = note where id = 1")), 1);
    }

    void workerAndWindowShareASession_data() { backends_data(); }
    void workerAndWindowShareASession()
    {
        openBackend();
        // The session is made thread-safe before the worker and this thread use it at the same
        // time.
        db->session->setThreadSafe(true);
        DataSet ds;
        ds.setSession(db->session.get());
        // The worker fetches all 200000 rows inside open, so it stays busy while this thread keeps
        // executing and committing updates on the same session.
        ds.setQueryAllRecords(true);
        ds.setSqlText(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 200000)\n"
                                     "select i from n"));
        QSignalSpy opened(&ds, &DataSet::afterOpen);
        QString error;
        QThread *worker = QThread::create([&] {
            try {
                ds.open();
            } catch (const DatabaseError &e) {
                error = e.message();
            }
        });
        worker->start();
        // Meanwhile the window runs its own statements on the same session.
        int statements = 0;
        while (!worker->isFinished()) {
            db->session->execute(QStringLiteral("update people set salary = salary where id = 2"));
            db->session->commit();
            ++statements;
        }
        worker->wait();
        delete worker;
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(statements > 0);
        QCOMPARE(ds.recordCount(), 200000);
        // Row 199999, the last one, holds 200000, the last value of the count.
        QCOMPARE(ds.integer(199999, 0), 200000);
        QCOMPARE(opened.count(), 1);
    }

    void reconnectKeepsLogonAndDropsOpenStatements_data() { backends_data(); }
    void reconnectKeepsLogonAndDropsOpenStatements()
    {
        openBackend();
        DataSet ds;
        ds.setSession(db->session.get());
        // With a buffer of 1 only Adams is fetched before the reconnect.
        ds.setFetchBuffer(1);
        ds.setSqlText(QStringLiteral("select name from people order by id"));
        ds.open();
        QSignalSpy disconnected(db->session.get(), &Session::disconnected);
        db->session->reconnect();
        QVERIFY(db->session->isConnected());
        // reconnect ends the old connection, emitting disconnected once, and connects again with
        // the same logon.
        QCOMPARE(disconnected.count(), 1);
        // The rows already fetched stay readable; nothing more comes from the old connection.
        QCOMPARE(ds.text(0, 0), QStringLiteral("Adams"));
        // The open statement died with the old connection, so fetchMore returns no rows.
        QCOMPARE(ds.fetchMore(), 0);
        ds.close();
        ds.open();
        ds.fetchAll();
        QCOMPARE(ds.recordCount(), 5);
        db->session->disconnect();
        QVERIFY(!db->session->isConnected());
        ds.close();
        // With the session disconnected, opening throws.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, ds.open());
    }

    // A session with no rollback on disconnect ends its connection as a normal logoff
    // does: the open work is committed, whether the session disconnects, reconnects
    // (as the query editor does before every statement) or goes away. Any other session
    // rolls it back.
    void disconnectEndsTheOpenWork_data()
    {
        addBackendColumn();
        QTest::addColumn<bool>("rollbackOnDisconnect");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QString>("name");
        for (const QString &b : testBackends()) {
            for (const char *end : {"disconnect", "reconnect", "destroy"}) {
                // Without rollback on disconnect the update survives, so another session reads
                // "Changed". With rollback it reads the original "Adams".
                QTest::addRow("%s, no rollback, %s", qPrintable(b), end) << b << false << end << "Changed";
                QTest::addRow("%s, rollback, %s", qPrintable(b), end) << b << true << end << "Adams";
            }
        }
    }
    void disconnectEndsTheOpenWork()
    {
        QFETCH(bool, rollbackOnDisconnect);
        QFETCH(QString, end);
        QFETCH(QString, name);
        openBackend();
        // Sessions start with rollback on disconnect set.
        QVERIFY(db->session->rollbackOnDisconnect()); // the default
        db->session->setRollbackOnDisconnect(rollbackOnDisconnect);
        db->session->execute(QStringLiteral("update people set name = 'Changed' where id = 1"));
        QVERIFY(db->session->inTransaction());
        // The logon is copied before the ending, because the destroy case drops the session
        // object.
        const LogonValues logon = db->session->logon();
        if (end == QLatin1String("disconnect"))
            db->session->disconnect();
        else if (end == QLatin1String("reconnect"))
            db->session->reconnect();
        else
            db->session.reset();

        Session other;
        other.setLogon(logon);
        // A separate session reads what the first one left in the database.
        other.connect();
        DataSet ds;
        ds.setSession(&other);
        ds.setSqlText(QStringLiteral("select name from people where id = 1"));
        ds.open();
        QCOMPARE(ds.text(0, 0), name);
    }

    // -------------------------------------------------------------- editing by row id
    void editInsertDeleteByRowId_data() { backends_data(); }
    void editInsertDeleteByRowId()
    {
        openBackend();
        DataSet ds;
        ds.setSession(db->session.get());
        // With commit on post, each post writes and commits, so no transaction stays open.
        ds.setCommitOnPost(true);
        // The row id in the select list is what makes the data set modifiable.
        ds.setSql({QStringLiteral("Select A.RowId,"), QStringLiteral("       A.*"), QStringLiteral("From   PEOPLE A"),
                   QStringLiteral("Where 1=1"), QStringLiteral("Order By A.ID")});
        ds.open();
        QVERIFY(ds.canModify());
        QSignalSpy posted(&ds, &DataSet::afterPost);

        // Update: only the changed field is written, and committed.
        QVERIFY(ds.locate(QStringLiteral("NAME"), QStringLiteral("Baker")));
        ds.edit();
        QCOMPARE(ds.state(), DataSet::State::Edit);
        ds.setFieldValue(ds.fieldIndex(QStringLiteral("SALARY")), QStringLiteral("3100.75"));
        // The date is given as text in the display format.
        ds.setFieldValue(ds.fieldIndex(QStringLiteral("HIRED")), QStringLiteral("02/03/2022"));
        ds.post();
        QCOMPARE(ds.state(), DataSet::State::Browse);
        QCOMPARE(posted.count(), 1);
        QVERIFY(!db->session->inTransaction());
        QCOMPARE(ds.text(QStringLiteral("SALARY")), QStringLiteral("3100.75"));

        // Cancel restores what was there.
        ds.edit();
        ds.setFieldValue(ds.fieldIndex(QStringLiteral("NAME")), QStringLiteral("Changed"));
        ds.cancel();
        QCOMPARE(ds.text(QStringLiteral("NAME")), QStringLiteral("Baker"));

        // Insert a new row.
        ds.insert();
        QCOMPARE(ds.state(), DataSet::State::Insert);
        ds.setFieldValue(ds.fieldIndex(QStringLiteral("ID")), 9);
        ds.setFieldValue(ds.fieldIndex(QStringLiteral("NAME")), QStringLiteral("Inserted"));
        ds.post();
        QCOMPARE(posted.count(), 2);
        QCOMPARE(ds.recordCount(), 6);
        // The new row can be changed again (located by the row id the insert gave it).
        ds.setFieldValue(ds.fieldIndex(QStringLiteral("NAME")), QStringLiteral("Inserted again"));
        ds.post();
        QCOMPARE(posted.count(), 3);

        // Delete one.
        QVERIFY(ds.locate(QStringLiteral("NAME"), QStringLiteral("clark"), true));
        ds.remove();
        QCOMPARE(ds.recordCount(), 5);

        // What the database holds now, seen through a second data set.
        DataSet check;
        check.setSession(db->session.get());
        check.setSqlText(QStringLiteral("select id, name, salary, hired from people order by id"));
        check.setQueryAllRecords(true);
        check.open();
        QStringList rows;
        for (int r = 0; r < check.recordCount(); ++r)
            rows.append(check.text(r, 0) + u' ' + check.text(r, 1) + u' ' + check.text(r, 2) + u' ' + check.text(r, 3));
        // NULL cells read as empty text: davis has no salary, and the inserted row has neither
        // salary nor date.
        QCOMPARE(rows, QStringList({"1 Adams 1250.5 01/31/2020", "2 Baker 3100.75 02/03/2022", "4 davis  12/31/1999",
                                    "5 Evans 42 02/29/2000", "9 Inserted again  "}));
    }

    void readOnlyAndJoinedDataRefuseChanges_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("readOnly");
        for (const QString &b : testBackends()) {
            const QByteArray name = b.toUtf8();
            // Each case blocks changes differently: the read-only flag, a select without a row id,
            // or a join of two tables.
            QTest::addRow("%s read-only", name.constData()) << b << "select a.rowid, a.* from people a" << true;
            QTest::addRow("%s no row id", name.constData()) << b << "select a.* from people a" << false;
            QTest::addRow("%s join", name.constData())
                << b << "select a.rowid, a.name from people a, people b where a.id = b.id" << false;
        }
    }
    void readOnlyAndJoinedDataRefuseChanges()
    {
        QFETCH(QString, sql);
        QFETCH(bool, readOnly);
        openBackend();
        DataSet ds;
        ds.setSession(db->session.get());
        ds.setReadOnly(readOnly);
        ds.setSqlText(sql);
        ds.open();
        QVERIFY(!ds.canModify());
        QVERIFY_THROWS_EXCEPTION(vandrel::Error, ds.edit());
        QVERIFY_THROWS_EXCEPTION(vandrel::Error, ds.insert());
        QVERIFY_THROWS_EXCEPTION(vandrel::Error, ds.remove());
        // The refused calls leave the data set browsing.
        QCOMPARE(ds.state(), DataSet::State::Browse);
    }

    // -------------------------------------------------------------- query-by-example
    void queryByExample_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("expected");
        for (const QString &b : testBackends()) {
            const QByteArray name = b.toUtf8();
            const char *n = name.constData();
            QTest::addRow("%s text equals", n) << b << "NAME" << "Baker" << QStringList{"Baker"};
            // "%a%s" matches Adams, davis and Evans. Baker and Clark do not end in s.
            QTest::addRow("%s pattern", n) << b << "NAME" << "%a%s" << QStringList{"Adams", "davis", "Evans"};
            // In the pattern, _ matches NOTE's % and the trailing % matches its _, so only "50%
            // off_" matches.
            QTest::addRow("%s wildcard in value", n) << b << "NOTE" << "50_ off%" << QStringList{"Evans"};
            QTest::addRow("%s number as number", n) << b << "SALARY" << "42" << QStringList{"Evans"};
            // An entry starting with an operator becomes a comparison: salaries 1250.5 and 3000
            // qualify.
            QTest::addRow("%s comparison", n) << b << "SALARY" << ">= 1250.5" << QStringList{"Adams", "Baker"};
            QTest::addRow("%s date in display format", n) << b << "HIRED" << "12/31/1999" << QStringList{"davis"};
            // WHO is the select list's alias for name, and conditions on it apply to that column.
            QTest::addRow("%s alias of the select list", n) << b << "WHO" << "Clark" << QStringList{"Clark"};
        }
    }
    void queryByExample()
    {
        QFETCH(QString, field);
        QFETCH(QString, entry);
        QFETCH(QStringList, expected);
        openBackend();
        DataSet ds;
        ds.setSession(db->session.get());
        ds.setSqlText(QStringLiteral("select name, name who, salary, hired, note from people order by id"));
        // executeQuery outside query mode throws.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, ds.executeQuery());
        ds.setQueryByExample(true);
        QCOMPARE(ds.state(), DataSet::State::Query);
        // Query mode offers one empty record to type conditions into.
        QCOMPARE(ds.recordCount(), 1);
        QVERIFY(ds.text(0, 0).isEmpty());
        ds.setQueryValue(ds.fieldIndex(field), entry);
        ds.executeQuery();
        QCOMPARE(ds.state(), DataSet::State::Browse);
        QStringList names;
        for (; !ds.eof(); ds.next())
            names.append(ds.text(QStringLiteral("NAME")));
        QCOMPARE(names, expected);
        // A refresh keeps the conditions.
        ds.refresh();
        QCOMPARE(ds.recordCount(), expected.size());
    }

    void queryByExampleRefusesBadEntries_data() { backends_data(); }
    void queryByExampleRefusesBadEntries()
    {
        openBackend();
        DataSet ds;
        ds.setSession(db->session.get());
        ds.setSqlText(QStringLiteral("select name, salary from people"));
        ds.setQueryByExample(true);
        ds.setQueryValue(1, QStringLiteral("lots"));
        // "lots" is no number for SALARY, so executeQuery throws.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, ds.executeQuery());
        QCOMPARE(ds.state(), DataSet::State::Query); // still in query mode: nothing lost
        QCOMPARE(ds.queryValue(1), QStringLiteral("lots"));
    }

    // -------------------------------------------------------------- master-detail
    void detailFollowsMaster_data() { backends_data(); }
    void detailFollowsMaster()
    {
        openBackend();
        db->session->execute(QStringLiteral("CREATE TABLE PETS (OWNER_ID INTEGER, PET VARCHAR2(20))"));
        for (const auto &[owner, pet] : {std::pair{1, "cat"}, {1, "dog"}, {3, "fish"}})
            db->session->execute(QStringLiteral("INSERT INTO PETS (OWNER_ID, PET) VALUES (:O, :P)"),
                                 {{QStringLiteral("O"), owner}, {QStringLiteral("P"), QString::fromLatin1(pet)}});
        DataSet master;
        master.setSession(db->session.get());
        master.setSqlText(QStringLiteral("select id, name from people order by id"));
        DataSet detail;
        detail.setSession(db->session.get());
        detail.setSqlText(QStringLiteral("select pet from pets where owner_id = :OWNER order by pet"));
        detail.declareVariable(QStringLiteral("OWNER"), VariableType::Integer);
        // The master's ID field feeds the detail's variable. "owner" matches the declared OWNER
        // whatever its case.
        detail.setMaster(&master, QStringLiteral("ID"), QStringLiteral("owner"));
        auto pets = [&] {
            QStringList list;
            for (int r = 0; r < detail.recordCount(); ++r)
                list.append(detail.text(r, 0));
            return list;
        };
        // Opening the master opens the detail for the master's current row.
        master.open();
        QVERIFY(detail.isActive());
        QCOMPARE(pets(), QStringList({"cat", "dog"}));
        master.next();
        // Baker (ID 2) owns no pets, and Clark (ID 3) owns the fish.
        QCOMPARE(pets(), QStringList());
        master.next();
        QCOMPARE(pets(), QStringList({"fish"}));
        master.close();
        // Closing the master closes the detail.
        QVERIFY(!detail.isActive());
    }

    void detailErrorIsReportedNotThrown_data() { backends_data(); }
    void detailErrorIsReportedNotThrown()
    {
        openBackend();
        DataSet master;
        master.setSession(db->session.get());
        master.setSqlText(QStringLiteral("select id from people"));
        DataSet detail;
        detail.setSession(db->session.get());
        detail.setSqlText(QStringLiteral("select x from no_such_table where id = :ID"));
        detail.setMaster(&master, QStringLiteral("ID"), QStringLiteral("ID"));
        QSignalSpy errors(&detail, &DataSet::errorOccurred);
        master.open();
        // The detail's failing statement is reported once through errorOccurred, while master.open
        // itself does not throw.
        QCOMPARE(errors.count(), 1);
        QVERIFY(!detail.isActive());
    }

    // -------------------------------------------------------------- locate
    void locate_data()
    {
        addBackendColumn();
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("caseInsensitive");
        QTest::addColumn<int>("row");
        for (const QString &b : testBackends()) {
            const QByteArray name = b.toUtf8();
            const char *n = name.constData();
            QTest::addRow("%s text", n) << b << "NAME" << QVariant("Evans") << false << 4;
            // Without the flag, "evans" does not match "Evans".
            QTest::addRow("%s case matters", n) << b << "NAME" << QVariant("evans") << false << -1;
            QTest::addRow("%s without case", n) << b << "NAME" << QVariant("DAVIS") << true << 3;
            QTest::addRow("%s number", n) << b << "SALARY" << QVariant(0.25) << false << 2;
            QTest::addRow("%s date", n) << b << "HIRED" << QVariant(QDateTime(QDate(2000, 2, 29), QTime(0, 0))) << false << 4;
        }
    }
    void locate()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(bool, caseInsensitive);
        QFETCH(int, row);
        openBackend();
        DataSet ds;
        ds.setSession(db->session.get());
        // With a buffer of 1, locate must fetch further rows to reach rows 2 to 4.
        ds.setFetchBuffer(1); // locate fetches as far as it must
        ds.setSqlText(QStringLiteral("select * from people order by id"));
        ds.open();
        ds.next();
        QCOMPARE(ds.locate(field, value, caseInsensitive), row >= 0);
        // A failed locate stays on the current record, which is row 1 after next.
        QCOMPARE(ds.recNo(), row >= 0 ? row : 1);
    }

    void refusedLogonIsAClearError()
    {
        TestDatabase database;
        auto created = makeTestDatabase(QStringLiteral("sqlite"));
        Session session;
        // The folder has no owner file for NOBODY, so the logon is refused and the message quotes
        // the name.
        session.setLogon({QStringLiteral("NOBODY"), QString(), created->folder.path()});
        try {
            session.connect();
            QFAIL("an unknown owner must be refused");
        } catch (const DatabaseError &e) {
            QVERIFY2(e.message().contains(QLatin1String("\"NOBODY\"")), qPrintable(e.message()));
        }
        QVERIFY(!session.isConnected());
    }

    // No database at all: a plain word of what is missing, not the driver manager's.
    void emptyDatabaseIsNamedPlainly_data()
    {
        QTest::addColumn<QString>("database");
        QTest::newRow("empty") << QString();
        // A database name of only blanks is refused like an empty one, with the same message.
        QTest::newRow("blanks") << QStringLiteral("   ");
    }
    void emptyDatabaseIsNamedPlainly()
    {
        QFETCH(QString, database);
        Session session;
        session.setLogon({QStringLiteral("SCOTT"), QStringLiteral("tiger"), database});
        try {
            session.connect();
            QFAIL("a logon without a database must be refused");
        } catch (const DatabaseError &e) {
            QCOMPARE(e.message(), QStringLiteral("No database was chosen: choose one in the list (\"demo\" is the demo "
                                                 "database)."));
        }
        // A refused logon leaves the session disconnected.
        QVERIFY(!session.isConnected());
    }
};

QTEST_MAIN(TestDbLayer)
#include "test_db_layer.moc"
