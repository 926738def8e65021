#include "ReportRunner.h"
#include "ReportCatalog.h"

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

vreport::PageModel ReportRunner::start(const ReportEntry &entry) const
{
    const vreport::ReportLayout layout = entry.layout();
    // The pages draw from the rows: the model keeps the data sets for as long as it lives.
    auto data = std::make_shared<vreport::ReportData>(layout, m_session);
    vdb::DataSet &main = *data->mainDataSet();
    if (entry.preparation == ReportEntry::Preparation::AskBindVariables) {
        if (m_askBindVariables)
            m_askBindVariables(main);
        else
            SetBindVars(main);
    }
    // The hour-glass while the rows are fetched (not over the bind-variable dialog before).
    const vandrel::WaitCursor busy;
    main.open();
    data->raiseDetailError();

    vreport::ReportEngine engine(layout);
    data->attach(engine);
    engine.setDate(m_date);
    engine.setRichTextReader([](const QString &source, QTextDocument &target) { vrtf::setDocumentText(&target, source); });
    return engine.run(data);
}

vreport::PageModel ReportRunner::layOut(const ReportEntry &entry) const
{
    vreport::PageModel pages = start(entry);
    const vandrel::WaitCursor busy;
    pages.pageCount(); // every page found now: a detail's failed re-read raises here
    return pages;
}

QWidget *ReportRunner::preview(const ReportEntry &entry, QWidget *dialogParent) const
{
    vreport::PageModel pages = start(entry);
    const QString title = entry.layout().title;
    auto *window = new vreport::ReportPreview(std::move(pages), title, {}, dialogParent);
    window->show();
    return window;
}

} // namespace reports
