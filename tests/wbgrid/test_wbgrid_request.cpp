// The workbench's grid request through its window: the completion handler for every
// outcome (rows, no rows, an error, a disconnected session, a statement that finished
// before the window got back to its loop), the display widths it sets, a new request
// while one runs, and "Terminate Query".
#include "GridWindow.h"
#include "MainForm.h"
#include "MainFormUi.h"
#include "OwnerTableChooser.h"
#include "dbwidgets/LookupCombo.h"
#include "WorkbenchFixture.h"
#include "db/DataSet.h"
#include "db/Session.h"
#include "dbwidgets/DataGrid.h"
#include "dbwidgets/DataSetModel.h"
#include "dbwidgets/RecordView.h"
#include "grid/ResultGridController.h"
#include "sqlthread/SQLThread.h"

#include <QHeaderView>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using hub::TfrmMainForm;

class TestWbgridRequest : public QObject {
    Q_OBJECT
private slots:
    void init() { m_fixture = std::make_unique<WorkbenchFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void resultShowsInTheGrid();
    void displayWidthsFollowFieldNames_data();
    void displayWidthsFollowFieldNames();
    void noRowsShowsAnEmptyGrid();
    void errorIsReportedAndTheGridStillShows();
    void disconnectedSessionRunsNothing();
    void statementFinishedBeforeTheLoopResumes();
    void variablesAreBoundAndKeptUntilTheNextRequest();
    void newRequestBreaksTheRunningOne();
    void terminateQueryStopsALongStatement();
    void terminateQueryWithNothingRunningDoesNothing();
    void closingWhileARequestRunsKeepsTheWindowWholeUntilItEnds();

private:
    std::unique_ptr<WorkbenchFixture> m_fixture;
};

void TestWbgridRequest::resultShowsInTheGrid()
{
    auto window = openConnectedWindow();
    auto &form = window->form();
    QVERIFY(form.wwDBGrid1->isHidden());
    QVERIFY(runGridQueryAndWait(*window, {QStringLiteral("select EMPNO, ENAME, JOB"),
                                          QStringLiteral("from SCOTT.EMP order by EMPNO")}));
    QVERIFY2(m_fixture->messages.shown.isEmpty(), qPrintable(m_fixture->messages.texts().join(u'\n')));
    QVERIFY(!form.wwDBGrid1->isHidden());
    QVERIFY(form.wwRecordViewPanel1->isHidden());
    // The statement went in line by line.
    QCOMPARE(window->dbsetGrid->sql().size(), 2);
    QCOMPARE(form.wwDBGrid1->dataSet(), window->dbsetGrid);
    QVERIFY(form.wwDBGrid1->dataSetModel()->rowCount() > 0);
    QCOMPARE(form.wwDBGrid1->dataSetModel()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("ENAME"));
    QVERIFY(!window->resultGrid().isQueryRunning());
}

void TestWbgridRequest::displayWidthsFollowFieldNames_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QList<int>>("widths");
    QTest::newRow("owner and object name")
        << QStringList{QStringLiteral("select OWNER, OBJECT_NAME from sys.all_objects")} << QList<int>{7, 13};
    // The width follows the name, however wide the values are.
    QTest::newRow("short alias over long text")
        << QStringList{QStringLiteral("select OBJECT_NAME X, OWNER from sys.all_objects")} << QList<int>{3, 7};
}

void TestWbgridRequest::displayWidthsFollowFieldNames()
{
    QFETCH(QStringList, lines);
    QFETCH(QList<int>, widths);
    auto window = openConnectedWindow();
    QVERIFY(runGridQueryAndWait(*window, lines));
    vandrel::DataGrid *grid = window->form().wwDBGrid1;
    QCOMPARE(grid->dataSetModel()->columnCount(), widths.size());
    for (int column = 0; column < widths.size(); ++column) {
        QCOMPARE(window->dbsetGrid->fieldDef(column).displayWidth, widths[column]);
        QCOMPARE(grid->dataSetModel()->displayWidth(column), widths[column]);
        // No narrower than the header lets a section be (that follows the font too).
        QCOMPARE(grid->columnWidth(column),
                 std::max(grid->pixelsForCharacters(widths[column]), grid->horizontalHeader()->minimumSectionSize()));
    }
}

void TestWbgridRequest::noRowsShowsAnEmptyGrid()
{
    auto window = openConnectedWindow();
    QVERIFY(runGridQueryAndWait(*window, {QStringLiteral("select * from SCOTT.DEPT where 1 = 0")}));
    QVERIFY(m_fixture->messages.shown.isEmpty());
    QVERIFY(window->dbsetGrid->isActive());
    QVERIFY(!window->form().wwDBGrid1->isHidden());
    QCOMPARE(window->form().wwDBGrid1->dataSetModel()->rowCount(), 0);
    QVERIFY(window->form().wwDBGrid1->dataSetModel()->columnCount() > 0);
}

void TestWbgridRequest::errorIsReportedAndTheGridStillShows()
{
    auto window = openConnectedWindow();
    // A first result, so the failure visibly replaces it.
    QVERIFY(runGridQueryAndWait(*window, {QStringLiteral("select * from SCOTT.DEPT")}));
    m_fixture->sounds.clear();
    QVERIFY(runGridQueryAndWait(*window, {QStringLiteral("select * from SCOTT.NO_SUCH_TABLE")}));

    QCOMPARE(m_fixture->messages.shown.size(), 1);
    QCOMPARE(m_fixture->messages.shown[0].kind, vandrel::MessageService::Kind::Error);
    QVERIFY2(m_fixture->messages.shown[0].text.startsWith(QLatin1String("Oracle Error: ")),
             qPrintable(m_fixture->messages.shown[0].text));
    QVERIFY(m_fixture->messages.shown[0].text.contains(QLatin1String("NO_SUCH_TABLE"), Qt::CaseInsensitive));
    // The query thread's error sound is not gated by the sound option.
    QTRY_COMPARE(m_fixture->sounds.playedFileNames(), QStringList{QStringLiteral("Help.Wav")});
    QVERIFY(!window->dbsetGrid->isActive());
    QVERIFY(!window->form().wwDBGrid1->isHidden());
    QCOMPARE(window->form().wwDBGrid1->dataSetModel()->columnCount(), 0);
}

void TestWbgridRequest::disconnectedSessionRunsNothing()
{
    TfrmMainForm window; // never logged on
    QVERIFY(runGridQueryAndWait(window, {QStringLiteral("select * from SCOTT.DEPT")}));
    QVERIFY(m_fixture->messages.shown.isEmpty());
    QVERIFY(!window.dbsetGrid->isActive());
    QVERIFY(!window.form().wwDBGrid1->isHidden());
    QCOMPARE(window.form().wwDBGrid1->dataSetModel()->rowCount(), 0);
}

void TestWbgridRequest::statementFinishedBeforeTheLoopResumes()
{
    auto window = openConnectedWindow();
    QSignalSpy done(&window->resultGrid(), &hub::ResultGridController::gridQueryDone);
    QVERIFY(window->resultGrid().RunGridQuery({QStringLiteral("select DNAME from SCOTT.DEPT")}));
    // Let the worker end before the window handles any event: its completion is then
    // waiting in the queue, and must still run.
    TSQLThread *thread = TSQLThread::runningOn(window->dbsetGrid);
    QVERIFY(thread);
    QVERIFY(thread->wait(20000));
    QVERIFY(done.isEmpty());
    QTRY_COMPARE(done.size(), 1);
    QVERIFY(!window->form().wwDBGrid1->isHidden());
    QVERIFY(window->form().wwDBGrid1->dataSetModel()->rowCount() > 0);
    QCoreApplication::processEvents(); // what is still queued arrives now
    QCOMPARE(done.size(), 1);
}

void TestWbgridRequest::variablesAreBoundAndKeptUntilTheNextRequest()
{
    auto window = openConnectedWindow();
    const vdb::Variable owner{QStringLiteral("TheOwner"), vdb::VariableType::String, QStringLiteral("SCOTT")};
    QVERIFY(runGridQueryAndWait(*window, {QStringLiteral("select TABLE_NAME from sys.all_tables"),
                                          QStringLiteral("where OWNER = :TheOwner order by TABLE_NAME")},
                                {owner}));
    QVERIFY(m_fixture->messages.shown.isEmpty());
    vdb::DataSet *grid = window->dbsetGrid;
    grid->fetchAll();
    QStringList tables;
    for (int row = 0; row < grid->recordCount(); ++row)
        tables << grid->text(row, 0);
    QVERIFY2(tables.contains(QLatin1String("EMP")) && tables.contains(QLatin1String("DEPT")),
             qPrintable(tables.join(u',')));
    // The completion keeps the variables for a filter, query by example or Refresh;
    // the next request removes them before it declares its own.
    QCOMPARE(grid->variables().size(), 1);
    QVERIFY(runGridQueryAndWait(*window, {QStringLiteral("select * from dual")}));
    QVERIFY(grid->variables().isEmpty());
}

void TestWbgridRequest::newRequestBreaksTheRunningOne()
{
    auto window = openConnectedWindow();
    QSignalSpy done(&window->resultGrid(), &hub::ResultGridController::gridQueryDone);
    QVERIFY(window->resultGrid().RunGridQuery(longStatement()));
    QTRY_VERIFY(window->MainSession1->isExecuting());
    QPointer<TSQLThread> first = TSQLThread::runningOn(window->dbsetGrid);

    QVERIFY(window->resultGrid().RunGridQuery({QStringLiteral("select LOC from SCOTT.DEPT")}));
    // The first request ended (broken, silently) before the second began; superseded,
    // its completion did nothing: only the second one shows the grid.
    QVERIFY(!first);
    QCOMPARE(done.size(), 0);
    QTRY_COMPARE(done.size(), 1);
    QCoreApplication::processEvents(); // what is still queued arrives now
    QCOMPARE(done.size(), 1);
    QVERIFY2(m_fixture->messages.shown.isEmpty(), qPrintable(m_fixture->messages.texts().join(u'\n')));
    QCOMPARE(window->dbsetGrid->fieldNames(), QStringList{QStringLiteral("LOC")});
    QVERIFY(!window->form().wwDBGrid1->isHidden());
}

void TestWbgridRequest::terminateQueryStopsALongStatement()
{
    auto window = openConnectedWindow();
    QSignalSpy done(&window->resultGrid(), &hub::ResultGridController::gridQueryDone);
    QVERIFY(window->resultGrid().RunGridQuery(longStatement()));
    QTRY_VERIFY(window->MainSession1->isExecuting());
    QVERIFY(window->form().wwDBGrid1->isHidden());

    window->form().sbAbort->click();
    // Unbroken, the count would take minutes.
    QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, 20000);
    QCOMPARE(m_fixture->messages.shown.size(), 1);
    QVERIFY2(m_fixture->messages.shown[0].text.startsWith(QLatin1String("Oracle Error: ")),
             qPrintable(m_fixture->messages.shown[0].text));
    QVERIFY(!window->dbsetGrid->isActive());
    QVERIFY(!window->form().wwDBGrid1->isHidden());

    // "Print" does the same.
    QVERIFY(window->resultGrid().RunGridQuery(longStatement()));
    QTRY_VERIFY(window->MainSession1->isExecuting());
    window->form().sbPrint->click();
    QTRY_COMPARE_WITH_TIMEOUT(done.size(), 2, 20000);
    QCOMPARE(m_fixture->messages.shown.size(), 2);
}

void TestWbgridRequest::terminateQueryWithNothingRunningDoesNothing()
{
    auto window = openConnectedWindow();
    window->dbsetGrid->setFetchBuffer(100); // every row at once: the count stays put
    QVERIFY(runGridQueryAndWait(*window, {QStringLiteral("select * from SCOTT.DEPT")}));
    const int rows = window->form().wwDBGrid1->dataSetModel()->rowCount();
    window->resultGrid().sbAbortClick();
    window->resultGrid().sbPrintClick();
    QCoreApplication::processEvents(); // what is still queued arrives now
    QVERIFY(m_fixture->messages.shown.isEmpty());
    QVERIFY(window->dbsetGrid->isActive());
    QCOMPARE(window->form().wwDBGrid1->dataSetModel()->rowCount(), rows);

    // Not connected at all: nothing either.
    TfrmMainForm idle;
    idle.resultGrid().sbAbortClick();
    QVERIFY(m_fixture->messages.shown.isEmpty());
}

// The window goes while a grid request runs and a close-up of the owner box is still
// queued (its list was closed just before): waiting for the request runs no event loop,
// so the close-up never runs on a window being destroyed, and it is dropped with the box.
void TestWbgridRequest::closingWhileARequestRunsKeepsTheWindowWholeUntilItEnds()
{
    auto window = openConnectedWindow();
    QVERIFY(window->resultGrid().RunGridQuery(longStatement()));
    QTRY_VERIFY(window->MainSession1->isExecuting());

    vandrel::LookupCombo *owner = window->form().dbcbOwner;
    QPointer<hub::OwnerTableChooser> chooser = &window->ownerTable();
    int closeUps = 0;
    bool chooserWhole = true;
    connect(owner, &vandrel::LookupCombo::closedUp, owner, [&] {
        ++closeUps;
        chooserWhole = !chooser.isNull();
    });
    owner->hidePopup(); // queues the close-up
    window.reset();
    QCOMPARE(closeUps, 0);
    QCoreApplication::processEvents();
    QCOMPARE(closeUps, 0);
    QVERIFY(chooserWhole);
}

QTEST_MAIN(TestWbgridRequest)
#include "test_wbgrid_request.moc"
