#pragma once
#include <QObject>
#include <QStringList>
#include <memory>

class QLineEdit;
namespace vdb {
class DataSet;
class Session;
}
namespace vandrel {
class DataGrid;
class ExplainPlan;
class MemoEditor;
}

namespace query {

// The Explain Plan page: explains the SQL editor's statement under the identifier of
// edStatementId ("<None>" when empty) and shows the plan in ExplainGrid (through the
// data set dbsetDesc, which keeps the last plan until the next explain) and as lines in
// mwExplain.
class ExplainPage : public QObject {
    Q_OBJECT
public:
    struct Parts {
        vdb::Session *session = nullptr;  // SQLSession
        vdb::DataSet *plan = nullptr;     // dbsetDesc
        QLineEdit *statementId = nullptr; // edStatementId
        vandrel::DataGrid *grid = nullptr;     // ExplainGrid
        vandrel::MemoEditor *lines = nullptr;  // mwExplain
        vandrel::MemoEditor *editor = nullptr; // rtfSQL
    };
    ExplainPage(const Parts &parts, QObject *parent = nullptr);
    ~ExplainPage() override;

    // Runs the explain; raises what the database reports.
    void ExplainBtnClick();

private:
    Parts m_parts;
    std::unique_ptr<vandrel::ExplainPlan> m_explain;
};

} // namespace query
