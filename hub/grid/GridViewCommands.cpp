/*
 * Wires the result grid's own commands to the main form's widgets and carries them out. The
 * constructor names and connects the grid's indicator button, hooks up the Sql menu's two
 * query-by-example actions and gives the record view the grid's model. Query-by-example runs in
 * two steps: toggleQueryByExample switches the grid's model into query mode, and
 * executeQueryByExample runs the conditions typed into it. setQueryFonts colours both views for as
 * long as the mode lasts. Each command that touches the data set first asks requestRunning, so
 * nothing reaches it while a grid request owns it.
 */
#include "grid/GridViewCommands.h"

#include "MainFormUi.h"
#include "WorkbenchSounds.h"
#include "apperror/ApplicationErrors.h"
#include "widgets/Colors.h"
#include "db/DataSet.h"
#include "dbwidgets/DataSetModel.h"
#include "dbwidgets/RecordView.h"
#include "options/OptionsRec.h"
#include "sqlthread/SQLThread.h"

#include <QToolButton>

namespace hub {

GridViewCommands::GridViewCommands(Ui::TfrmMainForm &form, vdb::DataSet *dbsetGrid, QObject *parent)
    : QObject(parent), m_form(form), m_dataSet(dbsetGrid)
{
    vandrel::DataGrid *grid = form.wwDBGrid1;
    QToolButton *indicator = grid->indicatorButton();
    indicator->setObjectName(QStringLiteral("wwDBGrid1IButton"));
    indicator->setToolTip(QStringLiteral("Toggle RowSelect"));
    indicator->setAutoRaise(true);
    // The indicator's clicks arrive through the grid's own indicatorButtonClicked signal, not
    // through the tool button's clicked.
    connect(grid, &vandrel::DataGrid::indicatorButtonClicked, this, &GridViewCommands::wwDBGrid1IButtonClick);
    connect(grid, &vandrel::DataGrid::topRowChanged, this, &GridViewCommands::wwDBGrid1TopRowChanged);

    connect(form.EnterQuery1, &QAction::triggered, this, &GridViewCommands::EnterQuery1Click);
    connect(form.ExecuteQuery1, &QAction::triggered, this, &GridViewCommands::ExecuteQuery1Click);

    vandrel::RecordView *panel = form.wwRecordViewPanel1;
    panel->verticalLayoutAction()->setObjectName(QStringLiteral("VerticalLayout1"));
    panel->horizontalLayoutAction()->setObjectName(QStringLiteral("HorizontalLayout1"));
    // The panel shares the grid's model from the start; wwDBNavRecordViewBtnClick sets it again on
    // every swap.
    panel->setModel(grid->dataSetModel());
}

vandrel::DataGrid::CellColors GridViewCommands::wwDBGrid1CalcCellColors(const QModelIndex &cell, bool highlight) const
{
    // The colours come straight from the grid's own cellColors; nothing is added here.
    return m_form.wwDBGrid1->cellColors(cell, highlight);
}

void GridViewCommands::wwDBGrid1TopRowChanged() { m_form.wwDBGrid1->viewport()->update(); }

void GridViewCommands::wwDBGrid1IButtonClick()
{
    vandrel::runGuarded([this] {
        playClick();
        // The grid is given the negation of the option before the option flips, so both end on the
        // same new value: with RowSelect false, the grid gets true and then the option becomes
        // true.
        m_form.wwDBGrid1->setRowSelect(!Options.RowSelect);
        Options.RowSelect = !Options.RowSelect;
    });
}

// A data set that has been deleted leaves the QPointer null and counts as busy, so every command
// that checks this returns instead of using it.
bool GridViewCommands::requestRunning() const { return !m_dataSet || TSQLThread::runningOn(m_dataSet); }

void GridViewCommands::setQueryFonts(bool query)
{
    // An invalid colour gives the grid and the panel back the window-text colour.
    const QColor color = query ? vandrel::colorFromBgr(QueryFontColor) : QColor();
    m_form.wwDBGrid1->setFontColor(color);
    m_form.wwRecordViewPanel1->setFontColor(color);
}

void GridViewCommands::dropQueryByExample()
{
    // Only a data set still in query mode is switched off; the fonts are reset either way, so
    // without an open query-by-example only the fonts change.
    if (m_dataSet && m_dataSet->queryByExample())
        m_dataSet->setQueryByExample(false);
    setQueryFonts(false);
}

void GridViewCommands::toggleQueryByExample()
{
    vandrel::runGuarded([this] {
        vandrel::DataSetModel *model = m_form.wwDBGrid1->dataSetModel();
        // Only over a result the grid shows (the data set then knows its fields).
        if (requestRunning() || model->dataSet() != m_dataSet)
            return;
        // Entering needs an open result: on a closed data set the mode stays off and the fonts
        // stay as they were.
        if (!m_dataSet->queryByExample()) {
            if (!m_dataSet->isActive())
                return;
            // Query mode is set on the model, the same model whose executeQuery
            // executeQueryByExample calls.
            model->setQueryMode(true);
            setQueryFonts(true);
        } else {
            // Leaving without running the query keeps the result that was shown.
            model->setQueryMode(false);
            setQueryFonts(false);
        }
    });
}

void GridViewCommands::executeQueryByExample()
{
    vandrel::runGuarded([this] {
        if (requestRunning())
            return;
        // A value still being typed is one of the conditions.
        m_form.wwDBGrid1->commitEditor();
        // The fonts go back before the query runs, so a query that raises still leaves both views
        // in the normal colour.
        setQueryFonts(false);
        vandrel::DataSetModel *model = m_form.wwDBGrid1->dataSetModel();
        // Outside query-by-example mode the data set refuses with its own error.
        if (model->dataSet() == m_dataSet)
            model->executeQuery();
        else
            m_dataSet->executeQuery();
    });
}

// The menu actions and the navigator buttons share one implementation each, so both always behave
// alike.
void GridViewCommands::EnterQuery1Click() { toggleQueryByExample(); }
void GridViewCommands::wwNavEnterQueryBtnClick() { toggleQueryByExample(); }
void GridViewCommands::ExecuteQuery1Click() { executeQueryByExample(); }
void GridViewCommands::wwNavExecuteQueryBtnClick() { executeQueryByExample(); }

void GridViewCommands::wwDBNavRecordViewBtnClick()
{
    vandrel::runGuarded([this] {
        // The focus moves to the tab control first, away from whichever of the two views is about
        // to be hidden.
        m_form.TabControl1->setFocus();
        vandrel::DataGrid *grid = m_form.wwDBGrid1;
        vandrel::RecordView *panel = m_form.wwRecordViewPanel1;
        // The grid flips its own visibility and the panel then takes the opposite state: a shown
        // grid becomes hidden, so isHidden is true and the panel is shown, leaving exactly one of
        // the two visible.
        grid->setVisible(grid->isHidden());
        panel->setVisible(grid->isHidden());
        // Rebinding to the grid's current model and refreshing makes the panel show what the grid
        // holds at this moment.
        panel->setModel(grid->dataSetModel());
        panel->refresh();
        // The source pane's panel is hidden as well, whichever view ends up on top.
        m_form.PanelMemoBack->hide();
    });
}

void GridViewCommands::VerticalLayout1Click()
{
    // The new layout is followed by update() so the panel repaints in the new arrangement;
    // HorizontalLayout1Click does the same.
    m_form.wwRecordViewPanel1->setLayoutStyle(vandrel::RecordView::LayoutStyle::Vertical);
    m_form.wwRecordViewPanel1->update();
}

void GridViewCommands::HorizontalLayout1Click()
{
    m_form.wwRecordViewPanel1->setLayoutStyle(vandrel::RecordView::LayoutStyle::Horizontal);
    m_form.wwRecordViewPanel1->update();
}

} // namespace hub

#include "moc_GridViewCommands.cpp"
