#pragma once
#include "sqlthread/SqlThreadHost.h"

#include <QThread>
#include <atomic>
#include <exception>
#include <functional>
#include <memory>

namespace vdb {
class DataSet;
class Session;
}

// Opens one data set on one session in the background, reports a failure in an error
// dialog, and hands control back to the window through `done`, which always runs in the
// GUI thread after Execute has returned. The thread deletes itself afterwards.
//
// Host protocol (GUI thread): close the data set, set its SQL and variables; create a
// TSQLThread; connect `done` to the completion handler; call Launch. The window does not
// wait and keeps no reference; from Launch until the handler has run the data set
// belongs to the worker. To start a new request on a data set whose previous thread may
// still run, call breakAndWait(dataSet) first; a window that closes calls it too, since
// the session and the data set must outlive the thread that uses them.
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
    // Breaks the statement of the thread that owns the data set and waits, processing
    // events (not user input), until that thread's completion handler has run. The broken
    // thread reports nothing. Returns at once when no thread owns the data set.
    static void breakAndWait(const vdb::DataSet *dataSet);

    // The texts of the error dialogs.
    static QString oracleErrorText(const QString &message, const QString &location = QString());
    static QString nonOracleErrorText(const QString &message);

signals:
    // The completion handler: GUI thread, after Execute, whatever it did.
    void done(TSQLThread *sender);
    // After the completion handler (for breakAndWait).
    void handled();

protected:
    void run() final;
    // The thread body: opens the data set when the session is connected, its SQL has a
    // line and it is not open yet; reports errors; never raises.
    virtual void Execute();

private:
    void completeInGuiThread();
    // GUI thread: the error dialog of a failure in Launch or in the completion handler.
    void reportHere(const std::exception_ptr &failure);
    // Worker thread: sound, then the dialog handed to the GUI thread, waiting for it.
    void reportOracleError(const QString &message, int line, int position);
    void reportOtherError(const QString &message);
    void showInGuiThread(const std::function<void()> &show);

    std::shared_ptr<SqlThreadHost> m_host;
    std::atomic<bool> m_superseded{false};
};
