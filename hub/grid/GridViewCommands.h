#pragma once
#include "dbwidgets/DataGrid.h"

#include <QObject>
#include <QPointer>

namespace Ui {
class TfrmMainForm;
}
namespace vdb {
class DataSet;
}

namespace hub {

// The commands of the result grid itself: whole-row selection through the indicator
// button, the cell colours that follow the screen row, query-by-example from the Sql
// menu and the navigator, and the record view with its two layouts.
//
// None of them touches the data set while a grid request owns it.
class GridViewCommands : public QObject {
    Q_OBJECT
public:
    // The font colour of the grid and the record view while query-by-example is on
    // ($BBGGRR: red).
    static constexpr quint32 QueryFontColor = 0x0000FF;

    GridViewCommands(Ui::TfrmMainForm &form, vdb::DataSet *dbsetGrid, QObject *parent);

    // The colours a cell is painted with: even screen rows white, odd rows light yellow,
    // a highlighted cell in its own colours.
    vandrel::DataGrid::CellColors wwDBGrid1CalcCellColors(const QModelIndex &cell, bool highlight) const;

    // A new request ends a query-by-example left open: the mode goes off without
    // bringing the old result back, and the fonts return to the window-text colour.
    void dropQueryByExample();

public slots:
    // Switches whole-row selection on or off (and the option record's RowSelect).
    void wwDBGrid1IButtonClick();
    // The first visible row changed: every row on screen changes colour.
    void wwDBGrid1TopRowChanged();

    // Query-by-example: Enter/Cancel from the Sql menu and from the navigator.
    void EnterQuery1Click();
    void wwNavEnterQueryBtnClick();
    // Runs the query with the entered conditions (in this thread).
    void ExecuteQuery1Click();
    void wwNavExecuteQueryBtnClick();

    // Swaps the grid and the record view.
    void wwDBNavRecordViewBtnClick();
    void VerticalLayout1Click();
    void HorizontalLayout1Click();

private:
    void toggleQueryByExample();
    void executeQueryByExample();
    void setQueryFonts(bool query);
    bool requestRunning() const;

    Ui::TfrmMainForm &m_form;
    QPointer<vdb::DataSet> m_dataSet;
};

} // namespace hub
