// Pictures of the workbench's result grid on the demo database:
//   QT_QPA_PLATFORM=offscreen build/shots/wbgrid_demo_shot <folder>
// writes <folder>/wbgrid-emp.png (the grid after a query over SCOTT.EMP) and
// <folder>/wbgrid-million.png (a 1,000,000-row result scrolled to its last row), and
// prints how long the window's longest pause was while it scrolled there. The grid's
// own measures (first rows, scrolling, memory, stalls) are in bench/grid (bench_grid).
#include "dbwidgets/LookupCombo.h"
#include "MainForm.h"
#include "MainFormUi.h"
#include "StatusPanels.h"
#include "WorkbenchShots.h"
#include "db/DataSet.h"
#include "db/Session.h"
#include "dbwidgets/DataGrid.h"
#include "dbwidgets/DataSetModel.h"
#include "grid/ResultGridController.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <cstdio>

namespace {

constexpr int MillionRows = 1000000;
// Rows per fetch for the large result, as the options dialog would set it.
constexpr int LargeFetchBuffer = 500;

int fail(const char *what) { return vandrel::shots::fail("wbgrid_demo_shot", what); }

bool waitForGrid(QSignalSpy &done, int count)
{
    QElapsedTimer clock;
    clock.start();
    while (done.size() < count && clock.elapsed() < 60000)
        QTest::qWait(10);
    return done.size() >= count;
}

} // namespace

int main(int argc, char *argv[])
{
    vandrel::shots::ShotApplication app(argc, argv); // a first run, which writes nothing anywhere else
    const QDir &out = app.outputFolder();

    hub::TfrmMainForm window;
    if (!vandrel::shots::showLoggedOn(window, QRect(10, 10, 1280, 720), 0))
        return fail("the logon to the demo database failed");

    auto &form = window.form();
    hub::ResultGridController &grid = window.resultGrid();
    QSignalSpy done(&grid, &hub::ResultGridController::gridQueryDone);

    form.dbcbOwner->setEditText(QStringLiteral("SCOTT"));
    window.dbcbOwnerExit();
    form.dbcbTable->setEditText(QStringLiteral("EMP"));
    window.statusPanels().FunctionPanel->setText(QStringLiteral("Table Data"));
    if (!grid.RunGridQuery({QStringLiteral("Select *"), QStringLiteral("From SCOTT.EMP")})
        || !waitForGrid(done, 1))
        return fail("the query over SCOTT.EMP did not finish");
    form.wwDBGrid1->selectRow(2);
    if (!vandrel::shots::saveWindow(window, out.filePath(QStringLiteral("wbgrid-emp.png"))))
        return fail("the first picture could not be written");

    // A generated result of a million rows, fetched as the grid scrolls towards its end.
    window.dbsetGrid->setFetchBuffer(LargeFetchBuffer);
    window.statusPanels().FunctionPanel->setText(QStringLiteral("1,000,000 rows"));
    if (!grid.RunGridQuery({QStringLiteral("with recursive counter(n) as"),
                            QStringLiteral("  (select 1 union all select n + 1 from counter where n < 1000000)"),
                            QStringLiteral("select n as ROW_NUMBER, 'Row ' || n as ROW_NAME,"),
                            QStringLiteral("       n * 37 % 1000 as AMOUNT, substr('ABCDEFGHIJ', n % 10 + 1, 1) as CODE"),
                            QStringLiteral("from counter")})
        || !waitForGrid(done, 2))
        return fail("the million-row query did not finish");

    vandrel::DataGrid *view = form.wwDBGrid1;
    QScrollBar *bar = view->verticalScrollBar();
    QElapsedTimer total, step;
    total.start();
    qint64 longestStep = 0;
    while (view->dataSetModel()->rowCount() < MillionRows || bar->value() < bar->maximum()) {
        step.start();
        bar->setValue(bar->maximum()); // at the end the view asks the model for more rows
        QCoreApplication::processEvents();
        longestStep = qMax(longestStep, step.elapsed());
        if (total.elapsed() > 600000)
            return fail("scrolling to the end took more than ten minutes");
    }
    std::printf("scrolled to row %d of %d in %lld ms; longest pause of the window %lld ms\n",
                view->topRow() + 1, view->dataSetModel()->rowCount(), static_cast<long long>(total.elapsed()),
                static_cast<long long>(longestStep));
    view->selectRow(view->dataSetModel()->rowCount() - 1);
    if (!vandrel::shots::saveWindow(window, out.filePath(QStringLiteral("wbgrid-million.png"))))
        return fail("the second picture could not be written");
    return 0;
}
