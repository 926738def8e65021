#pragma once
#include "report/PageModel.h"

#include <QDate>
#include <functional>

class QWidget;

namespace vdb {
class DataSet;
class Session;
}

namespace reports {

struct ReportEntry;

// Runs one report: creates its data sets on the session, does the entry's preparation,
// opens the main data set (its details follow), lays the report out once and frees the
// data sets, with the wait cursor from the fetch to the last page. Errors raise (the caller's standard error box shows them); nothing is left
// half-built.
class ReportRunner {
public:
    using BindVariablesAsker = std::function<void(vdb::DataSet &mainDataSet)>;

    explicit ReportRunner(vdb::Session *session);

    // Replaces the bind-variable dialog (tests). Default: SetBindVars.
    void setBindVariablesAsker(BindVariablesAsker asker);
    // The date the headers print (tests); default today.
    void setDate(const QDate &date);

    vreport::PageModel layOut(const ReportEntry &entry) const;
    // Lays the report out and shows it in a preview of its own (modeless, freed on close).
    QWidget *preview(const ReportEntry &entry, QWidget *dialogParent = nullptr) const;

private:
    vdb::Session *m_session;
    BindVariablesAsker m_askBindVariables;
    QDate m_date;
};

} // namespace reports
