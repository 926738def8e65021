#pragma once
#include "report/PageModel.h"

#include <QDate>
#include <functional>
#include <memory>

class QWidget;

namespace vdb {
class DataSet;
class Session;
}

namespace vreport {
class ReportData;
}

namespace reports {

struct ReportEntry;
class ReportOpening;

// Runs one report: creates its data sets on the session, does the entry's preparation,
// opens the main data set (its details follow), with the wait cursor over the fetch, and
// hands the rows to the engine; the page model keeps the data sets for as long as it
// draws from them. Errors before the statement runs raise (the caller's standard error
// box shows them); nothing is left half-built.
class ReportRunner {
public:
    using BindVariablesAsker = std::function<void(vdb::DataSet &mainDataSet)>;

    explicit ReportRunner(vdb::Session *session);

    // Replaces the bind-variable dialog (tests). Default: SetBindVars.
    void setBindVariablesAsker(BindVariablesAsker asker);
    // The date the headers print (tests); default today.
    void setDate(const QDate &date);

    // The report's pages, every one found (with the wait cursor meanwhile).
    vreport::PageModel layOut(const ReportEntry &entry) const;
    // Shows the report in a preview of its own (modeless, freed on close), which finds its
    // pages while it shows the first. The main statement runs in the background (see
    // ReportOpening, a child of dialogParent, whose `shown` hands over the preview); its
    // failure is reported by the thread's error dialog.
    ReportOpening *preview(const ReportEntry &entry, QWidget *dialogParent = nullptr) const;

private:
    // The report's data sets, the bind variables asked for; nothing opened.
    std::shared_ptr<vreport::ReportData> prepare(const ReportEntry &entry) const;
    // The report's pages from its open data sets, none found yet.
    vreport::PageModel pagesOf(const ReportEntry &entry, std::shared_ptr<vreport::ReportData> data) const;

    vdb::Session *m_session;
    BindVariablesAsker m_askBindVariables;
    QDate m_date;
};

} // namespace reports
