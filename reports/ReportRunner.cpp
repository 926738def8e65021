#include "ReportRunner.h"
#include "ReportCatalog.h"
#include "ReportOpening.h"

#include "bindvars/SetBindVars.h"
#include "db/DataSet.h"
#include "report/ReportData.h"
#include "report/ReportEngine.h"
#include "report/ReportPreview.h"
#include "rtf/RtfReader.h"
#include "widgets/WaitCursor.h"

#include <QTextDocument>

namespace reports {

ReportRunner::ReportRunner(vdb::Session *session) : m_session(session), m_date(QDate::currentDate()) {}

void ReportRunner::setBindVariablesAsker(BindVariablesAsker asker)
{
    m_askBindVariables = std::move(asker);
}

void ReportRunner::setDate(const QDate &date)
{
    m_date = date;
}

std::shared_ptr<vreport::ReportData> ReportRunner::prepare(const ReportEntry &entry) const
{
    // The pages draw from the rows: the model keeps the data sets for as long as it lives.
    auto data = std::make_shared<vreport::ReportData>(entry.layout(), m_session);
    vdb::DataSet &main = *data->mainDataSet();
    if (entry.preparation == ReportEntry::Preparation::AskBindVariables) {
        if (m_askBindVariables)
            m_askBindVariables(main);
        else
            SetBindVars(main);
    }
    return data;
}

vreport::PageModel ReportRunner::pagesOf(const ReportEntry &entry, std::shared_ptr<vreport::ReportData> data) const
{
    data->raiseDetailError();
    const vreport::ReportLayout layout = entry.layout(); // the engine refers to it
    vreport::ReportEngine engine(layout);
    data->attach(engine);
    engine.setDate(m_date);
    engine.setRichTextReader([](const QString &source, QTextDocument &target) { vrtf::setDocumentText(&target, source); });
    return engine.run(std::move(data));
}

vreport::PageModel ReportRunner::layOut(const ReportEntry &entry) const
{
    std::shared_ptr<vreport::ReportData> data = prepare(entry);
    // The hour-glass while the rows are fetched and laid out (not over the dialog before).
    const vandrel::WaitCursor busy;
    data->mainDataSet()->open();
    vreport::PageModel pages = pagesOf(entry, std::move(data));
    pages.pageCount(); // every page found now: a detail's failed re-read raises here
    return pages;
}

ReportOpening *ReportRunner::preview(const ReportEntry &entry, QWidget *dialogParent) const
{
    std::shared_ptr<vreport::ReportData> data = prepare(entry);
    const ReportRunner runner = *this;
    auto *opening = new ReportOpening(
        m_session, std::move(data),
        [runner, entry, dialogParent](std::shared_ptr<vreport::ReportData> opened) -> QWidget * {
            // The pages own the data: its main data set lives as long as the window.
            const vdb::DataSet *main = opened->mainDataSet();
            vreport::PageModel pages = runner.pagesOf(entry, std::move(opened));
            auto *window = new vreport::ReportPreview(std::move(pages), entry.layout().title, {}, dialogParent);
            // Another report's statement on the session does not hold this window up.
            window->setRowsHold([main] { return main->tryHoldRows(); });
            window->show();
            return window;
        },
        dialogParent);
    opening->start();
    return opening;
}

} // namespace reports
