#include "sqlthread/SQLThread.h"

#include "core/Errors.h"
#include "widgets/Messages.h"
#include "db/DataSet.h"
#include "db/Session.h"
#include "sqlthread/ErrorSounds.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHash>

namespace {

// The thread that owns each data set. GUI thread only: Launch adds, completion removes.
QHash<const vdb::DataSet *, TSQLThread *> &owners()
{
    static QHash<const vdb::DataSet *, TSQLThread *> map;
    return map;
}

// The message of a failure that is not the database's.
QString messageOf(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const vandrel::Error &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("An unknown error occurred while the query ran.");
    }
}

// How often a break is repeated, in case the statement had not started yet.
constexpr int RebreakIntervalMs = 25;

} // namespace

TSQLThread::TSQLThread(std::shared_ptr<SqlThreadHost> host)
    : m_host(host ? std::move(host) : std::make_shared<SqlThreadHost>())
{
    // The completion and the dialogs are carried out by this object, so it lives in the
    // GUI thread whoever creates it; the finished signal comes from the worker and is
    // queued to it, so the handler runs in the GUI thread.
    if (QCoreApplication *app = QCoreApplication::instance())
        moveToThread(app->thread());
    connect(this, &QThread::finished, this, &TSQLThread::completeInGuiThread, Qt::QueuedConnection);
}

TSQLThread::~TSQLThread()
{
    if (owners().value(DataSet) == this)
        owners().remove(DataSet);
}

QString TSQLThread::oracleErrorText(const QString &message, const QString &location)
{
    QString text = QStringLiteral("Oracle Error: ") + message;
    if (!location.isEmpty())
        text += QStringLiteral(" at ") + location;
    return text;
}

QString TSQLThread::nonOracleErrorText(const QString &message)
{
    return QStringLiteral("Non Oracle Error: ") + message;
}

bool TSQLThread::Launch(vdb::Session *session, vdb::DataSet *dataSet, bool reconnect)
{
    Q_ASSERT(QThread::currentThread() == thread()); // the window's thread: it may show dialogs
    try {
        if (!session || !dataSet)
            throw vandrel::Error(QStringLiteral("No session or data set was given to the query thread."));
        // Two workers never share a data set: a host that did not break the previous
        // request first still gets it broken here.
        breakAndWait(dataSet);
        Session = session;
        session->setThreadSafe(true);
        DataSet = dataSet;
        dataSet->setSession(session);
        if (reconnect)
            session->reconnect();
        m_host->prepareDataSet(*dataSet);
        // Not connected: the thread does nothing. Otherwise it opens a copy of the data
        // set's statement on the session's line, touching neither of them.
        if (session->isConnected())
            m_open = dataSet->detachOpen();
        m_line = m_open ? m_open->line() : session->line();
        owners().insert(dataSet, this);
        start();
        return true;
    } catch (...) {
        reportHere(std::current_exception());
    }
    if (owners().value(dataSet) == this)
        owners().remove(dataSet);
    deleteLater(); // never started: discarded without running
    return false;
}

void TSQLThread::run()
{
    Execute();
    if (m_abandoned) {
        // Given up: nobody takes the result. Its statement and, with the last hold on
        // it, the connection go here, away from the GUI thread.
        m_open.reset();
        m_line.reset();
    }
}

void TSQLThread::Execute()
{
    try {
        if (m_superseded || !m_open)
            return;
        m_open->run();
    } catch (const vdb::DatabaseError &e) {
        // The open's own record of the position, else the error's.
        const bool openKnows = m_open->errorLine() > 0;
        m_failure = Failure{true, e.message(), openKnows ? m_open->errorLine() : e.line(),
                            openKnows ? m_open->errorPosition() : e.position()};
    } catch (...) {
        m_failure = Failure{false, messageOf(std::current_exception()), 0, 0};
    }
}

void TSQLThread::reportHere(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const vdb::DatabaseError &e) {
        playErrorSound(OracleErrorSound);
        vandrel::showErrorMessage(m_host->dialogParent(), oracleErrorText(e.message()));
    } catch (...) {
        playErrorSound(OtherErrorSound);
        vandrel::showErrorMessage(m_host->dialogParent(), nonOracleErrorText(messageOf(std::current_exception())));
    }
}

void TSQLThread::reportFailure(const Failure &failure)
{
    if (!failure.database) {
        playErrorSound(OtherErrorSound);
        vandrel::showErrorMessage(m_host->dialogParent(), nonOracleErrorText(failure.message));
        return;
    }
    playErrorSound(OracleErrorSound);
    const QString location = m_host->errorLocation(*DataSet, failure.line, failure.position);
    if (failure.line > 0)
        m_host->moveCaret(*DataSet, failure.line - 1, qMax(failure.position - 1, 0));
    vandrel::showErrorMessage(m_host->dialogParent(), oracleErrorText(failure.message, location));
}

void TSQLThread::completeInGuiThread()
{
    if (m_abandoned) {
        // Completed when it was given up; now it has ended and can go.
        wait();
        deleteLater();
        return;
    }
    if (complete())
        deleteLater();
}

bool TSQLThread::complete()
{
    // Runs once: from the queued finished signal, or earlier from breakAndWait.
    if (m_completed)
        return false;
    m_completed = true;
    wait(); // finished is emitted just before the thread really ends
    if (m_rebreak)
        m_rebreak->stop();
    if (owners().value(DataSet) == this)
        owners().remove(DataSet);
    try {
        // Broken for a newer request or a closing window: nobody waits for its news, and
        // its result is dropped.
        if (m_open && !m_superseded)
            DataSet->finishOpen(*m_open);
        m_open.reset();
        if (m_failure && !m_superseded)
            reportFailure(*m_failure);
        emit done(this);
    } catch (...) {
        // A handler should catch its own errors; one that escapes is still shown and the
        // thread is still freed.
        reportHere(std::current_exception());
    }
    return true;
}

TSQLThread *TSQLThread::runningOn(const vdb::DataSet *dataSet)
{
    return owners().value(dataSet, nullptr);
}

void TSQLThread::breakStatement()
{
    if (m_line)
        m_line->interrupt();
}

void TSQLThread::breakAndWait(const vdb::DataSet *dataSet)
{
    TSQLThread *owner = runningOn(dataSet);
    if (!owner)
        return;
    owner->m_superseded = true;
    // A break only reaches a statement that runs: repeat it until the thread has ended.
    // The worker never waits on this thread, so only the database can keep it: a
    // statement that does not end in time is given up.
    QDeadlineTimer answer(AnswerWaitMs);
    owner->breakStatement();
    while (!owner->wait(RebreakIntervalMs)) {
        if (answer.hasExpired()) {
            owner->abandon(false);
            return;
        }
        owner->breakStatement();
    }
    // Nobody is inside the thread's own calls here (its handler has not run), and an
    // event loop may never run again when a window is being destroyed: freed at once.
    if (owner->complete())
        delete owner;
}

bool TSQLThread::stop(const vdb::DataSet *dataSet)
{
    TSQLThread *owner = runningOn(dataSet);
    if (!owner)
        return false;
    owner->breakStatement();
    if (owner->m_rebreak)
        return true; // already stopping: the first break's time counts
    owner->m_stopped.start();
    owner->m_rebreak = new QTimer(owner);
    owner->m_rebreak->setInterval(RebreakIntervalMs);
    connect(owner->m_rebreak, &QTimer::timeout, owner, [owner] {
        if (owner->m_completed)
            return;
        if (owner->m_stopped.hasExpired(AnswerWaitMs))
            owner->abandon(true);
        else
            owner->breakStatement();
    });
    owner->m_rebreak->start();
    return true;
}

void TSQLThread::abandon(bool report)
{
    // Taken before the flag, after which the worker lets the line go.
    const std::shared_ptr<vdb::SessionLine> line = m_line;
    m_abandoned = true;
    m_completed = true;
    if (m_rebreak)
        m_rebreak->stop();
    if (owners().value(DataSet) == this)
        owners().remove(DataSet);
    const QString lost = vdb::Session::unansweredMessage();
    if (Session)
        Session->abandonLine(line, lost);
    // The thread object stays until the worker has ended (completeInGuiThread).
    try {
        if (report && !m_superseded)
            reportFailure(Failure{true, lost, 0, 0});
        emit done(this);
    } catch (...) {
        reportHere(std::current_exception());
    }
}

#include "moc_SQLThread.cpp"
