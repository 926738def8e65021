#include "DetailGridRequest.h"

#include "sqlthread/SQLThread.h"

namespace reporting {

DetailGridRequest::DetailGridRequest(vdb::DataSet *dataSet, QWidget *window, std::function<void()> unbindViews)
    : QObject(window), m_dataSet(dataSet), m_window(window), m_unbindViews(std::move(unbindViews))
{
}

DetailGridRequest::~DetailGridRequest()
{
    // The session and the data set must outlive the thread that uses them.
    m_current = nullptr;
    if (m_dataSet)
        TSQLThread::breakAndWait(m_dataSet);
}

bool DetailGridRequest::isRunning() const { return m_dataSet && TSQLThread::runningOn(m_dataSet); }

void DetailGridRequest::stop()
{
    m_current = nullptr; // whatever still completes is superseded
    if (!m_dataSet)
        return;
    TSQLThread::breakAndWait(m_dataSet);
    if (m_unbindViews)
        m_unbindViews();
    m_dataSet->close();
}

void DetailGridRequest::write(const QStringList &lines, const QList<vdb::Variable> &variables)
{
    m_dataSet->deleteVariables();
    m_dataSet->clearSql();
    for (const vdb::Variable &variable : variables) {
        m_dataSet->declareVariable(variable.name, variable.type);
        m_dataSet->setVariable(variable.name, variable.value);
    }
    for (const QString &line : lines)
        m_dataSet->addSqlLine(line);
}

bool DetailGridRequest::start(const QStringList &lines, const QList<vdb::Variable> &variables, int tab)
{
    stop();
    if (!m_dataSet)
        return false;
    write(lines, variables);
    // The completion handler is in place before the thread starts; the thread frees itself.
    auto *thread = new TSQLThread(std::make_shared<SqlThreadHost>(m_window.data()));
    connect(thread, &TSQLThread::done, this, &DetailGridRequest::threadDone);
    m_current = thread;
    m_currentTab = tab;
    if (thread->Launch(m_dataSet->session(), m_dataSet, false))
        return true;
    m_current = nullptr;
    return false;
}

void DetailGridRequest::openHere(const QStringList &lines)
{
    stop();
    if (!m_dataSet)
        return;
    m_dataSet->clearSql();
    for (const QString &line : lines)
        m_dataSet->addSqlLine(line);
    m_dataSet->open();
}

void DetailGridRequest::threadDone(TSQLThread *thread)
{
    if (thread != m_current)
        return; // superseded: its grid is gone and its error, if any, was the thread's own
    m_current = nullptr;
    emit finished(m_currentTab);
}

} // namespace reporting
