#include "ThreadFixture.h"
#include "widgets/Messages.h"
#include "db/DataSet.h"
#include "db/Session.h"
#include "dbwidgets/DataGrid.h"
#include "dbwidgets/DataNavigator.h"
#include "sound/SoundPlayer.h"
#include "sqlthread/GridRequest.h"
#include "sqlthread/SQLThread.h"
#include "sqlthread/SqlThreadHost.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The grid request over a scratch schema: views let go of the data set while it runs and
// are bound again in its completion; a superseded request does nothing; a stop lands
// even when pressed before the statement reached the database.
class TestGridRequest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    vandrel::RecordingMessageService m_messages;
    vandrel::RecordingSoundPlayer m_sounds;
    std::unique_ptr<vdb::Session> m_session;
    std::unique_ptr<vdb::DataSet> m_dataSet;
    std::unique_ptr<QWidget> m_window;
    vandrel::DataGrid *m_grid = nullptr;
    vandrel::DataNavigator *m_navigator = nullptr;
    std::unique_ptr<GridRequest> m_request;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        writeScratchOwners(m_dir.path());
    }

    void init()
    {
        m_messages.shown.clear();
        vandrel::setMessageService(&m_messages);
        m_sounds.clear();
        vandrel::setSoundPlayer(&m_sounds);
        m_session = connectScratchSession(m_dir.path());
        m_dataSet = std::make_unique<vdb::DataSet>();
        m_dataSet->setSession(m_session.get());
        m_window = std::make_unique<QWidget>();
        m_grid = new vandrel::DataGrid(m_window.get());
        m_navigator = new vandrel::DataNavigator(m_window.get());

        GridRequest::Setup setup;
        setup.session = m_session.get();
        setup.dataSet = m_dataSet.get();
        setup.host = std::make_shared<SqlThreadHost>(m_window.get());
        setup.grid = m_grid;
        setup.navigator = m_navigator;
        setup.columnWidth = [](const vdb::FieldDef &field) { return int(field.name.size()) + 2; };
        m_request = std::make_unique<GridRequest>(std::move(setup));
    }

    void cleanup()
    {
        m_request.reset();
        m_window.reset();
        m_dataSet.reset();
        m_session.reset();
        vandrel::setMessageService(nullptr);
        vandrel::setSoundPlayer(nullptr);
    }

    // Views unbound while the worker owns the data set, bound again with sized columns
    // before `completed`; the variables reach the statement.
    void viewsFollowTheRequest()
    {
        // A data set the views showed before: they let go of it for the request.
        m_dataSet->setSqlText("select * from emp");
        m_dataSet->open();
        m_grid->setDataSet(m_dataSet.get());
        m_navigator->setDataSet(m_dataSet.get());

        QSignalSpy running(m_request.get(), &GridRequest::runningChanged);
        bool boundInCompletion = false;
        int widthInCompletion = -1;
        connect(m_request.get(), &GridRequest::completed, this, [&] {
            boundInCompletion = m_grid->dataSet() == m_dataSet.get() && m_navigator->dataSet() == m_dataSet.get();
            widthInCompletion = m_dataSet->fieldDef(0).displayWidth;
        });
        const vdb::Variable number{QStringLiteral("N"), vdb::VariableType::Float, 7400};
        int prepared = 0;
        QVERIFY(m_request->run({QStringLiteral("select ENAME from emp"), QStringLiteral("where empno < :N")}, {number},
                               [&](vdb::DataSet &dataSet) {
                                   ++prepared;
                                   QVERIFY(!dataSet.isActive());
                               }));
        QCOMPARE(prepared, 1);
        QVERIFY(m_request->isRunning());
        QVERIFY(m_grid->dataSet() == nullptr);
        QVERIFY(m_navigator->dataSet() == nullptr);
        QCOMPARE(running.size(), 1);

        QTRY_COMPARE_WITH_TIMEOUT(running.size(), 2, 10000);
        QCOMPARE(running.at(1).at(0).toBool(), false);
        QVERIFY(boundInCompletion);
        QCOMPARE(widthInCompletion, 7); // ENAME plus two
        QCOMPARE(m_dataSet->recordCount(), 1);
        QCOMPARE(m_dataSet->text(0, 0), QStringLiteral("SMITH"));
        QVERIFY(m_messages.shown.isEmpty());
    }

    // A newer request breaks the running one and waits for it; the broken one's
    // completion binds nothing, reports nothing and is not announced.
    void newerRequestSupersedes()
    {
        QSignalSpy completed(m_request.get(), &GridRequest::completed);
        QVERIFY(m_request->run({LongStatement}));
        QTRY_VERIFY_WITH_TIMEOUT(m_session->isExecuting(), 10000);
        QPointer<TSQLThread> first = TSQLThread::runningOn(m_dataSet.get());

        QVERIFY(m_request->run({QStringLiteral("select empno from emp")}));
        QVERIFY(!first); // ended and freed before the second request began
        QVERIFY(completed.isEmpty());
        QVERIFY(m_grid->dataSet() == nullptr);

        QTRY_COMPARE_WITH_TIMEOUT(completed.size(), 1, 10000);
        QCoreApplication::processEvents(); // what is still queued arrives now
        QCOMPARE(completed.size(), 1);
        QCOMPARE(m_dataSet->fieldNames(), QStringList{QStringLiteral("EMPNO")});
        QVERIFY(m_messages.shown.isEmpty());
        QVERIFY(m_sounds.played().isEmpty());
    }

    // cancel (a window that closes or logs on again) ends the request without its
    // completion, and says that nothing runs any more.
    void cancelEndsWithoutCompletion()
    {
        QSignalSpy completed(m_request.get(), &GridRequest::completed);
        QSignalSpy running(m_request.get(), &GridRequest::runningChanged);
        QVERIFY(m_request->run({LongStatement}));
        m_request->cancel();
        QVERIFY(!m_request->isRunning());
        QCOMPARE(running.size(), 2);
        QCOMPARE(running.at(1).at(0).toBool(), false);
        QCoreApplication::processEvents(); // what is still queued arrives now
        QVERIFY(completed.isEmpty());
        QVERIFY(m_messages.shown.isEmpty());

        m_request->cancel(); // nothing runs: nothing happens
        QCOMPARE(running.size(), 2);
    }

    // A stop pressed before the statement reached the database: the worker cannot start
    // it while the window holds the session lock, so a single break would find nothing
    // to break and the count would run for minutes.
    void stopBeforeTheStatementStartsLands()
    {
        QSignalSpy completed(m_request.get(), &GridRequest::completed);
        {
            vdb::SessionLock hold(*m_session);
            QVERIFY(m_request->run({LongStatement}));
            QVERIFY(!m_session->isExecuting());
            QVERIFY(m_request->breakRunning());
        }
        QTRY_COMPARE_WITH_TIMEOUT(completed.size(), 1, 20000);
        QCOMPARE(m_messages.shown.size(), 1);
        QVERIFY2(m_messages.shown[0].text.startsWith(QLatin1String("Oracle Error: ")),
                 qPrintable(m_messages.shown[0].text));
        QVERIFY(!m_dataSet->isActive());

        QVERIFY(!m_request->breakRunning()); // nothing runs any more
    }

    // close (a window's move away from what the grid shows) ends a running request
    // without its completion and leaves the views unbound from the closed data set.
    void closeEndsTheRequestAndUnbinds()
    {
        QSignalSpy completed(m_request.get(), &GridRequest::completed);
        QVERIFY(m_request->run({LongStatement}));
        QTRY_VERIFY_WITH_TIMEOUT(m_session->isExecuting(), 10000);
        m_request->close();
        QVERIFY(!m_request->isRunning());
        QVERIFY(!m_dataSet->isActive());
        QVERIFY(m_grid->dataSet() == nullptr && m_navigator->dataSet() == nullptr);
        QCoreApplication::processEvents(); // what is still queued arrives now
        QVERIFY(completed.isEmpty());
        QVERIFY(m_messages.shown.isEmpty());

        // A completed request's views let go too.
        QVERIFY(m_request->run({QStringLiteral("select empno from emp")}));
        QTRY_COMPARE_WITH_TIMEOUT(completed.size(), 1, 10000);
        QVERIFY(m_grid->dataSet() == m_dataSet.get());
        m_request->close();
        QVERIFY(m_grid->dataSet() == nullptr && !m_dataSet->isActive());
    }

    // openHere (a sort, a reopen) supersedes a running request, keeps the variables,
    // opens in the GUI thread and binds the views again, also when the open fails.
    void openHereSupersedesAndRebinds_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<bool>("opens");
        QTest::newRow("sorted") << "select ENAME from emp where empno < :N order by ENAME" << true;
        QTest::newRow("refused") << "select ENAME from no_such_table where 1 = :N" << false;
    }

    void openHereSupersedesAndRebinds()
    {
        QFETCH(QString, statement);
        QFETCH(bool, opens);
        QSignalSpy completed(m_request.get(), &GridRequest::completed);
        const vdb::Variable number{QStringLiteral("N"), vdb::VariableType::Float, 7400};
        QVERIFY(m_request->run({LongStatement}, {number}));
        QTRY_VERIFY_WITH_TIMEOUT(m_session->isExecuting(), 10000);
        bool raised = false;
        try {
            m_request->openHere({statement});
        } catch (const vdb::DatabaseError &) {
            raised = true;
        }
        QCOMPARE(raised, !opens);
        QVERIFY(!m_request->isRunning());
        QCOMPARE(m_dataSet->isActive(), opens);
        QVERIFY(m_grid->dataSet() == m_dataSet.get() && m_navigator->dataSet() == m_dataSet.get());
        if (opens) {
            QCOMPARE(m_dataSet->recordCount(), 1);
            QCOMPARE(m_dataSet->text(0, 0), QStringLiteral("SMITH"));
        }
        QCoreApplication::processEvents(); // what is still queued arrives now
        QVERIFY(completed.isEmpty());
        QVERIFY(m_messages.shown.isEmpty());
    }
};

QTEST_MAIN(TestGridRequest)
#include "test_grid_request.moc"
