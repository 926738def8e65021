#pragma once
#include "ReportingStatements.h"

#include <QObject>
#include <exception>
#include <functional>

class GridRequest;

namespace Ui {
class TReportingVandrel;
}
namespace vandrel {
class NavigatorCustomButton;
}

namespace reporting {

// The lower half of the window: the tab control over one table (the current row of the
// search grid), its eight background queries into the shared data grid, the title sort
// of "Table Data", the filter, and the states of the grid's navigator buttons.
//
// Whatever closes or rebuilds dbsetGrid goes through the grid request: it breaks the
// running statement and waits, unbinds the grid and its navigator, then starts. The tab
// travels with its request; a superseded request's completion does nothing.
class DetailTabsController : public QObject {
    Q_OBJECT
public:
    struct Host {
        std::function<CurrentTable()> currentTable;
        std::function<void(const std::exception &)> handleError;
    };
    DetailTabsController(Ui::TReportingVandrel &form, vdb::DataSet *dbsetGrid, QWidget *window, Host host);

    // Tab number of the query started last; 0 when starting it failed.
    int ActiveQueryTab = 0;

    // Builds and starts a tab's query; the tab number, or 0 when building or starting
    // failed (reported through the error handler).
    int QuerySelector(int tab);
    // Starts a query of a tab through the grid request; ThreadDone(tab) follows when it
    // completes unless a later request supersedes it. False when the thread did not start.
    bool startRequest(const QStringList &lines, const QList<vdb::Variable> &variables, int tab);
    // Closes dbsetGrid through the request (a search-grid move, a new term, Connect).
    void closeGrid();
    // Selects "Table Summary" and shows the summary in place of the grid.
    void showSummaryTab();

    GridRequest &request() const { return *m_request; }
    vandrel::NavigatorCustomButton *Filter = nullptr;
    vandrel::NavigatorCustomButton *Excel = nullptr;

public slots:
    void TabControl1Change(int tab);
    void ThreadDone(int tab);
    void wwDBGrid1TitleButtonClick(int column);
    void FilterClick();
    void dbsetGridAfterOpen();
    void dbsetGridAfterClose();

signals:
    // A tab's query completed and ThreadDone has shown its grid.
    void requestFinished(int tab);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void unbindViews();
    // Filter and Excel are enabled exactly while the grid shows an open result.
    void followGrid();

    Ui::TReportingVandrel &m_form;
    vdb::DataSet *m_dataSet;
    Host m_host;
    GridRequest *m_request;
    int m_requestTab = 0; // the tab of the request whose completion counts
};

} // namespace reporting
