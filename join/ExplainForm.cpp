/*
 * Shows the execution plan of a statement: plan rows in a grid on the left, plan text in a memo on
 * the right, in a horizontal splitter. The constructor creates a read-only data set that fetches
 * every record and binds the grid to it. explain runs vandrel::ExplainPlan on the given session
 * with that data set, then re-binds the grid, sets its columns and fills the memo. The grid is
 * detached while the plan is produced and re-bound on both the success and the failure path.
 */
#include "ExplainForm.h"

#include "JoinGrids.h"
#include "JoinStatements.h"

#include "db/DataSet.h"
#include "dbwidgets/DataGrid.h"
#include "editor/MemoEditor.h"
#include "explain/ExplainPlan.h"

#include <QHBoxLayout>
#include <QSplitter>

namespace join {

TfrmExplain::TfrmExplain(QWidget *owner) : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("frmExplain"));
    setWindowTitle(QStringLiteral("Explain Plan"));
    // The width 781 matches the splitter sizes below: 401 for the grid, 5 for the handle, 375 for
    // the memo.
    resize(781, 480);

    dbsetExplain = new vdb::DataSet(this);
    dbsetExplain->setObjectName(QStringLiteral("dbsetExplain"));
    dbsetExplain->setReadOnly(true);
    dbsetExplain->setQueryAllRecords(true);

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    splitter->setHandleWidth(5);
    splitter->setStyleSheet(QStringLiteral("QSplitter::handle { background: navy; }"));
    ExplainGrid = new vandrel::DataGrid(splitter);
    ExplainGrid->setObjectName(QStringLiteral("ExplainGrid"));
    ExplainGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ExplainMemo = new vandrel::MemoEditor(splitter);
    ExplainMemo->setObjectName(QStringLiteral("ExplainMemo"));
    ExplainMemo->setLexerByName(QStringLiteral("SQL"));
    splitter->addWidget(ExplainGrid);
    splitter->addWidget(ExplainMemo);
    // 781 - 401 - 5 = 375 pixels left for the memo.
    splitter->setSizes({401, 781 - 401 - 5});
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
    ExplainGrid->setDataSet(dbsetExplain);
}

TfrmExplain::~TfrmExplain()
{
    // The grid goes before the data set it shows.
    ExplainGrid->setDataSet(nullptr);
}

void TfrmExplain::explain(vdb::Session &session, const QStringList &statement)
{
    // Closed first so the plan query reopens on fresh rows.
    dbsetExplain->close();
    // The grid leaves the data set while the statements run, and follows it again
    // however they end.
    ExplainGrid->setDataSet(nullptr);
    QStringList lines;
    try {
        vandrel::ExplainPlan plan(session, *dbsetExplain);
        plan.setPlanQuery(explainPlanQuery());
        // The returned lines reach the memo only after success; on failure they are never
        // assigned.
        lines = plan.Explain(vandrel::NoStatementId, statement);
    } catch (...) {
        ExplainGrid->setDataSet(dbsetExplain);
        throw;
    }
    ExplainGrid->setDataSet(dbsetExplain);
    // Columns are set only after the grid follows the data set again, so they apply to the opened
    // plan query.
    setGridColumns();
    ExplainMemo->setLines(lines);
}

void TfrmExplain::setGridColumns()
{
    // OPTIONS is listed as the original grid lists it, though the plan query leaves it out.
    showColumns(ExplainGrid, dbsetExplain,
                {{"COST", "Cost", 8},
                 {"NUMROWS", "Num Rows", 8},
                 {"BYTES", "Bytes", 8},
                 {"QUERY_PLAN", "Query Plan", 50},
                 {"LEVEL", "Level", 5},
                 {"POSITION", "Position", 8},
                 {"OBJECT_TYPE", "Object Type", 10},
                 {"OBJECT_NAME", "Object Name", 20},
                 {"OPERATION", "Operation", 10},
                 {"OPTIONS", "Options", 10}});
}

} // namespace join

#include "moc_ExplainForm.cpp"
