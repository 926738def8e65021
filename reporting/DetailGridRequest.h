#pragma once
#include "db/DataSet.h"

#include <QObject>
#include <QPointer>
#include <functional>

class TSQLThread;

namespace reporting {

// The one road by which the detail tabs close, rebuild and reopen dbsetGrid. Every step
// first breaks a running statement and waits for its thread, then unbinds the grid and
// its navigator (nothing reads the data set while a worker owns it), and only then
// touches the data set. A request carries its tab; the completion of a request that a
// later step has superseded does nothing and reports nothing.
//
// (Shaped as the suite's shared grid request, which it is to give way to.)
class DetailGridRequest : public QObject {
    Q_OBJECT
public:
    DetailGridRequest(vdb::DataSet *dataSet, QWidget *window, std::function<void()> unbindViews);
    ~DetailGridRequest() override;

    // Breaks and waits for a running request, unbinds the views and closes the data set.
    void stop();
    // stop(), then writes the statement and its variables and opens the data set in a
    // TSQLThread; finished(tab) follows in the GUI thread. A failure to start is reported
    // by the thread; returns whether it started.
    bool start(const QStringList &lines, const QList<vdb::Variable> &variables, int tab);
    // stop(), then writes the statement and opens it here, in the GUI thread (a sort, a
    // filter's reopen). Raises what the open raises.
    void openHere(const QStringList &lines);

    bool isRunning() const;

signals:
    void finished(int tab);

private:
    void threadDone(TSQLThread *thread);
    void write(const QStringList &lines, const QList<vdb::Variable> &variables);

    QPointer<vdb::DataSet> m_dataSet;
    QPointer<QWidget> m_window;
    std::function<void()> m_unbindViews;
    TSQLThread *m_current = nullptr; // the request whose completion counts
    int m_currentTab = 0;
};

} // namespace reporting
