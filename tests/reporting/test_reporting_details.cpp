// The detail tabs of the reporting browser on the demo database: the eight queries on
// PO_HEADERS_ALL, the column widths, the title sort, the button states, and what a tab
// change, a grid click or Connect does to a query that is still running.
#include "ReportingFixture.h"
#include "process/RecordingProcessLauncher.h"

#include "sqlthread/GridRequest.h"
#include "DetailTabsController.h"
#include "SearchController.h"

#include "db/DataSet.h"
#include "db/Session.h"
#include "dbwidgets/DataNavigator.h"
#include "dbwidgets/DataSetModel.h"

#include <QTest>
#include <QToolButton>

using namespace reporting;

class TestReportingDetails : public QObject {
    Q_OBJECT

    static QStringList values(vdb::DataSet *dataSet, const QString &field)
    {
        QStringList texts;
        dataSet->fetchAll();
        for (int row = 0; row < dataSet->recordCount(); ++row)
            texts << dataSet->text(row, dataSet->fieldIndex(field));
        return texts;
    }

private slots:
    void everyTabOnPurchaseOrders_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected"); // a value among the field's rows
        QTest::newRow("table data") << 1 << "SEGMENT1" << "";
        QTest::newRow("column desc") << 2 << "COLUMN_NAME" << "PO_HEADER_ID";
        QTest::newRow("table joins") << 3 << "PRIMARY_TABLE_NAME" << "PO_VENDORS";
        QTest::newRow("module access") << 4 << "EXECUTION_FILE_NAME" << "";
        QTest::newRow("descriptive flexfields") << 5 << "APPLICATION_TABLE_NAME" << "";
        QTest::newRow("indexes") << 6 << "INDEX_NAME" << "PO_HEADERS_U2";
        QTest::newRow("sequences") << 7 << "SEQUENCE_NAME" << "PO_HEADERS_S";
        QTest::newRow("referenced by") << 8 << "REFERENCED_NAME" << "";
    }

    void everyTabOnPurchaseOrders()
    {
        QFETCH(int, tab);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        ReportingFixture f;
        f.open();
        QVERIFY(f.connect());
        f.showPurchaseOrderHeaders();
        f.clickTab(tab);
        QVERIFY2(f.messages.shown.isEmpty(), qPrintable(f.messages.texts().join('\n')));
        QCOMPARE(f.window().detailTabs().ActiveQueryTab, tab);
        QVERIFY(f.window().dbsetGrid->isActive());
        QVERIFY(f.form().wwDBGrid1->isVisibleTo(&f.window()));
        QVERIFY(!f.form().wwDBRichEdit1->isVisibleTo(&f.window()));
        QCOMPARE(f.form().wwDBGrid1->dataSet(), f.window().dbsetGrid);
        QCOMPARE(f.form().wwDBNavigator2->dataSet(), f.window().dbsetGrid);
        // The search navigator stays on the search details.
        QCOMPARE(f.form().wwDBNavigator1->dataSet(), f.window().search().dbsetSearchDetails);
        QVERIFY(f.window().detailTabs().Filter->isEnabled());
        QVERIFY(f.window().detailTabs().Excel->isEnabled());
        QVERIFY(f.window().dbsetGrid->fieldIndex(field) >= 0);
        const QStringList rows = values(f.window().dbsetGrid, field);
        QVERIFY(!rows.isEmpty());
        if (!expected.isEmpty())
            QVERIFY2(rows.contains(expected), qPrintable(rows.join(", ")));
    }

    // Filter and Excel follow what the grid shows: after another search type the
    // "Table Data" tab shows nothing, and neither button may reach the rows still open
    // behind it (Excel wrote them under the old table's name).
    void buttonsFollowWhatTheGridShows()
    {
        vandrel::RecordingProcessScope processes;
        ReportingFixture f;
        f.open();
        QVERIFY(f.connect());
        f.showPurchaseOrderHeaders();
        f.clickTab(TableDataTab);
        QVERIFY(f.window().detailTabs().Excel->isEnabled());
        QVERIFY(f.window().detailTabs().Filter->isEnabled());

        f.choose(f.form().ComboSearchBy, QStringLiteral("Table Name"));
        QCOMPARE(f.form().TabControl1->currentIndex(), int(TableDataTab));
        QCOMPARE(f.form().fcDetailsLabel->text(), QStringLiteral("(None)"));
        QVERIFY(!f.window().dbsetGrid->isActive());
        QTRY_VERIFY(!f.window().detailTabs().Excel->isEnabled());
        QVERIFY(!f.window().detailTabs().Filter->isEnabled());
        QTest::mouseClick(f.form().wwDBNavigator2->toolButton(f.window().detailTabs().Excel), Qt::LeftButton);
        QVERIFY(processes.launcher.documents.isEmpty()); // no workbook written or opened
        QVERIFY2(f.messages.shown.isEmpty(), qPrintable(f.messages.texts().join('\n')));
    }

    void widthsOfTableDataAndJoins()
    {
        ReportingFixture f;
        f.open();
        QVERIFY(f.connect());
        f.showPurchaseOrderHeaders();
        f.clickTab(TableDataTab);
        vdb::DataSet *grid = f.window().dbsetGrid;
        const int segment = grid->fieldIndex("SEGMENT1");
        QCOMPARE(grid->fieldDef(segment).displayWidth, 10);
        f.clickTab(TableJoinsTab);
        for (int column = 0; column < 4; ++column)
            QCOMPARE(grid->fieldDef(column).displayWidth, 35);
        // Joins in both directions, sorted by the first two columns.
        const QStringList foreignTables = values(grid, "FOREIGN_TABLE_NAME");
        QVERIFY(foreignTables.contains("PO_HEADERS_ALL"));
        QVERIFY(values(grid, "PRIMARY_TABLE_NAME").contains("PO_HEADERS_ALL"));
        QStringList sorted = foreignTables;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(foreignTables, sorted);
    }

    void titleSortOnTableDataOnly()
    {
        ReportingFixture f;
        f.open();
        QVERIFY(f.connect());
        f.showPurchaseOrderHeaders();
        f.clickTab(TableDataTab);
        vdb::DataSet *grid = f.window().dbsetGrid;
        const int column = grid->fieldIndex("SEGMENT1");
        emit f.form().wwDBGrid1->titleButtonClicked(column);
        QVERIFY(grid->isActive());
        QCOMPARE(grid->sql().last(), " Order By SEGMENT1");
        QCOMPARE(grid->fieldDef(column).displayWidth, 0); // the data set's defaults again
        const QStringList segments = values(grid, "SEGMENT1");
        QStringList sorted = segments;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(segments, sorted);
        QCOMPARE(f.form().wwDBGrid1->dataSet(), grid);

        f.clickTab(ColumnDescTab);
        const QStringList before = grid->sql();
        emit f.form().wwDBGrid1->titleButtonClicked(0);
        QCOMPARE(grid->sql(), before);
    }

    void summaryTabShowsWithoutQuery()
    {
        ReportingFixture f;
        f.open();
        QVERIFY(f.connect());
        f.showPurchaseOrderHeaders();
        f.clickTab(ColumnDescTab);
        f.clickTab(TableSummaryTab);
        QCOMPARE(f.window().detailTabs().ActiveQueryTab, ColumnDescTab);
        QVERIFY(f.form().wwDBRichEdit1->isVisibleTo(&f.window()));
        QVERIFY(!f.form().wwDBGrid1->isVisibleTo(&f.window()));
        QVERIFY(f.form().wwDBRichEdit1->toPlainText().contains("Purchase orders"));
    }

    // Back to "Table Summary" while a tab's query still runs: the query is given up and
    // the summary tab shows the summary alone, without the finished grid beside it, the
    // focus on it or its Filter and Excel buttons enabled.
    void backToTheSummaryWhileATabQueries()
    {
        ReportingFixture f;
        f.open();
        QVERIFY(f.connect());
        f.showPurchaseOrderHeaders();
        QTabBar *tabs = f.form().TabControl1;
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(TableDataTab).center());
        QVERIFY(f.window().detailTabs().request().isRunning());
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(TableSummaryTab).center());
        QVERIFY(f.waitForDetails());
        QCoreApplication::processEvents(); // whatever the query's end still queued
        QCOMPARE(tabs->currentIndex(), int(TableSummaryTab));
        QVERIFY(!f.form().wwDBGrid1->isVisibleTo(&f.window()));
        QVERIFY(!f.form().wwDBGrid1->hasFocus());
        QVERIFY(f.form().wwDBRichEdit1->isVisibleTo(&f.window()));
        QVERIFY(f.form().wwDBRichEdit1->toPlainText().contains("Purchase orders"));
        QVERIFY(!f.window().detailTabs().Filter->isEnabled());
        QVERIFY(!f.window().detailTabs().Excel->isEnabled());
        QVERIFY2(f.messages.shown.isEmpty(), qPrintable(f.messages.texts().join('\n')));
        // The tab queries again when chosen again.
        f.clickTab(TableDataTab);
        QVERIFY(f.window().dbsetGrid->isActive());
        QVERIFY(f.form().wwDBGrid1->isVisibleTo(&f.window()));
    }

    // The tab's area keeps its size while it shows neither the summary nor the grid (a
    // tab with no table to query, a query still running): the tab bar and the status
    // bar stay where they are, over an empty page.
    void emptyTabKeepsItsArea_data()
    {
        QTest::addColumn<bool>("running");
        QTest::newRow("no table to query") << false;
        QTest::newRow("query running") << true;
    }
    void emptyTabKeepsItsArea()
    {
        QFETCH(bool, running);
        ReportingFixture f;
        f.open();
        f.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window()));
        QVERIFY(f.connect());
        if (running)
            f.showPurchaseOrderHeaders();
        // Layouts only: the query's end, queued too, must not run in between.
        auto layOut = [] {
            for (int pass = 0; pass < 3; ++pass)
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        };
        layOut();
        const QRect tabBar = f.form().TabControl1->geometry();
        const QRect statusBar = f.form().fcStatusBar1->geometry();
        QTabBar *tabs = f.form().TabControl1;
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(ColumnDescTab).center());
        layOut();
        QCOMPARE(f.window().detailTabs().request().isRunning(), running);
        QVERIFY(!f.form().wwDBGrid1->isVisibleTo(&f.window()));
        QVERIFY(!f.form().wwDBRichEdit1->isVisibleTo(&f.window()));
        QCOMPARE(f.form().TabControl1->geometry(), tabBar);
        QCOMPARE(f.form().fcStatusBar1->geometry(), statusBar);
        QVERIFY(f.waitForDetails());
    }

    void buttonsBeforeTheFirstQuery()
    {
        ReportingFixture f;
        f.open();
        QVERIFY(f.connect());
        QVERIFY(!f.window().detailTabs().Filter->isEnabled());
        QVERIFY(!f.window().detailTabs().Excel->isEnabled());
        QVERIFY(!f.form().wwDBNavigator2->button(vandrel::NavigatorButton::First)->isEnabled());
    }

    // A tab change, a click in the search grid and Connect while a detail query runs:
    // the running statement is broken and waited for, its completion binds nothing and
    // reports nothing, and only the new request shows.
    void interruptingALongQuery_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("tab change") << "tab";
        QTest::newRow("grid click on another table") << "click";
        QTest::newRow("connect") << "connect";
    }

    void interruptingALongQuery()
    {
        QFETCH(QString, how);
        ReportingFixture f;
        f.open();
        QVERIFY(f.connect());
        f.showPurchaseOrderHeaders();
        {
            const QSignalBlocker quiet(f.form().TabControl1);
            f.form().TabControl1->setCurrentIndex(TableDataTab);
        }
        DetailTabsController &tabs = f.window().detailTabs();
        GridRequest &request = tabs.request();
        QList<int> finished;
        connect(&tabs, &DetailTabsController::requestFinished, this, [&](int tab) { finished << tab; });
        QVERIFY(tabs.startRequest(ReportingFixture::longStatement(), {}, TableDataTab));
        QTRY_VERIFY_WITH_TIMEOUT(f.window().Session->isExecuting(), 10000);
        QVERIFY(request.isRunning());

        if (how == "tab") {
            QTabBar *tabs = f.form().TabControl1;
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(SequencesTab).center());
            QVERIFY(f.waitForDetails());
            QCoreApplication::processEvents();
            QCOMPARE(finished, QList<int>{SequencesTab});
            QCOMPARE(values(f.window().dbsetGrid, "SEQUENCE_NAME"), QStringList{"PO_HEADERS_S"});
        } else if (how == "click") {
            vdb::DataSet *details = f.window().search().dbsetSearchDetails;
            QVERIFY(details->locate("TABLE_NAME", "PO_LINES_ALL"));
            f.clickSearchRow(details->recNo());
            QVERIFY(finished.isEmpty());
            QVERIFY(!f.window().dbsetGrid->isActive());
            QCOMPARE(f.form().TabControl1->currentIndex(), int(TableSummaryTab));
            QCOMPARE(f.form().fcDetailsLabel->text(), "PO_LINES_ALL");
        } else {
            QVERIFY(f.connect());
            QVERIFY(finished.isEmpty());
            QVERIFY(!f.window().dbsetGrid->isActive());
        }
        QVERIFY(!request.isRunning());
        QCOMPARE(f.form().wwDBGrid1->dataSet() == nullptr, how != "tab");
        QVERIFY2(f.messages.shown.isEmpty(), qPrintable(f.messages.texts().join('\n')));
    }

    void failingQueryReportsOnce()
    {
        ReportingFixture f;
        f.open();
        QVERIFY(f.connect());
        f.showPurchaseOrderHeaders();
        QVERIFY(f.window().detailTabs().startRequest({"Select * From No_Such_Table"}, {}, TableJoinsTab));
        QVERIFY(f.waitForDetails());
        QTRY_COMPARE(f.messages.shown.size(), 1);
        QVERIFY(f.messages.shown.first().text.startsWith("Oracle Error: "));
        QVERIFY(f.form().wwDBGrid1->isVisibleTo(&f.window()));
        QVERIFY(!f.window().dbsetGrid->isActive());
        QVERIFY(!f.window().detailTabs().Filter->isEnabled());
        QCoreApplication::processEvents(); // what is still queued arrives now
        QCOMPARE(f.messages.shown.size(), 1);
    }

    void buildingFailureGoesToTheErrorHandler()
    {
        ReportingFixture f;
        f.open();
        QVERIFY(f.connect());
        f.showPurchaseOrderHeaders();
        f.form().edTableId->setText("3x");
        f.clickTab(ColumnDescTab);
        QCOMPARE(f.messages.texts(), QStringList{"Non Oracle Error: '3x' is not a valid integer value"});
        QCOMPARE(f.window().detailTabs().ActiveQueryTab, 0);
    }
};

QTEST_MAIN(TestReportingDetails)
#include "test_reporting_details.moc"
