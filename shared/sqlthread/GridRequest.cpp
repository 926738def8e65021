#include "sqlthread/GridRequest.h"

#include "db/Session.h"
#include "dbwidgets/DataGrid.h"
#include "dbwidgets/DataNavigator.h"
#include "sqlthread/SQLThread.h"

GridRequest::GridRequest(Setup setup, QObject *parent)
    : QObject(parent), m_setup(std::move(setup)), m_dataSet(m_setup.dataSet), m_grid(m_setup.grid),
      m_navigator(m_setup.navigator)
{
}

GridRequest::~GridRequest()
{
    // The session and the data set must outlive the thread that uses them; the window
    // that owns this object is going, so nothing of the request runs on it any more.
    supersede();
}

bool GridRequest::isRunning() const { return m_dataSet && TSQLThread::runningOn(m_dataSet); }

bool GridRequest::supersede()
{
    const bool running = isRunning();
    m_current = nullptr; // its completion now does nothing
    if (running)
        TSQLThread::breakAndWait(m_dataSet);
    return running;
}

void GridRequest::cancel()
{
    if (supersede())
        emit runningChanged(false);
}

void GridRequest::close()
{
    cancel();
    bindViews(nullptr);
    if (m_dataSet)
        m_dataSet->close();
}

void GridRequest::openHere(const QStringList &lines)
{
    close();
    if (!m_dataSet)
        return;
    // Bound again on the way out, also when the open raises: the grid shows the closed set.
    struct Rebind {
        GridRequest *request;
        ~Rebind() { request->bindViews(request->m_dataSet); }
    } rebind{this};
    m_dataSet->setSql(lines);
    m_dataSet->open();
}

bool GridRequest::breakRunning()
{
    return m_dataSet && TSQLThread::stop(m_dataSet);
}

bool GridRequest::run(const QStringList &lines, const QList<vdb::Variable> &variables,
                      const std::function<void(vdb::DataSet &)> &prepare)
{
    if (!m_dataSet)
        return false;
    // Two workers never share the data set: the earlier request has ended before this
    // one touches the data set.
    supersede();

    bindViews(nullptr);
    vdb::DataSet &dataSet = *m_dataSet;
    dataSet.close();
    dataSet.deleteVariables();
    dataSet.setSql(lines);
    for (const vdb::Variable &variable : variables) {
        dataSet.declareVariable(variable.name, variable.type);
        dataSet.setVariable(variable.name, variable.value);
    }
    if (prepare)
        prepare(dataSet);

    // The completion handler is in place before the thread starts, so it runs however
    // fast the statement finishes. The thread frees itself.
    auto *thread = new TSQLThread(m_setup.host);
    connect(thread, &TSQLThread::done, this, &GridRequest::threadDone);
    m_current = thread;
    if (!thread->Launch(m_setup.session, &dataSet, m_setup.reconnect)) {
        m_current = nullptr;
        return false;
    }
    emit runningChanged(true);
    return true;
}

void GridRequest::bindViews(vdb::DataSet *dataSet)
{
    // The grid's model is also a record view's: with it unbound nothing reads the data
    // set while the worker owns it.
    if (m_grid)
        m_grid->setDataSet(dataSet);
    if (m_navigator)
        m_navigator->setDataSet(dataSet);
}

void GridRequest::threadDone(TSQLThread *thread)
{
    if (thread != m_current || !m_dataSet)
        return; // superseded: nobody waits for it
    m_current = nullptr;
    if (m_setup.columnWidth) {
        for (int column = 0; column < m_dataSet->fieldCount(); ++column) {
            vdb::FieldDef &field = m_dataSet->fieldDef(column);
            field.displayWidth = m_setup.columnWidth(field);
        }
    }
    bindViews(m_dataSet);
    emit completed(thread);
    emit runningChanged(false);
}

#include "moc_GridRequest.cpp"
