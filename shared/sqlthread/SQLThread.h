#pragma once
#include "sqlthread/SqlThreadHost.h"

#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <exception>
#include <memory>
#include <optional>

namespace vdb {
class DataSet;
class DetachedOpen;
class Session;
class SessionLine;
}

// Opens one data set on one session in the background, reports a failure in an error
// dialog, and hands control back to the window through `done`, which always runs in the
// GUI thread after Execute has returned. The thread deletes itself afterwards.
//
// The worker never waits on the window: it keeps a failure, and the completion step in
// the GUI thread plays its sound, moves the caret, shows the dialog and then runs `done`,
// all after the worker has ended and with the session lock free.
//
// Host protocol (GUI thread): close the data set, set its SQL and variables; create a
// TSQLThread; connect `done` to the completion handler; call Launch. The window does not
// wait and keeps no reference; from Launch until the handler has run the data set
// belongs to the worker. GridRequest (GridRequest.h) follows this protocol for a grid.
// To start a new request on a data set whose previous thread may still run, call
// breakAndWait(dataSet) first; a window that closes calls it too.
//
// The worker touches neither the window's data set nor its session: it runs a detached
// open (vdb::DataSet::detachOpen) on the session's line, and the completion hands the
// result to the data set. So a statement that a break cannot end (a server that stopped
// answering) is given up with its connection after a bounded wait: the thread is left
// to finish on its own and frees itself then, its result is dropped, and the session
// reports the lost connection until it reconnects. Nothing on the GUI thread waits for it.
class TSQLThread : public QThread {
    Q_OBJECT
public:
    explicit TSQLThread(std::shared_ptr<SqlThreadHost> host = {});
    ~TSQLThread() override;

    vdb::Session *Session = nullptr; // not owned
    vdb::DataSet *DataSet = nullptr; // not owned

    // Breaks a previous thread that still owns the data set (see breakAndWait), makes the
    // session thread-safe and the data set's session, reconnects when asked,
    // lets the host prepare the data set, and starts the thread. A failure is reported
    // here ("Oracle Error: ..." or "Non Oracle Error: ..."); the thread is then discarded
    // without running and `done` is not emitted. Returns whether the thread started.
    bool Launch(vdb::Session *session, vdb::DataSet *dataSet, bool reconnect);

    // The thread that owns a data set (launched, its handler not yet run), or null.
    static TSQLThread *runningOn(const vdb::DataSet *dataSet);
    // Breaks the statement of the thread that owns the data set (again and again until
    // the thread has ended, since a break reaches only a statement that runs), waits for
    // the thread, and runs its completion here and now: the completion handler has run
    // when this returns. No event loop runs meanwhile, so it is safe in a destructor. The
    // broken thread reports nothing. A thread that has not ended within AnswerWaitMs is
    // given up (see above). Returns at once when no thread owns the data set.
    static void breakAndWait(const vdb::DataSet *dataSet);
    // Stop: breaks the statement of the thread that owns the data set, and again every few
    // milliseconds while the event loop runs, until the thread has ended (a break reaches
    // only a statement that runs). A thread still running after AnswerWaitMs is given up:
    // its completion reports the lost connection. False when no thread owns the data set.
    static bool stop(const vdb::DataSet *dataSet);
    // How long a broken statement may take to end before it is given up.
    static constexpr int AnswerWaitMs = 1000;

    // The texts of the error dialogs.
    static QString oracleErrorText(const QString &message, const QString &location = QString());
    static QString nonOracleErrorText(const QString &message);

signals:
    // The completion handler: GUI thread, after Execute, whatever it did, and after the
    // dialog of a failure it kept (none for a thread broken by breakAndWait).
    void done(TSQLThread *sender);

protected:
    void run() final;
    // The thread body: opens the data set when the session is connected, its SQL has a
    // line and it is not open yet; keeps a failure for the completion step; never raises.
    virtual void Execute();

private:
    // A failure of the open, kept by the worker for the completion step.
    struct Failure {
        bool database = false; // an Oracle error, else any other
        QString message;
        int line = 0;     // 1-based as the data set reports it, 0 when unknown
        int position = 0;
    };

    // The queued end of the worker: complete(), then the thread frees itself.
    void completeInGuiThread();
    // GUI thread, once (false afterwards): reports the kept failure, runs `done`.
    bool complete();
    // GUI thread: gives the running statement up with its line, then completes at once,
    // reporting the lost connection when asked (a stop) and nothing otherwise.
    void abandon(bool report);
    // Breaks the statement on the worker's line.
    void breakStatement();
    // GUI thread: the error dialog of a failure in Launch or in the completion handler.
    void reportHere(const std::exception_ptr &failure);
    // GUI thread: sound, caret and dialog of a failure.
    void reportFailure(const Failure &failure);

    std::shared_ptr<SqlThreadHost> m_host;
    std::atomic<bool> m_superseded{false};
    std::atomic<bool> m_abandoned{false};
    // The worker's open and the line it runs on: the worker's until it has ended (or,
    // once given up, for good).
    std::unique_ptr<vdb::DetachedOpen> m_open;
    std::shared_ptr<vdb::SessionLine> m_line;
    // Written by the worker before it ends, read in the GUI thread after wait().
    std::optional<Failure> m_failure;
    bool m_completed = false;
    // Stop: when the first break was sent, for giving the statement up.
    QElapsedTimer m_stopped;
    QTimer *m_rebreak = nullptr;
};
