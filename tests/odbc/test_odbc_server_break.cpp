// The ODBC backend against a real server (PostgreSQL through psqlODBC), as a window uses
// it: grid requests in the background query thread, Stop, a row another client holds, the
// server going away in the middle of a result, its process killed, and its process
// stopped (a hung host or a dropped network look the same to the client).
#include "PostgresRequired.h"

#include "db/DataSet.h"
#include "db/Session.h"
#include "db/odbc/OdbcLink.h"
#include "dbwidgets/DataGrid.h"
#include "sound/SoundPlayer.h"
#include "sqlthread/GridRequest.h"
#include "sqlthread/SQLThread.h"
#include "sqlthread/SqlThreadHost.h"
#include "widgets/Messages.h"

#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QTimer>
#include <QTest>
#include <csignal>

using vandrel::testing::LocalPostgresServer;

class TestOdbcServerBreak : public QObject {
    Q_OBJECT
    LocalPostgresServer m_server;
    vandrel::RecordingMessageService m_messages;
    vandrel::RecordingSoundPlayer m_sounds;
    std::unique_ptr<vdb::Session> m_session; // the window's
    std::unique_ptr<vdb::Session> m_other;   // another client of the same server
    std::unique_ptr<vdb::DataSet> m_dataSet;
    std::unique_ptr<QWidget> m_window;
    vandrel::DataGrid *m_grid = nullptr;
    std::unique_ptr<GridRequest> m_request;
    QString m_backendPid; // the window's session as the server knows it
    bool m_backendStopped = false;

    static std::unique_ptr<vdb::Session> connectTo(const LocalPostgresServer &server)
    {
        auto session = std::make_unique<vdb::Session>();
        session->setLogon(server.logon());
        session->connect();
        return session;
    }

    // The first value of a query, read in this thread; the read's transaction is ended, so
    // the next look at the server's statistics sees them anew.
    static QString firstValue(vdb::Session &session, const QString &sql)
    {
        vdb::DataSet ds;
        ds.setSession(&session);
        ds.setSqlText(sql);
        ds.open();
        const QString value = ds.recordCount() > 0 ? ds.text(0, 0) : QStringLiteral("<no row>");
        ds.close();
        if (!session.inTransaction())
            session.rollback();
        return value;
    }

    // What the server says the window's session is doing: "state:wait kind:statement",
    // e.g. "active:Lock:update accounts ..." while it waits for a row lock.
    QString serverState()
    {
        // The other client may be inside a transaction (it holds the row our update waits
        // for), and the server keeps one picture of its sessions for a whole transaction:
        // let it go, so that each call reads the sessions as they are now.
        firstValue(*m_other, QStringLiteral("select pg_stat_clear_snapshot()"));
        return firstValue(*m_other,
                          QStringLiteral("select state || ':' || coalesce(wait_event_type, '') || ':' || query from pg_stat_activity "
                                         "where pid = %1")
                              .arg(m_backendPid));
    }

    // Stop, as the window's button does; true when the request then ended. The wait is
    // generous: how quickly Stop answers is a matter for the benchmarks, not a test.
    bool stopAndWait(QSignalSpy &completed)
    {
        if (!m_request->breakRunning())
            return false;
        QDeadlineTimer deadline(120000);
        while (completed.isEmpty() && !deadline.hasExpired())
            QTest::qWait(5);
        return !completed.isEmpty();
    }

    bool signalBackend(int signal) { return ::kill(pid_t(m_backendPid.toLongLong()), signal) == 0; }
    void continueBackend()
    {
        if (m_backendStopped && signalBackend(SIGCONT))
            m_backendStopped = false;
    }

    // Whether the statement runs on the server: a sleep, or a cursor's fetches.
    bool runningOnServer(const QString &runningText)
    {
        const QString state = serverState();
        return state.startsWith(QLatin1String("active:")) && state.contains(runningText);
    }

    static bool saysConnectionLost(const QString &text)
    {
        return text.contains(QLatin1String("connection to the database was lost"));
    }

    // The next statement on the window's session fails, saying the connection was lost.
    static QString nextStatementFailure(vdb::Session &session)
    {
        try {
            firstValue(session, QStringLiteral("select 1"));
        } catch (const vdb::DatabaseError &error) {
            return error.message();
        }
        return QStringLiteral("<the statement succeeded>");
    }

    // The one dialog shown: the break's message, as an error of the database.
    bool interruptedMessageShown() const
    {
        return m_messages.shown.size() == 1 && m_messages.shown.at(0).text.startsWith(QLatin1String("Oracle Error: "))
               && m_messages.shown.at(0).text.contains(vdb::odbc::OdbcLink::breakError().message());
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<TSQLThread *>();
        START_SERVER_OR_SKIP(m_server);
    }

    void init()
    {
        m_messages.shown.clear();
        vandrel::setMessageService(&m_messages);
        m_sounds.clear();
        vandrel::setSoundPlayer(&m_sounds);
        if (!m_server.isRunning())
            QVERIFY2(m_server.start(), qPrintable(m_server.why()));
        m_session = connectTo(m_server);
        m_other = connectTo(m_server);
        m_backendPid = firstValue(*m_session, QStringLiteral("select pg_backend_pid()"));
        m_session->execute(QStringLiteral("drop table if exists accounts"));
        m_session->execute(QStringLiteral("drop table if exists notes"));
        m_session->execute(
            QStringLiteral("create table accounts (id integer primary key, owner varchar(40), balance numeric(12, 2))"));
        m_session->execute(QStringLiteral("create table notes (line varchar(80))"));
        m_session->execute(QStringLiteral("insert into accounts values (1, 'Zoë Łukasiewicz', 100)"));
        m_session->commit();

        m_dataSet = std::make_unique<vdb::DataSet>();
        m_dataSet->setSession(m_session.get());
        m_window = std::make_unique<QWidget>();
        m_grid = new vandrel::DataGrid(m_window.get());
        GridRequest::Setup setup;
        setup.session = m_session.get();
        setup.dataSet = m_dataSet.get();
        setup.host = std::make_shared<SqlThreadHost>(m_window.get());
        setup.grid = m_grid;
        m_request = std::make_unique<GridRequest>(std::move(setup));
        m_window->show();
    }

    void cleanup()
    {
        continueBackend();
        m_request.reset();
        m_window.reset();
        m_dataSet.reset();
        m_other.reset();
        m_session.reset();
        vandrel::setMessageService(nullptr);
        vandrel::setSoundPlayer(nullptr);
    }

    // Stop cancels the statement on the server: a long sleep, and a long result the
    // thread is still fetching, each of which would run for many minutes. Both end with the
    // break's message, the server no longer runs them, and the session takes the next
    // statement.
    void stopEndsTheStatementOnTheServer_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<bool>("fetchAll");
        QTest::newRow("sleep") << "select pg_sleep(3600)" << false;
        QTest::newRow("long fetch")
            << "select g, 'Ünïcode 中文 ' || g as label, pg_sleep(0.0002) as pause from generate_series(1, 100000000) g"
            << true;
    }

    void stopEndsTheStatementOnTheServer()
    {
        QFETCH(QString, statement);
        QFETCH(bool, fetchAll);
        QSignalSpy completed(m_request.get(), &GridRequest::completed);
        QVERIFY(m_request->run({statement}, {}, [fetchAll](vdb::DataSet &ds) { ds.setQueryAllRecords(fetchAll); }));
        // Running on the server: the sleep, or the cursor's fetches (the first buffer is
        // long read by then).
        const QString runningText = fetchAll ? QStringLiteral(":fetch ") : QStringLiteral("pg_sleep(3600)");
        QTRY_VERIFY_WITH_TIMEOUT(runningOnServer(runningText), 20000);
        QVERIFY(m_request->isRunning());

        QVERIFY(stopAndWait(completed));
        QVERIFY2(interruptedMessageShown(), qPrintable(m_messages.texts().join(u'\n')));
        QTRY_VERIFY_WITH_TIMEOUT(!serverState().startsWith(QLatin1String("active")), 5000);

        // The same session takes the next statement, through the thread and here.
        m_messages.shown.clear();
        QVERIFY(m_request->run({QStringLiteral("select owner from accounts where id = 1")}));
        QTRY_COMPARE_WITH_TIMEOUT(completed.size(), 2, 20000);
        QVERIFY2(m_messages.shown.isEmpty(), qPrintable(m_messages.texts().join(u'\n')));
        QCOMPARE(m_grid->model()->index(0, 0).data().toString(), QStringLiteral("Zoë Łukasiewicz"));
        QCOMPARE(firstValue(*m_session, QStringLiteral("select 6 * 7")), QStringLiteral("42"));
    }

    // A row another client changed and has not committed: our UPDATE waits for it, as on
    // Oracle, and the window answers meanwhile. Stop ends the wait, leaving the work done
    // before it in our transaction and nothing of the broken statement; once the other
    // commits, the same update goes through.
    void stopEndsTheWaitForAnotherClientsLock()
    {
        m_other->execute(QStringLiteral("update accounts set balance = 500 where id = 1"));
        m_session->execute(QStringLiteral("insert into notes values ('before the wait')"));
        QSignalSpy completed(m_request.get(), &GridRequest::completed);
        const QStringList update{QStringLiteral("update accounts set balance = balance + 100, owner = 'Ærø 東京'"),
                                 QStringLiteral("where id = 1")};
        QVERIFY(m_request->run(update));
        QTRY_VERIFY_WITH_TIMEOUT(serverState().startsWith(QLatin1String("active:Lock")), 20000);

        // The window answers while the update waits.
        bool answered = false;
        QTimer::singleShot(0, m_window.get(), [&] { answered = m_request->isRunning(); });
        QTRY_VERIFY_WITH_TIMEOUT(answered, 5000);

        QVERIFY(stopAndWait(completed));
        QVERIFY2(interruptedMessageShown(), qPrintable(m_messages.texts().join(u'\n')));
        // Our session waits for no lock any more (psqlODBC settles the cancelled statement's
        // protocol with the next one, so the server may still call the session active).
        QTRY_COMPARE_WITH_TIMEOUT(firstValue(*m_other, QStringLiteral("select count(*) from pg_locks where pid = %1 "
                                                                      "and not granted")
                                                           .arg(m_backendPid)),
                                  QStringLiteral("0"), 5000);

        // The other commits: its value stands, ours never applied.
        m_other->commit();
        QCOMPARE(firstValue(*m_other, QStringLiteral("select balance || ' ' || owner from accounts where id = 1")),
                 QStringLiteral("500.00 Zoë Łukasiewicz"));

        // The same update again, now that nobody holds the row; then our whole transaction
        // commits, the work from before the wait with it.
        m_messages.shown.clear();
        QVERIFY(m_request->run(update));
        QTRY_COMPARE_WITH_TIMEOUT(completed.size(), 2, 20000);
        QVERIFY2(m_messages.shown.isEmpty(), qPrintable(m_messages.texts().join(u'\n')));
        m_session->commit();
        QCOMPARE(firstValue(*m_other, QStringLiteral("select balance || ' ' || owner from accounts where id = 1")),
                 QStringLiteral("600.00 Ærø 東京"));
        QCOMPARE(firstValue(*m_other, QStringLiteral("select string_agg(line, '|') from notes")),
                 QStringLiteral("before the wait"));
    }

    // The server goes away while the grid still has rows to fetch: scrolling on says the
    // connection was lost, the rows fetched stay, the next statement says so again
    // instead of crashing, and a logon after the server is back works.
    void lostServerKeepsTheFetchedRows()
    {
        QSignalSpy completed(m_request.get(), &GridRequest::completed);
        QVERIFY(m_request->run({QStringLiteral("select g, 'Grüße 你好 ' || g as label from generate_series(1, 1000000) g")},
                               {}, [](vdb::DataSet &ds) { ds.setFetchBuffer(100); }));
        QTRY_COMPARE_WITH_TIMEOUT(completed.size(), 1, 20000);
        QVERIFY2(m_messages.shown.isEmpty(), qPrintable(m_messages.texts().join(u'\n')));
        const int fetched = m_grid->model()->rowCount();
        QCOMPARE(fetched, 100);

        m_server.stop();
        m_grid->setFocus();
        QTest::keyClick(m_grid, Qt::Key_End, Qt::ControlModifier); // scrolls on: wants more rows
        QTRY_COMPARE_WITH_TIMEOUT(m_messages.shown.size(), 1, 10000);
        QVERIFY2(m_messages.shown.at(0).text.contains(QLatin1String("connection to the database was lost")),
                 qPrintable(m_messages.shown.at(0).text));
        // Rows the client had received before the server went (a block fetched ahead) may
        // still arrive; each shown row is whole.
        const int shown = m_grid->model()->rowCount();
        QVERIFY2(shown >= fetched, qPrintable(QString::number(shown)));
        QCOMPARE(m_grid->model()->index(fetched - 1, 1).data().toString(), QStringLiteral("Grüße 你好 100"));
        QCOMPARE(m_grid->model()->index(shown - 1, 1).data().toString(), QStringLiteral("Grüße 你好 %1").arg(shown));

        // The next statement, here and through the thread.
        try {
            firstValue(*m_session, QStringLiteral("select 1"));
            QFAIL("A statement on a lost connection succeeded.");
        } catch (const vdb::DatabaseError &error) {
            QVERIFY2(error.message().contains(QLatin1String("connection to the database was lost")),
                     qPrintable(error.message()));
        }
        m_messages.shown.clear();
        QVERIFY(m_request->run({QStringLiteral("select 1")}));
        QTRY_COMPARE_WITH_TIMEOUT(completed.size(), 2, 20000);
        QCOMPARE(m_messages.shown.size(), 1);
        QVERIFY2(m_messages.shown.at(0).text.contains(QLatin1String("connection to the database was lost")),
                 qPrintable(m_messages.shown.at(0).text));

        // The server is back: a new logon works.
        QVERIFY2(m_server.start(), qPrintable(m_server.why()));
        m_session->reconnect();
        QCOMPARE(firstValue(*m_session, QStringLiteral("select owner from accounts where id = 1")),
                 QStringLiteral("Zoë Łukasiewicz"));
        m_other = connectTo(m_server); // for cleanup's sake: its old connection is gone too
    }

    // The session's server process killed outright while a statement runs: the connection
    // ends with no message from the server. The statement ends with the lost connection,
    // said once; the next statement says so too; a new logon works once the server has
    // recovered.
    void killedServerEndsTheStatement()
    {
        QSignalSpy completed(m_request.get(), &GridRequest::completed);
        QVERIFY(m_request->run({QStringLiteral("select pg_sleep(60)")}));
        QTRY_VERIFY_WITH_TIMEOUT(runningOnServer(QStringLiteral("pg_sleep(60)")), 20000);
        QVERIFY(signalBackend(SIGKILL));
        QTRY_COMPARE_WITH_TIMEOUT(completed.size(), 1, 20000);
        QCOMPARE(m_messages.shown.size(), 1);
        QVERIFY2(saysConnectionLost(m_messages.shown.at(0).text), qPrintable(m_messages.shown.at(0).text));

        const QString next = nextStatementFailure(*m_session);
        QVERIFY2(saysConnectionLost(next), qPrintable(next));
        // The server restarts its other processes after one was killed: a logon may be
        // refused until it has.
        const auto reconnects = [this] {
            try {
                m_session->reconnect();
                return true;
            } catch (const vdb::DatabaseError &) {
                return false;
            }
        };
        QTRY_VERIFY_WITH_TIMEOUT(reconnects(), 60000);
        QCOMPARE(firstValue(*m_session, QStringLiteral("select owner from accounts where id = 1")),
                 QStringLiteral("Zoë Łukasiewicz"));
        QCOMPARE(m_messages.shown.size(), 1);
        m_other = connectTo(m_server); // its connection went with the restart
    }

    // The session's server process stops answering without closing the connection, while
    // the statement runs and while the thread is fetching its rows. Stop, closing the grid
    // and closing the window each answer at once: the statement is given up with its
    // connection. A stop says the connection was lost, once; closing says nothing. The
    // next statement says the connection was lost, and Reconnect works once the server
    // answers again. The given-up statement then ends on its own and its connection goes,
    // also when the window (its session and data set) went before.
    void stoppedServerIsGivenUp_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<bool>("fetchAll");
        QTest::addColumn<QString>("action");
        for (const QString &action : {QStringLiteral("stop"), QStringLiteral("close grid"), QStringLiteral("close window")}) {
            QTest::addRow("statement runs, %s", qPrintable(action)) << "select pg_sleep(60)" << false << action;
            QTest::addRow("fetch under way, %s", qPrintable(action))
                << "select g, 'Ünïcode 中文 ' || g as label, pg_sleep(0.0002) as pause from generate_series(1, 100000000) g"
                << true << action;
        }
    }

    void stoppedServerIsGivenUp()
    {
        QFETCH(QString, statement);
        QFETCH(bool, fetchAll);
        QFETCH(QString, action);
        QSignalSpy completed(m_request.get(), &GridRequest::completed);
        QVERIFY(m_request->run({statement}, {}, [fetchAll](vdb::DataSet &ds) { ds.setQueryAllRecords(fetchAll); }));
        const QString runningText = fetchAll ? QStringLiteral(":fetch ") : QStringLiteral("pg_sleep(60)");
        QTRY_VERIFY_WITH_TIMEOUT(runningOnServer(runningText), 20000);
        const QString stoppedPid = m_backendPid;
        QVERIFY(signalBackend(SIGSTOP));
        m_backendStopped = true;

        QElapsedTimer answered;
        answered.start();
        if (action == QLatin1String("stop")) {
            QVERIFY(m_request->breakRunning());
            QTRY_COMPARE_WITH_TIMEOUT(completed.size(), 1, 20000);
            QCOMPARE(m_messages.shown.size(), 1);
            QVERIFY2(saysConnectionLost(m_messages.shown.at(0).text), qPrintable(m_messages.shown.at(0).text));
        } else if (action == QLatin1String("close grid")) {
            m_request->close();
        } else {
            // What a window owns goes with it: the request, the grid, the data set, the session.
            m_request.reset();
            m_window.reset();
            m_dataSet.reset();
            m_session.reset();
        }
        qInfo("%s answered after %lld ms", qPrintable(action), answered.elapsed());
        QVERIFY(!m_request || !m_request->isRunning());

        if (m_session) {
            const QString next = nextStatementFailure(*m_session);
            QVERIFY2(saysConnectionLost(next), qPrintable(next));
            // The same through the thread.
            if (action == QLatin1String("close grid")) {
                QVERIFY(m_request->run({QStringLiteral("select 1")}));
                QTRY_COMPARE_WITH_TIMEOUT(completed.size(), 1, 20000);
                QCOMPARE(m_messages.shown.size(), 1);
                QVERIFY2(saysConnectionLost(m_messages.shown.at(0).text), qPrintable(m_messages.shown.at(0).text));
            }
        }
        const qsizetype messages = m_messages.shown.size();

        // The server answers again: the given-up statement ends on its own and its
        // connection is closed; nothing more is reported.
        continueBackend();
        QTRY_COMPARE_WITH_TIMEOUT(
            firstValue(*m_other, QStringLiteral("select count(*) from pg_stat_activity where pid = %1").arg(stoppedPid)),
            QStringLiteral("0"), 30000);
        QCoreApplication::processEvents();
        QCOMPARE(m_messages.shown.size(), messages);

        if (m_session) {
            m_session->reconnect();
            QCOMPARE(firstValue(*m_session, QStringLiteral("select owner from accounts where id = 1")),
                     QStringLiteral("Zoë Łukasiewicz"));
            m_messages.shown.clear();
            QVERIFY(m_request->run({QStringLiteral("select owner from accounts where id = 1")}));
            QTRY_VERIFY_WITH_TIMEOUT(!m_request->isRunning(), 20000);
            QVERIFY2(m_messages.shown.isEmpty(), qPrintable(m_messages.texts().join(u'\n')));
            QCOMPARE(m_grid->model()->index(0, 0).data().toString(), QStringLiteral("Zoë Łukasiewicz"));
        }
    }
};

QTEST_MAIN(TestOdbcServerBreak)
#include "test_odbc_server_break.moc"
