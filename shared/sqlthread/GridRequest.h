#pragma once
#include "db/DataSet.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

class SqlThreadHost;
class TSQLThread;

namespace vandrel {
class DataGrid;
class DataNavigator;
}

// The background request that fills one grid, as every window makes it: break the
// request still running on the data set and wait for it, unbind the views, write the
// statement and its variables, and open the data set in a TSQLThread; its completion
// sizes the columns, binds the views again and emits `completed`, where the window does
// the rest (shows the grid, plays its sound).
//
// A request that a newer one (or cancel, or the end of this object) supersedes is broken
// and waited for; its completion does nothing and reports nothing. While a request
// runs, its data set belongs to the worker: nothing on screen is bound to it.
class GridRequest : public QObject {
    Q_OBJECT
public:
    struct Setup {
        vdb::Session *session = nullptr;   // the window's session, shared with the worker
        vdb::DataSet *dataSet = nullptr;   // the grid's data set
        bool reconnect = false;            // a fresh database session for every request
        // How errors read and what else the thread does for this window.
        std::shared_ptr<SqlThreadHost> host;
        // The views bound to the data set except while a request runs (either may be null).
        vandrel::DataGrid *grid = nullptr;
        vandrel::DataNavigator *navigator = nullptr;
        // The display width a completed request gives each field before the views are
        // bound again; without it the widths stay as the data set has them.
        std::function<int(const vdb::FieldDef &)> columnWidth;
    };

    explicit GridRequest(Setup setup, QObject *parent = nullptr);
    // Breaks a running request and waits for it; its completion does nothing.
    ~GridRequest() override;

    // Starts a request: supersedes a running one, unbinds the views, closes the data set,
    // removes its variables, writes the lines, declares and sets the variables, lets
    // `prepare` do what else the window sets on the data set (bind-variable dialog,
    // query-by-example off), and launches the thread. What fails before the start is
    // raised (a failure of Launch itself is reported by the thread, as its contract says).
    // Returns whether the thread started.
    bool run(const QStringList &lines, const QList<vdb::Variable> &variables = {},
             const std::function<void(vdb::DataSet &)> &prepare = {});

    // True from the start of a request on the data set until its completion has run.
    bool isRunning() const;

    // Stop: breaks the running request's statement, and again every few milliseconds
    // until the request has ended, since a break reaches only a statement that runs (the
    // thread may still be reconnecting or about to open); a statement the server never
    // lets go is given up and reported as a lost connection (TSQLThread::stop). Returns
    // whether a request ran.
    bool breakRunning();

    // Breaks the running request and waits for it; its completion does nothing and
    // reports nothing, and runningChanged(false) follows when one ran.
    void cancel();

    // cancel(), then unbinds the views and closes the data set: whatever the window
    // closes while a request may run goes this way.
    void close();

    // cancel(), then replaces the statement's lines (the variables stay) and opens the
    // data set here, in the GUI thread (a sort, a reopen); the views are bound again
    // whether or not it opens. Raises what the open raises.
    void openHere(const QStringList &lines);

signals:
    // The request's completion, after the views are bound again (GUI thread).
    void completed(TSQLThread *thread);
    // True when a request starts; false after its completion or its cancel.
    void runningChanged(bool running);

private:
    // Breaks and waits for the running request without reporting it; true when one ran.
    bool supersede();
    void threadDone(TSQLThread *thread);
    void bindViews(vdb::DataSet *dataSet);

    Setup m_setup;
    QPointer<vdb::DataSet> m_dataSet;
    QPointer<vandrel::DataGrid> m_grid;
    QPointer<vandrel::DataNavigator> m_navigator;
    // The thread of the request whose completion counts; null when none or superseded.
    TSQLThread *m_current = nullptr;
};
