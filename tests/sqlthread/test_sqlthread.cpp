/*
 * Tests TSQLThread, which opens a data set on a worker thread and then runs its done handler on
 * the GUI thread. Each test launches a Request, pumps events until the handler has run and the
 * thread object has deleted itself, then checks what the handler saw, the dialogs recorded by
 * LockProbingMessages and the sounds played. init connects a fresh scratch session and installs
 * the recording message and sound services; cleanup breaks any thread still on the data set before
 * the data set and session are destroyed. The LongStatement tests check that a running request is
 * broken and that its completion runs exactly once, before the next request and without an event
 * loop.
 */
#include "ThreadFixture.h"
#include "core/Errors.h"
#include "widgets/Messages.h"
#include "db/DataSet.h"
#include "db/Session.h"
#include "sound/SoundPlayer.h"
#include "sqlthread/SQLThread.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// True when no other thread holds the session's lock (waiting a while for it).
bool sessionLockFree(vdb::Session &session)
{
    // Waits up to two seconds, so a lock the worker holds only briefly still counts as free; only
    // a lock held for the whole wait reports false.
    const bool free = session.mutex().tryLock(2000);
    // Released at once so the probe itself never blocks the worker or a later probe.
    if (free)
        session.mutex().unlock();
    return free;
}

// A message service that, while an error dialog is up, checks that the worker holds no
// session lock: the window must be able to run statements on the session meanwhile.
class LockProbingMessages : public vandrel::RecordingMessageService {
public:
    // While null no lock state is recorded, so lockFree stays shorter than shown;
    // launchFailureRunsNoThread clears it.
    vdb::Session *session = nullptr;
    // One entry per dialog shown while session is set, in the order shown, so a test can compare
    // it with a one-element list.
    QList<bool> lockFree;
    QList<bool> inGuiThread;
    // Records the thread and the lock state before the recording base stores the dialog, so each
    // dialog's entries line up by index with shown.
    QMessageBox::StandardButton show(QWidget *parent, Kind kind, const QString &title, const QString &text,
                                     QMessageBox::StandardButtons buttons,
                                     QMessageBox::StandardButton defaultButton) override
    {
        inGuiThread.append(QThread::currentThread() == qApp->thread());
        if (session)
            lockFree.append(sessionLockFree(*session));
        return RecordingMessageService::show(parent, kind, title, text, buttons, defaultButton);
    }
};

// One request as a host makes it, with its completion handler, which notes what it
// finds: the worker ended, the session lock free, and how many dialogs came before it.
struct Request {
    // waitDone requires exactly one run; the breakAndWait tests read it right after the call to
    // prove the completion ran synchronously.
    int handlerRuns = 0;
    bool handlerInGuiThread = false;
    bool dataSetActiveInHandler = false;
    bool workerEndedBeforeHandler = false;
    bool lockFreeInHandler = false;
    // Stays -1 when the handler never ran or messages is unset; otherwise counts the dialogs
    // already shown when it ran.
    qsizetype messagesBeforeHandler = -1;
    const vandrel::RecordingMessageService *messages = nullptr;
    // Turns null when the TSQLThread deletes itself, which is how waitDone and the breakAndWait
    // tests see that it freed itself.
    QPointer<TSQLThread> thread;
    bool started = false;

    // The handler captures this and both references, so the Request, session and data set must
    // outlive the done signal; every test keeps them on the stack until waitDone or breakAndWait
    // has returned.
    void launch(vdb::Session &session, vdb::DataSet &dataSet, bool reconnect = false,
                std::shared_ptr<SqlThreadHost> host = {})
    {
        auto *t = new TSQLThread(std::move(host));
        thread = t;
        // The connection is made before Launch so that a completion delivered during Launch or
        // breakAndWait is not missed; qApp as context runs the lambda on the GUI thread.
        QObject::connect(t, &TSQLThread::done, qApp, [this, &dataSet, &session](TSQLThread *sender) {
            ++handlerRuns;
            handlerInGuiThread = QThread::currentThread() == qApp->thread();
            dataSetActiveInHandler = dataSet.isActive();
            workerEndedBeforeHandler = sender->isFinished();
            lockFreeInHandler = sessionLockFree(session);
            if (messages)
                messagesBeforeHandler = messages->shown.size();
            // A failure here is recorded by QTest but only returns from the lambda, so the
            // remaining fields are already set.
            QCOMPARE(sender->DataSet, &dataSet);
        });
        // False means Launch refused the request; launchFailureRunsNoThread shows that no handler
        // then runs and the object is discarded.
        started = t->Launch(&session, &dataSet, reconnect);
    }
    // Two phases share one time-out: first until the handler has run, then until the thread object
    // is gone, pumping events 20 ms at a time. With the default the whole wait is at most about
    // ten seconds.
    bool waitDone(int timeoutMs = 10000)
    {
        QElapsedTimer clock;
        clock.start();
        while (handlerRuns == 0 && clock.elapsed() < timeoutMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // The thread frees itself after its handler.
        while (thread && clock.elapsed() < timeoutMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // A second handler run or a thread still alive both fail the wait.
        return handlerRuns == 1 && !thread;
    }
};

} // namespace

class TestSqlThread : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Shared by all tests; init clears its lists and points it at the new session each time.
    LockProbingMessages m_messages;
    vandrel::RecordingSoundPlayer m_sounds;
    std::unique_ptr<vdb::Session> m_session;
    std::unique_ptr<vdb::DataSet> m_dataSet;

    // Returns only file names, e.g. a played path ending in Help.Wav gives "Help.Wav", so the
    // expectations do not depend on the sound folder.
    QStringList soundsPlayed()
    {
        QCoreApplication::processEvents(); // sounds from the worker reach the player queued
        QStringList names;
        for (const QString &path : m_sounds.played())
            names << QFileInfo(path).fileName();
        return names;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Written once for the whole test case; every session in init connects to this folder, and
        // the tests expect two rows in emp.
        writeScratchOwners(m_dir.path());
    }

    void init()
    {
        m_messages.shown.clear();
        m_messages.lockFree.clear();
        m_messages.inGuiThread.clear();
        vandrel::setMessageService(&m_messages);
        m_sounds.clear();
        vandrel::setSoundPlayer(&m_sounds);
        // A fresh session per test, so a disconnect or changed username in one test does not carry
        // over.
        m_session = connectScratchSession(m_dir.path());
        m_messages.session = m_session.get();
        m_dataSet = std::make_unique<vdb::DataSet>();
        // The default name; oracleErrorLocation and traceDataSetReadsEverything rename it to pick
        // the host's behaviour.
        m_dataSet->setObjectName(QStringLiteral("dbsetGrid"));
    }

    void cleanup()
    {
        // Breaks any request still running before the data set and session it uses are destroyed;
        // the data set goes before the session it is bound to.
        TSQLThread::breakAndWait(m_dataSet.get());
        m_dataSet.reset();
        m_session.reset();
        vandrel::setMessageService(nullptr);
        vandrel::setSoundPlayer(nullptr);
    }

    // A plain request binds the data set to the session, marks the session thread-safe, and hands
    // the handler an open data set with both rows.
    void rowsAreOpenedForTheHandler()
    {
        m_dataSet->setSqlText("select empno, ename from emp order by empno");
        Request r;
        r.launch(*m_session, *m_dataSet);
        QVERIFY(r.started);
        QVERIFY(r.waitDone());
        QVERIFY(r.handlerInGuiThread);
        QVERIFY(r.dataSetActiveInHandler);
        QCOMPARE(m_dataSet->recordCount(), 2);
        QVERIFY(m_session->isThreadSafe());
        QCOMPARE(m_dataSet->session(), m_session.get());
        QVERIFY(m_messages.shown.isEmpty());
        QVERIFY(!TSQLThread::runningOn(m_dataSet.get()));
    }

    // An empty result still leaves the data set active; a disconnected session or empty SQL leaves
    // it closed. No row shows a dialog or plays a sound.
    void nothingToOpen_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<bool>("active");
        QTest::newRow("no rows") << "select * from emp where 1 = 0" << true << true;
        QTest::newRow("disconnected session") << "select * from emp" << false << false;
        QTest::newRow("no SQL") << "" << true << false;
    }
    void nothingToOpen()
    {
        QFETCH(QString, sql);
        QFETCH(bool, connected);
        QFETCH(bool, active);
        // The no-SQL row leaves the SQL text unset rather than setting it empty.
        if (!sql.isEmpty())
            m_dataSet->setSqlText(sql);
        if (!connected)
            m_session->disconnect();
        Request r;
        r.launch(*m_session, *m_dataSet);
        QVERIFY(r.waitDone());
        QCOMPARE(r.dataSetActiveInHandler, active);
        QCOMPARE(m_dataSet->recordCount(), 0);
        QVERIFY(m_messages.shown.isEmpty());
        QVERIFY(soundsPlayed().isEmpty());
    }

    // An already active data set gets no afterOpen during the request, and stays active.
    void alreadyOpenIsNotReopened()
    {
        m_dataSet->setSession(m_session.get());
        m_dataSet->setSqlText("select * from emp");
        m_dataSet->open();
        int opens = 0;
        connect(m_dataSet.get(), &vdb::DataSet::afterOpen, this, [&] { ++opens; });
        Request r;
        r.launch(*m_session, *m_dataSet);
        QVERIFY(r.waitDone());
        QCOMPARE(opens, 0);
        QVERIFY(m_dataSet->isActive());
    }

    // line and position go into the fail marker; for nonzero values the expected location is one
    // less of each, e.g. 2 and 4 give Line:1 Column:3. Zero gives no location and -1 in the editor
    // options. The workbench host leaves the options at -9, and only the editor's grid data set
    // moves the caret.
    void oracleErrorLocation_data()
    {
        QTest::addColumn<bool>("queryEditor");
        QTest::addColumn<QString>("dataSetName");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("location");
        QTest::addColumn<int>("errorLine");
        QTest::addColumn<int>("errorColumn");
        QTest::addColumn<bool>("caretMoves");

        QTest::newRow("editor grid") << true << "dbsetGrid2" << 2 << 4 << " at Line:1 Column:3" << 1 << 3 << true;
        QTest::newRow("editor grid, line 3") << true << "dbsetGrid2" << 3 << 7 << " at Line:2 Column:6" << 2 << 6
                                             << true;
        QTest::newRow("editor trace data set") << true << "dbsetTrace" << 2 << 4 << " at Line:1 Column:3" << 1 << 3
                                               << false;
        QTest::newRow("editor, position unknown") << true << "dbsetGrid2" << 0 << 0 << "" << -1 << -1 << false;
        QTest::newRow("workbench grid") << false << "dbsetGrid" << 2 << 4 << " at Line:1 Column:3" << -9 << -9
                                        << false;
        QTest::newRow("workbench, position unknown") << false << "dbsetGrid" << 0 << 0 << "" << -9 << -9 << false;
    }
    void oracleErrorLocation()
    {
        QFETCH(bool, queryEditor);
        QFETCH(QString, dataSetName);
        QFETCH(int, line);
        QFETCH(int, position);
        QFETCH(QString, location);
        QFETCH(int, errorLine);
        QFETCH(int, errorColumn);
        QFETCH(bool, caretMoves);

        // -9 marks a value the host never wrote.
        int optionsErrorLine = -9;
        int optionsErrorColumn = -9;
        QList<QPoint> carets;
        int messagesBeforeCaret = -1;
        QWidget window;
        std::shared_ptr<SqlThreadHost> host;
        if (queryEditor) {
            QueryEditorThreadHost::Hooks hooks;
            hooks.errorLine = &optionsErrorLine;
            hooks.errorColumn = &optionsErrorColumn;
            // Checks the caret hook runs on the GUI thread and notes how many dialogs came before
            // it; QPoint holds the column as x and the line as y.
            hooks.moveCaret = [&](int l, int c) {
                QCOMPARE(QThread::currentThread(), qApp->thread());
                messagesBeforeCaret = int(m_messages.shown.size());
                carets.append(QPoint(c, l));
            };
            host = std::make_shared<QueryEditorThreadHost>(&window, hooks);
        } else {
            host = std::make_shared<SqlThreadHost>(&window);
        }
        m_dataSet->setObjectName(dataSetName);
        // The first line ends in a newline, so the statement spans two lines as in the editor.
        m_dataSet->setSqlText(QStringLiteral("select *\nfrom emp /*fail:%1:%2*/").arg(line).arg(position));
        Request r;
        r.messages = &m_messages;
        r.launch(*m_session, *m_dataSet, false, host);
        QVERIFY(r.waitDone());

        // The worker kept the error; the window's thread showed it once the worker had
        // ended, and only then ran the completion handler, the session lock free for both.
        QCOMPARE(r.messagesBeforeHandler, 1);
        QVERIFY(r.workerEndedBeforeHandler);
        QVERIFY(r.lockFreeInHandler);
        // Exactly one dialog, with the location text from the data row appended to the database's
        // message.
        QCOMPARE(m_messages.texts(),
                 QStringList{"Oracle Error: ORA-00904: \"NOSUCH\": invalid identifier" + location});
        QCOMPARE(m_messages.shown[0].kind, vandrel::MessageService::Kind::Error);
        QCOMPARE(m_messages.inGuiThread, QList<bool>{true});
        QCOMPARE(m_messages.lockFree, QList<bool>{true});
        // Oracle errors play Help.Wav and non-Oracle errors play Sigh.Wav, as otherErrorIsReported
        // and launchFailureRunsNoThread also show.
        QCOMPARE(soundsPlayed(), QStringList{"Help.Wav"});
        QCOMPARE(optionsErrorLine, errorLine);
        QCOMPARE(optionsErrorColumn, errorColumn);
        QCOMPARE(carets, caretMoves ? QList<QPoint>{QPoint(errorColumn, errorLine)} : QList<QPoint>{});
        if (caretMoves)
            QCOMPARE(messagesBeforeCaret, 0); // the caret moves before the dialog shows
        // A failed open leaves the data set closed when the handler runs.
        QVERIFY(!r.dataSetActiveInHandler);
    }

    // The backend's own error for an unknown column; only the prefix is checked, not the wording.
    void realDatabaseErrorIsReported()
    {
        m_dataSet->setSqlText("select nosuch\nfrom emp");
        Request r;
        r.launch(*m_session, *m_dataSet);
        QVERIFY(r.waitDone());
        QCOMPARE(m_messages.shown.size(), 1);
        QVERIFY2(m_messages.shown[0].text.startsWith("Oracle Error: "), qPrintable(m_messages.shown[0].text));
        QCOMPARE(m_messages.lockFree, QList<bool>{true});
    }

    void otherErrorIsReported()
    {
        // The other marker yields a non-Oracle error with a fixed text.
        m_dataSet->setSqlText("select * from emp /*other*/");
        Request r;
        r.messages = &m_messages;
        r.launch(*m_session, *m_dataSet);
        QVERIFY(r.waitDone());
        QCOMPARE(r.messagesBeforeHandler, 1);
        QCOMPARE(m_messages.texts(), QStringList{"Non Oracle Error: The backend is out of order."});
        QCOMPARE(m_messages.lockFree, QList<bool>{true});
        QCOMPARE(soundsPlayed(), QStringList{"Sigh.Wav"});
    }

    // A refused reconnect (username NOBODY) is an Oracle error; a null data set is a non-Oracle
    // one. Neither has a location.
    void launchFailureRunsNoThread_data()
    {
        QTest::addColumn<bool>("badLogon");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("sound");
        QTest::newRow("reconnect refused") << true << "Oracle Error: " << "Help.Wav";
        QTest::newRow("no data set") << false << "Non Oracle Error: " << "Sigh.Wav";
    }
    void launchFailureRunsNoThread()
    {
        QFETCH(bool, badLogon);
        QFETCH(QString, prefix);
        QFETCH(QString, sound);
        m_dataSet->setSqlText("select * from emp");
        // No lock probing here, since no worker is started.
        m_messages.session = nullptr;
        // Created directly because Request needs a data set reference and the second row passes
        // none.
        auto *thread = new TSQLThread;
        QPointer<TSQLThread> watch(thread);
        int handlerRuns = 0;
        connect(thread, &TSQLThread::done, this, [&] { ++handlerRuns; });
        bool started = true;
        if (badLogon) {
            m_session->setUsername(QStringLiteral("NOBODY"));
            started = thread->Launch(m_session.get(), m_dataSet.get(), true);
        } else {
            started = thread->Launch(m_session.get(), nullptr, false);
        }
        QVERIFY(!started);
        QCOMPARE(m_messages.shown.size(), 1);
        QVERIFY2(m_messages.shown[0].text.startsWith(prefix), qPrintable(m_messages.shown[0].text));
        QVERIFY(!m_messages.shown[0].text.contains(" at "));
        // Pumps events until the refused thread object is gone, with no done signal on the way.
        QTRY_VERIFY(!watch); // discarded without running
        QCOMPARE(handlerRuns, 0);
        QCOMPARE(soundsPlayed(), QStringList{sound});
        QVERIFY(!TSQLThread::runningOn(m_dataSet.get()));
    }

    // Reconnecting makes the session emit connected exactly once before the open.
    void reconnectGivesAFreshSession()
    {
        m_dataSet->setSqlText("select * from emp");
        int connects = 0;
        connect(m_session.get(), &vdb::Session::connected, this, [&] { ++connects; });
        Request r;
        r.launch(*m_session, *m_dataSet, true);
        QVERIFY(r.waitDone());
        QCOMPARE(connects, 1);
        QVERIFY(r.dataSetActiveInHandler);
    }

    void traceDataSetReadsEverything()
    {
        QueryEditorThreadHost::Hooks hooks;
        // The hook's 7 becomes the trace data set's fetch buffer.
        hooks.bufferSize = [] { return 7; };
        auto host = std::make_shared<QueryEditorThreadHost>(nullptr, hooks);
        m_dataSet->setObjectName(QueryEditorThreadHost::TraceDataSetName);
        m_dataSet->setSqlText("select * from emp");
        Request r;
        r.launch(*m_session, *m_dataSet, false, host);
        // Launch sets these synchronously, so they are checked before the worker's result is
        // awaited.
        QVERIFY(m_dataSet->queryAllRecords());
        QVERIFY(m_dataSet->countAllRecords());
        QCOMPARE(m_dataSet->fetchBuffer(), 7);
        QVERIFY(r.waitDone());

        // Any other data set of the editor is left as the host set it.
        vdb::DataSet grid;
        grid.setObjectName(QueryEditorThreadHost::GridDataSetName);
        grid.setSqlText("select * from emp");
        Request g;
        g.launch(*m_session, grid, false, host);
        // A grid data set keeps the host's setting instead of reading every record.
        QVERIFY(!grid.queryAllRecords());
        QVERIFY(g.waitDone());
    }

    // Sleeps without processing events, so the worker ends while its completion is still queued;
    // handlerRuns must then still be 0 until waitDone delivers it.
    void finishedBeforeLaunchReturnsStillCompletes()
    {
        m_dataSet->setSqlText("select * from emp");
        Request r;
        r.launch(*m_session, *m_dataSet);
        // The window does not get back to its event loop until the statement is over.
        QElapsedTimer clock;
        clock.start();
        while (r.thread && !r.thread->isFinished() && clock.elapsed() < 10000)
            QThread::msleep(5);
        QVERIFY(r.thread && r.thread->isFinished());
        QCOMPARE(r.handlerRuns, 0);
        QVERIFY(r.waitDone());
        QVERIFY(r.dataSetActiveInHandler);
    }

    void guiStaysResponsiveAndStopBreaks()
    {
        m_dataSet->setSqlText(LongStatement);
        Request r;
        r.launch(*m_session, *m_dataSet);
        // Waits until the statement is executing, so the break below hits a running statement.
        QTRY_VERIFY_WITH_TIMEOUT(m_session->isExecuting(), 10000);

        // The window keeps handling its events while the statement runs.
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this, [&] { ++ticks; });
        ticker.start(10);
        // At least ten 10 ms ticks while the statement runs show that the GUI thread's event loop
        // is not blocked by the worker.
        QTRY_VERIFY2_WITH_TIMEOUT(ticks >= 10, qPrintable(QString::number(ticks)), 20000);
        QVERIFY(r.handlerRuns == 0 && m_session->isExecuting());

        // Stop: the broken statement is reported as the database's error.
        m_session->breakExecution();
        QVERIFY(r.waitDone());
        QCOMPARE(m_messages.shown.size(), 1);
        QVERIFY2(m_messages.shown[0].text.startsWith("Oracle Error: "), qPrintable(m_messages.shown[0].text));
    }

    // breakAndWait returns only after the broken request's handler has run, so the next request
    // starts on an idle data set.
    void breakAndWaitBeforeTheNextRequest()
    {
        m_dataSet->setSqlText(LongStatement);
        Request first;
        first.launch(*m_session, *m_dataSet);
        QCOMPARE(TSQLThread::runningOn(m_dataSet.get()), first.thread.data());
        QTRY_VERIFY_WITH_TIMEOUT(m_session->isExecuting(), 10000);

        TSQLThread::breakAndWait(m_dataSet.get());
        QCOMPARE(first.handlerRuns, 1);
        QVERIFY(!first.dataSetActiveInHandler); // broken, not run to its end
        QVERIFY(!TSQLThread::runningOn(m_dataSet.get()));
        // A broken request reports no dialog, unlike a break through the session in
        // guiStaysResponsiveAndStopBreaks.
        QVERIFY(m_messages.shown.isEmpty()); // the superseded request reports nothing

        m_dataSet->close();
        m_dataSet->setSqlText("select * from emp");
        Request second;
        second.launch(*m_session, *m_dataSet);
        QVERIFY(second.waitDone());
        QVERIFY(second.dataSetActiveInHandler);
        QCOMPARE(m_dataSet->recordCount(), 2);
        QCOMPARE(first.handlerRuns, 1);
        QVERIFY(m_messages.shown.isEmpty());
    }

    // Launching on a data set with a running thread breaks it and runs its completion before
    // Launch returns.
    void launchBreaksAPreviousThreadOnTheDataSet()
    {
        m_dataSet->setSqlText(LongStatement);
        Request first;
        first.launch(*m_session, *m_dataSet);
        QTRY_VERIFY_WITH_TIMEOUT(m_session->isExecuting(), 10000);
        Request second;
        second.launch(*m_session, *m_dataSet);
        QCOMPARE(first.handlerRuns, 1); // ended before the second one started
        QVERIFY(second.started);
        QCOMPARE(TSQLThread::runningOn(m_dataSet.get()), second.thread.data());
        TSQLThread::breakAndWait(m_dataSet.get());
        QCOMPARE(second.handlerRuns, 1);
        QVERIFY(m_messages.shown.isEmpty());
    }

    // Breaking straight after Launch, possibly before the worker starts the statement.
    void breakAndWaitBeforeTheStatementStarts()
    {
        // A break that comes before the statement runs must not leave the caller waiting
        // for a full run: the thread skips the open.
        m_dataSet->setSqlText(LongStatement);
        Request r;
        r.launch(*m_session, *m_dataSet);
        TSQLThread::breakAndWait(m_dataSet.get());
        QCOMPARE(r.handlerRuns, 1);
        QVERIFY(!r.dataSetActiveInHandler); // the open skipped, not run to its end
        // A second call on an idle data set must return at once without another completion.
        TSQLThread::breakAndWait(m_dataSet.get()); // nothing runs: returns at once
    }

    // breakAndWait runs in destructors: it must not run the window's timers and queued
    // calls while the window is half destroyed. Only the broken request's completion
    // runs, here and now, and once.
    void breakAndWaitRunsNoEventLoop()
    {
        m_dataSet->setSqlText(LongStatement);
        Request r;
        r.launch(*m_session, *m_dataSet);
        QTRY_VERIFY_WITH_TIMEOUT(m_session->isExecuting(), 10000);

        // A queued call and a zero timer are posted first; a count still 0 after breakAndWait
        // shows it ran no event loop, and QTRY then delivers both, reaching 2.
        int queuedCalls = 0;
        QMetaObject::invokeMethod(this, [&] { ++queuedCalls; }, Qt::QueuedConnection);
        QTimer::singleShot(0, this, [&] { ++queuedCalls; });
        TSQLThread::breakAndWait(m_dataSet.get());
        QCOMPARE(queuedCalls, 0);
        QCOMPARE(r.handlerRuns, 1);
        QVERIFY(r.workerEndedBeforeHandler);
        // The thread object is freed during breakAndWait, not later through the event loop.
        QVERIFY(!r.thread); // freed at once
        QTRY_COMPARE(queuedCalls, 2);
        QCOMPARE(r.handlerRuns, 1);
        QVERIFY(m_messages.shown.isEmpty());
    }

    // A request that failed on its own but whose completion had not run yet when a
    // newer request broke in: superseded, it reports nothing, and its completion runs
    // once although the worker's end is still queued.
    void supersededFailureReportsNothing()
    {
        // The fail marker makes the open fail; waiting on the thread without pumping events leaves
        // its completion and error queued.
        m_dataSet->setSqlText("select * from emp /*fail:1:1*/");
        Request r;
        r.launch(*m_session, *m_dataSet);
        QVERIFY(r.thread && r.thread->wait(10000));
        QCOMPARE(r.handlerRuns, 0);
        TSQLThread::breakAndWait(m_dataSet.get());
        QCOMPARE(r.handlerRuns, 1);
        // The worker's queued end arrives here but must not run the handler a second time.
        QCoreApplication::processEvents(); // what is still queued arrives now
        QCOMPARE(r.handlerRuns, 1);
        QVERIFY(m_messages.shown.isEmpty());
        QVERIFY(soundsPlayed().isEmpty());
    }

    // The location is appended after " at "; without one the text is the prefix and the message
    // only.
    void errorTexts()
    {
        QCOMPARE(TSQLThread::oracleErrorText("ORA-1", "Line:0 Column:5"), QStringLiteral("Oracle Error: ORA-1 at Line:0 Column:5"));
        QCOMPARE(TSQLThread::oracleErrorText("ORA-1"), QStringLiteral("Oracle Error: ORA-1"));
        QCOMPARE(TSQLThread::nonOracleErrorText("x"), QStringLiteral("Non Oracle Error: x"));
    }
};

QTEST_MAIN(TestSqlThread)
#include "test_sqlthread.moc"
