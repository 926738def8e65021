#pragma once
#include "db/DataSet.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <optional>

class GridRequest;
class QWidget;
class TSQLThread;

namespace Ui {
class TfrmMainForm;
}

namespace hub {

class GridNavigatorButtons;
class GridViewCommands;

// The workbench's result grid: the one road by which every view (object tabs, tree
// folders, DBA and Applications views) fills it, the completion of that request, and the
// toolbar buttons that break a running statement. The navigator's custom buttons and the
// grid's own commands (row selection, query-by-example, record view) live in the two
// helpers this controller owns.
//
// While a request runs the data set belongs to its worker thread: the grid, the
// navigator and the record view are unbound from it (nothing paints or navigates it),
// and the grid is hidden, until ThreadDone binds them again.
class ResultGridController : public QObject {
    Q_OBJECT
public:
    ResultGridController(Ui::TfrmMainForm &form, vdb::DataSet *dbsetGrid, QWidget *window);
    ~ResultGridController() override;

    // The grid request of every view: hides the grid and hands the statement and its
    // variables to the grid request (GridRequest), whose completion runs ThreadDone. A
    // request made while an earlier one still runs first breaks that statement and waits
    // for its thread; the earlier request's completion then does nothing. Failures before
    // the start are reported through the application's error handler; returns whether
    // the thread started. shownTable names the table or view whose rows (or whose
    // dictionary views) the statement shows, "OWNER.NAME"; empty for rows of no one
    // object (a query over the database's views).
    bool RunGridQuery(const QStringList &lines, const QList<vdb::Variable> &variables = {},
                      const QString &shownTable = {});

    // Empties the grid without a new statement (a view that shows in the source pane):
    // hides the grid, ends a request still running (its ThreadDone does not run), closes
    // the data set and removes its variables.
    void clearGrid();

    // True from the start of a request until its ThreadDone has run.
    bool isQueryRunning() const;

    // What the grid shows: nothing (no request running and neither the grid nor the
    // record view shown), or the shownTable of the request that fills it ("" for rows of
    // no one object). shownChanged() tells every change of it.
    std::optional<QString> shownTable() const;

    GridNavigatorButtons &navigatorButtons() const { return *m_navigator; }
    GridViewCommands &viewCommands() const { return *m_view; }

public slots:
    // The completion handler of every grid request (GUI thread, after the worker, with
    // the grid and the navigator bound again and the column widths set).
    void ThreadDone(TSQLThread *thread);
    // "Terminate Query", and "Print", which does the same: breaks the statement of a
    // running grid request or of an open transaction; otherwise nothing.
    void sbAbortClick();
    void sbPrintClick();

signals:
    // ThreadDone has bound and shown the grid.
    void gridQueryDone();
    // What shownTable() says may have changed: a request started, ended or was given up,
    // or the grid or the record view was shown or hidden (by whichever command).
    void shownChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Ui::TfrmMainForm &m_form;
    QPointer<vdb::DataSet> m_dataSet;
    GridNavigatorButtons *m_navigator;
    GridViewCommands *m_view;
    GridRequest *m_request;
    QString m_requestTable; // the shownTable of the request made last
};

} // namespace hub
