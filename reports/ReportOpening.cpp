#include "ReportOpening.h"

#include "db/DataSet.h"
#include "sqlthread/SQLThread.h"
#include "widgets/WaitCursor.h"

namespace reports {

ReportOpening::ReportOpening(vdb::Session *session, std::shared_ptr<vreport::ReportData> data,
                             ShowPreview showPreview, QObject *parent)
    : QObject(parent), m_session(session), m_data(std::move(data)), m_showPreview(std::move(showPreview))
{
}

ReportOpening::~ReportOpening()
{
    cancel();
}

bool ReportOpening::start()
{
    // The hour-glass while the statement runs (not over the bind-variable dialog before).
    m_busy = std::make_unique<vandrel::WaitCursor>();
    auto *thread = new TSQLThread(std::make_shared<SqlThreadHost>());
    connect(thread, &TSQLThread::done, this, &ReportOpening::threadDone);
    m_running = thread->Launch(m_session, m_data->mainDataSet(), false);
    if (!m_running)
        end();
    return m_running;
}

bool ReportOpening::isRunning() const
{
    return m_running;
}

void ReportOpening::cancel()
{
    if (!m_running)
        return;
    m_running = false; // the completion the wait runs does nothing
    TSQLThread::breakAndWait(m_data->mainDataSet());
    end();
}

void ReportOpening::threadDone(TSQLThread *)
{
    if (!m_running)
        return;
    m_running = false;
    // Whatever the completion does, the cursor is given back and the opening ends; a
    // failure raised here reaches the thread's error dialog.
    struct Ending {
        ReportOpening *opening;
        ~Ending() { opening->end(); }
    } ending{this};
    if (!m_data->mainDataSet()->isActive())
        return; // the statement failed: the thread has reported it
    if (QWidget *preview = m_showPreview(m_data))
        emit shown(preview);
}

void ReportOpening::end()
{
    m_busy.reset();
    // The data sets live on only in a preview that draws from them.
    m_data.reset();
    emit finished();
    deleteLater();
}

} // namespace reports

#include "moc_ReportOpening.cpp"
