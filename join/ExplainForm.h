#pragma once
#include <QStringList>
#include <QWidget>

namespace vdb {
class DataSet;
class Session;
}
namespace vandrel {
class DataGrid;
class MemoEditor;
}

namespace join {

// The join builder's "Explain Plan" window: the plan rows of the generated statement in
// a banded grid on the left (ExplainGrid over dbsetExplain), the plan as text, one line a
// row, on the right (ExplainMemo). The main window creates it on the first explain and
// keeps it; closing it only hides it.
class TfrmExplain : public QWidget {
    Q_OBJECT
public:
    explicit TfrmExplain(QWidget *owner);
    ~TfrmExplain() override;

    // Explains the statement's lines on the session under the identifier "<None>" (the
    // plan rows of that identifier are deleted first, whoever wrote them), opens the plan
    // query and shows it: the grid's columns, and the memo's lines. A failing statement
    // raises its error: the memo keeps the previous plan and the grid, its data set
    // closed, shows empty.
    void explain(vdb::Session &session, const QStringList &statement);

    vandrel::DataGrid *ExplainGrid;
    vandrel::MemoEditor *ExplainMemo;
    vdb::DataSet *dbsetExplain;

private:
    void setGridColumns();
};

} // namespace join
