// The workbench's result grid once filled: colours that follow the screen row, the row
// selection button, the navigator's custom buttons, query-by-example and the record view.
#include "GridWindow.h"
#include "MainForm.h"
#include "MainFormUi.h"
#include "WorkbenchFixture.h"
#include "widgets/Colors.h"
#include "db/DataSet.h"
#include "dbwidgets/DataGrid.h"
#include "dbwidgets/DataNavigator.h"
#include "dbwidgets/DataSetModel.h"
#include "dbwidgets/NavigatorImages.h"
#include "dbwidgets/RecordView.h"
#include "grid/GridNavigatorButtons.h"
#include "grid/GridViewCommands.h"
#include "grid/ResultGridController.h"
#include "options/OptionsRec.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeView>
#include <QSignalSpy>
#include <QTest>

using hub::Options;
using hub::TfrmMainForm;
using vandrel::colorFromBgr;
namespace Image = vandrel::NavigatorImage;

namespace {
// This query returns more rows than fit the 600-pixel window, which the colour test needs in order
// to scroll.
const QStringList ManyRows = {QStringLiteral("select OWNER, TABLE_NAME, COLUMN_NAME from sys.all_tab_columns"),
                              QStringLiteral("order by OWNER, TABLE_NAME, COLUMN_ID")};
// Ordering by DEPTNO fixes the row order for the tests that read rows and columns by index.
const QStringList Departments = {QStringLiteral("select DEPTNO, DNAME, LOC from SCOTT.DEPT order by DEPTNO")};

// The expected colour of ordinary cell text, and of grid and record view text outside
// query-by-example.
QColor windowText() { return colorFromBgr(vandrel::ColorWindowText); }

// Answers the filter dialog once it shows: ENAME starts with "SM", then the button.
void answerFilterDialog(const QString &button)
{
    // The filter dialog is modal and blocks the trigger call, so the answer is queued now and runs
    // inside the dialog's own event loop once the dialog is up.
    QTimer::singleShot(0, [button] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        auto *fields = dialog->findChild<QListWidget *>(QStringLiteral("lstFields"));
        // Picks the list row whose text is exactly ENAME; value(0) gives null if there is no such
        // row.
        fields->setCurrentItem(fields->findItems(QStringLiteral("ENAME"), Qt::MatchExactly).value(0));
        auto *searchType = dialog->findChild<QComboBox *>(QStringLiteral("cbxSearchType"));
        searchType->setCurrentIndex(searchType->findText(QStringLiteral("starts with")));
        dialog->findChild<QLineEdit *>(QStringLiteral("txtStartValue"))->setText(QStringLiteral("SM"));
        // The button is found by object name, btnOk or btnCancel, taken from the data row.
        dialog->findChild<QPushButton *>(button)->click();
    });
}
} // namespace

class TestWbgridView : public QObject {
    Q_OBJECT
private slots:
    // QTest calls init before each test function and each data row, so each test gets its own
    // fixture and recordings.
    void init() { m_fixture = std::make_unique<WorkbenchFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void coloursFollowTheScreenRow();
    void indicatorButtonTogglesRowSelect();
    void customButtonsFollowOpenAndClose();
    void enterQueryFromTheMenuTwice();
    void executeQueryFiltersByTheEnteredValues();
    void executeQueryOutsideQueryModeIsRefused();
    void recordViewSwapsWithTheGrid();
    void filterButtonFiltersTheGrid_data();
    void filterButtonFiltersTheGrid();
    void newRequestEndsQueryByExample();
    void ctrlCCopiesInTheGridAndTheTree();

private:
    // Owns the fixture for one test; the tests read the sounds and messages it has recorded.
    std::unique_ptr<WorkbenchFixture> m_fixture;
};

void TestWbgridView::coloursFollowTheScreenRow()
{
    auto window = openConnectedWindow();
    // A larger fetch buffer makes the first fetch bring in more rows than the window shows, so the
    // scroll bar gets a range.
    window->dbsetGrid->setFetchBuffer(100);
    window->resize(900, 600);
    window->show();
    QVERIFY(runGridQueryAndWait(*window, ManyRows));
    vandrel::DataGrid *grid = window->form().wwDBGrid1;
    hub::GridViewCommands &view = window->resultGrid().viewCommands();
    QTRY_VERIFY(grid->verticalScrollBar()->maximum() > 0);
    QCOMPARE(grid->topRow(), 0);

    const QModelIndex second = grid->dataSetModel()->index(1, 0);
    // Colours follow the row's position on screen, not its position in the data: here screen row 0
    // gets 0xFFFFFF and screen row 1 gets 0xC0FFFF.
    QCOMPARE(view.wwDBGrid1CalcCellColors(grid->dataSetModel()->index(0, 0), false).background, colorFromBgr(0xFFFFFF));
    QCOMPARE(view.wwDBGrid1CalcCellColors(second, false).background, colorFromBgr(0xC0FFFF));
    QCOMPARE(view.wwDBGrid1CalcCellColors(second, false).foreground, windowText());

    // One row down: the record that was yellow is now on the first screen row, white.
    grid->verticalScrollBar()->setValue(1);
    QCOMPARE(grid->topRow(), 1);
    // After scrolling one row, record 1 sits on screen row 0 and takes that row's colour, while
    // record 2 takes the second row's colour.
    QCOMPARE(view.wwDBGrid1CalcCellColors(second, false).background, colorFromBgr(0xFFFFFF));
    QCOMPARE(view.wwDBGrid1CalcCellColors(grid->dataSetModel()->index(2, 0), false).background, colorFromBgr(0xC0FFFF));

    // A highlighted cell has its own colours wherever it is.
    const auto highlighted = view.wwDBGrid1CalcCellColors(second, true);
    QCOMPARE(highlighted.background, colorFromBgr(0xFF0000));
    QCOMPARE(highlighted.foreground, colorFromBgr(0xC0FF00));
}

void TestWbgridView::indicatorButtonTogglesRowSelect()
{
    Options.SoundEffects = true;
    auto window = openConnectedWindow();
    QVERIFY(runGridQueryAndWait(*window, Departments));
    vandrel::DataGrid *grid = window->form().wwDBGrid1;
    // The indicator is looked up by object name among the grid's children.
    QToolButton *indicator = grid->findChild<QToolButton *>(QStringLiteral("wwDBGrid1IButton"));
    QVERIFY(indicator);
    QCOMPARE(indicator->toolTip(), QStringLiteral("Toggle RowSelect"));
    QVERIFY(!Options.RowSelect);
    m_fixture->sounds.clear();

    // Each click flips Options.RowSelect and the grid's selection behaviour together, so two
    // clicks return the grid to item selection.
    indicator->click();
    QVERIFY(Options.RowSelect);
    QCOMPARE(grid->selectionBehavior(), QAbstractItemView::SelectRows);
    indicator->click();
    QVERIFY(!Options.RowSelect);
    QVERIFY(!grid->rowSelect());
    QCOMPARE(grid->selectionBehavior(), QAbstractItemView::SelectItems);
    // One tick is recorded per click.
    QTRY_COMPARE(m_fixture->soundNames(), QStringList({QStringLiteral("Tick.Wav"), QStringLiteral("Tick.Wav")}));
}

void TestWbgridView::customButtonsFollowOpenAndClose()
{
    auto window = openConnectedWindow();
    hub::GridNavigatorButtons &buttons = window->resultGrid().navigatorButtons();
    // Pairs each custom button with its image for no open result (off) and for an open result
    // (on).
    struct Expect {
        vandrel::NavigatorCustomButton *button;
        int off;
        int on;
    };
    const QList<Expect> expected = {{buttons.wwDBNavRecordViewBtn, Image::RecordViewOff, Image::RecordView},
                                    {buttons.wwNavEnterQueryBtn, Image::EnterQueryOff, Image::EnterQuery},
                                    {buttons.wwNavExecuteQueryBtn, Image::ExecuteQueryOff, Image::ExecuteQuery},
                                    {buttons.Filter, Image::FilterOff, Image::Filter}};
    // A QCOMPARE inside the lambda returns from the lambda only, but the failure is still recorded
    // for the test.
    const auto checkClosed = [&] {
        for (const Expect &e : expected) {
            QCOMPARE(e.button->buttonImage(), e.off);
            QVERIFY2(!e.button->isEnabled(), qPrintable(e.button->objectName()));
        }
    };
    checkClosed();

    // A successful open switches each image to its on value and enables every button.
    QVERIFY(runGridQueryAndWait(*window, Departments));
    for (const Expect &e : expected)
        QCOMPARE(e.button->buttonImage(), e.on);
    for (const Expect &e : expected)
        QVERIFY2(e.button->isEnabled(), qPrintable(e.button->objectName()));

    // Closing the data set directly, without any command, still brings the buttons back to the
    // closed state.
    window->dbsetGrid->close();
    checkClosed();

    // A failed request leaves them disabled.
    QVERIFY(runGridQueryAndWait(*window, {QStringLiteral("select * from SCOTT.NO_SUCH_TABLE")}));
    checkClosed();

    // The navigator's order: six movement buttons, then the three custom ones.
    const QList<QAction *> row = window->form().wwDBNavigator1->actions();
    // Indices 6 to 8 follow the six movement buttons.
    QCOMPARE(row.value(6)->objectName(), QStringLiteral("wwDBNavRecordViewBtn"));
    QCOMPARE(row.value(7)->objectName(), QStringLiteral("wwNavEnterQueryBtn"));
    QCOMPARE(row.value(8)->objectName(), QStringLiteral("wwNavExecuteQueryBtn"));
    // Filter is second from the end, so one more action comes after it.
    QCOMPARE(row.value(row.size() - 2)->objectName(), QStringLiteral("Filter"));
}

void TestWbgridView::enterQueryFromTheMenuTwice()
{
    auto window = openConnectedWindow();
    window->dbsetGrid->setFetchBuffer(100); // every row at once: the count stays put
    QVERIFY(runGridQueryAndWait(*window, Departments));
    auto &form = window->form();
    const int rows = form.wwDBGrid1->dataSetModel()->rowCount();

    // Entering query-by-example turns grid and record view text to colour 255 and replaces the
    // rows with a single query row.
    form.EnterQuery1->trigger();
    QVERIFY(window->dbsetGrid->queryByExample());
    QCOMPARE(form.wwDBGrid1->fontColor(), colorFromBgr(255));
    QCOMPARE(form.wwRecordViewPanel1->fontColor(), colorFromBgr(255));
    QCOMPARE(form.wwDBGrid1->dataSetModel()->rowCount(), 1); // the one query row

    // Triggering the same action again leaves query mode; it does not enter it a second time.
    form.EnterQuery1->trigger();
    QVERIFY(!window->dbsetGrid->queryByExample());
    QCOMPARE(form.wwDBGrid1->fontColor(), windowText());
    QCOMPARE(form.wwRecordViewPanel1->fontColor(), windowText());
    // Cancelling keeps the result that was shown.
    QVERIFY(window->dbsetGrid->isActive());
    QCOMPARE(form.wwDBGrid1->dataSetModel()->rowCount(), rows);
    QVERIFY(m_fixture->messages.shown.isEmpty());
}

void TestWbgridView::executeQueryFiltersByTheEnteredValues()
{
    auto window = openConnectedWindow();
    QVERIFY(runGridQueryAndWait(*window, Departments));
    auto &form = window->form();
    // Query mode is entered through the navigator's custom button this time, not through the menu.
    form.wwDBNavigator1->customButton(QStringLiteral("wwNavEnterQueryBtn"))->trigger();
    QVERIFY(window->dbsetGrid->queryByExample());

    vandrel::DataSetModel *model = form.wwDBGrid1->dataSetModel();
    // Writes SALES into the DNAME cell of the query row; the model must accept edits while in
    // query mode.
    QVERIFY(model->setData(model->index(0, window->dbsetGrid->fieldIndex(QStringLiteral("DNAME"))),
                           QStringLiteral("SALES")));
    // Executing reopens the data set, filtered by the values entered, and ends query mode.
    form.wwDBNavigator1->customButton(QStringLiteral("wwNavExecuteQueryBtn"))->trigger();

    // On failure, every message shown is printed.
    QVERIFY2(m_fixture->messages.shown.isEmpty(), qPrintable(m_fixture->messages.texts().join(u'\n')));
    QVERIFY(!window->dbsetGrid->queryByExample());
    QCOMPARE(form.wwDBGrid1->fontColor(), windowText());
    QCOMPARE(model->rowCount(), 1);
    // Column 1 is DNAME in the Departments select.
    QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("SALES"));
}

void TestWbgridView::executeQueryOutsideQueryModeIsRefused()
{
    auto window = openConnectedWindow();
    QVERIFY(runGridQueryAndWait(*window, Departments));
    // Outside query mode the command only reports an error, and the grid keeps its normal text
    // colour.
    window->form().ExecuteQuery1->trigger();
    QCOMPARE(m_fixture->messages.shown.size(), 1);
    QVERIFY2(m_fixture->messages.shown[0].text.startsWith(QLatin1String("Oracle Error: ")),
             qPrintable(m_fixture->messages.shown[0].text));
    QCOMPARE(window->form().wwDBGrid1->fontColor(), windowText());
}

void TestWbgridView::recordViewSwapsWithTheGrid()
{
    auto window = openConnectedWindow();
    QVERIFY(runGridQueryAndWait(*window, Departments));
    auto &form = window->form();
    // The memo panel is shown first so the test can see the record view hide it.
    form.PanelMemoBack->show();
    QAction *toggle = form.wwDBNavigator1->customButton(QStringLiteral("wwDBNavRecordViewBtn"));

    // The toggle hides the grid and the memo panel and shows the record view on the grid's own
    // model.
    toggle->trigger();
    QVERIFY(form.wwDBGrid1->isHidden());
    QVERIFY(!form.wwRecordViewPanel1->isHidden());
    QVERIFY(form.PanelMemoBack->isHidden());
    QCOMPARE(form.wwRecordViewPanel1->model(), form.wwDBGrid1->dataSetModel());
    // editorFor(1) is the editor for column 1, DNAME, and it shows the current record's value.
    QVERIFY(form.wwRecordViewPanel1->editorFor(1));
    QCOMPARE(form.wwRecordViewPanel1->editorFor(1)->text(), window->dbsetGrid->text(QStringLiteral("DNAME")));

    hub::GridViewCommands &view = window->resultGrid().viewCommands();
    // Each layout command sets the style and checks its matching action.
    view.HorizontalLayout1Click();
    QCOMPARE(form.wwRecordViewPanel1->layoutStyle(), vandrel::RecordView::LayoutStyle::Horizontal);
    QVERIFY(form.wwRecordViewPanel1->horizontalLayoutAction()->isChecked());
    view.VerticalLayout1Click();
    QCOMPARE(form.wwRecordViewPanel1->layoutStyle(), vandrel::RecordView::LayoutStyle::Vertical);
    QVERIFY(form.wwRecordViewPanel1->verticalLayoutAction()->isChecked());

    // A second trigger brings the grid back and hides the record view.
    toggle->trigger();
    QVERIFY(!form.wwDBGrid1->isHidden());
    QVERIFY(form.wwRecordViewPanel1->isHidden());
}

void TestWbgridView::filterButtonFiltersTheGrid_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("names");
    // With OK, the filter "ENAME starts with SM" leaves only SMITH; with Cancel, the result and
    // its SQL stay unchanged.
    QTest::newRow("OK") << QStringLiteral("btnOk") << QStringList{QStringLiteral("SMITH")};
    QTest::newRow("Cancel") << QStringLiteral("btnCancel") << QStringList{};
}

void TestWbgridView::filterButtonFiltersTheGrid()
{
    QFETCH(QString, button);
    QFETCH(QStringList, names);
    auto window = openConnectedWindow();
    window->dbsetGrid->setFetchBuffer(100);
    QVERIFY(runGridQueryAndWait(*window, {QStringLiteral("Select A.* From SCOTT.EMP A")}));
    // The SQL before filtering is kept so the test can tell whether the filter rewrote the query.
    const QString before = window->dbsetGrid->sqlText();
    // The answer must be queued before the trigger, because the trigger does not return until the
    // dialog closes.
    answerFilterDialog(button);
    window->form().wwDBNavigator1->customButton(QStringLiteral("Filter"))->trigger();
    QVERIFY2(m_fixture->messages.shown.isEmpty(), qPrintable(m_fixture->messages.texts().join(u'\n')));

    vdb::DataSet *grid = window->dbsetGrid;
    QVERIFY(grid->isActive());
    // Rows that expect no names only check that nothing changed, and stop there.
    if (names.isEmpty()) { // Cancel: nothing changed
        QCOMPARE(grid->sqlText(), before);
        QVERIFY(grid->recordCount() > 1);
        return;
    }
    QVERIFY(grid->sqlText() != before);
    QStringList shown;
    vandrel::DataSetModel *model = window->form().wwDBGrid1->dataSetModel();
    // Collects ENAME from every loaded row, in grid order.
    for (int row = 0; row < model->rowCount(); ++row)
        shown << model->index(row, grid->fieldIndex(QStringLiteral("ENAME"))).data().toString();
    QCOMPARE(shown, names);
    // The reopened result enables the custom buttons again.
    QVERIFY(window->resultGrid().navigatorButtons().Filter->isEnabled());
}

void TestWbgridView::newRequestEndsQueryByExample()
{
    auto window = openConnectedWindow();
    QVERIFY(runGridQueryAndWait(*window, Departments));
    window->form().EnterQuery1->trigger();
    QVERIFY(window->dbsetGrid->queryByExample());
    // A new request made while in query mode ends query-by-example and opens the new result.
    QVERIFY(runGridQueryAndWait(*window, {QStringLiteral("select ENAME from SCOTT.EMP")}));
    QVERIFY(!window->dbsetGrid->queryByExample());
    QVERIFY(window->dbsetGrid->isActive());
    QCOMPARE(window->form().wwDBGrid1->fontColor(), windowText());
    // Only ENAME remaining shows that the new select replaced the earlier field list.
    QCOMPARE(window->dbsetGrid->fieldNames(), QStringList{QStringLiteral("ENAME")});
}

// Ctrl+C in the grid and in the tree copies what is selected there; File "Connect",
// which has the same key, is not run.
void TestWbgridView::ctrlCCopiesInTheGridAndTheTree()
{
    auto window = openConnectedWindow();
    window->show();
    window->activateWindow();
    // Key events need an active window; waiting for activation keeps them from arriving before
    // focus can land.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QVERIFY(runGridQueryAndWait(*window, Departments));
    // Counts triggers of File Connect, which shares Ctrl+C; the count must stay at zero.
    QSignalSpy connects(window->form().Connect1, &QAction::triggered);

    vandrel::DataGrid *grid = window->form().wwDBGrid1;
    // The view asks for its rows when it lays itself out, after the query is done.
    QTRY_VERIFY(grid->model()->rowCount() >= 2);
    grid->setFocus();
    grid->clearSelection();
    // Selects rows 0 and 1, columns 1 and 2, which hold DNAME and LOC.
    grid->selectionModel()->select(QItemSelection(grid->model()->index(0, 1), grid->model()->index(1, 2)),
                                   QItemSelectionModel::Select);
    QApplication::clipboard()->clear();
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    // Cells are joined with tabs and rows with newlines, with no newline after the last row.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("ACCOUNTING\tNEW YORK\nRESEARCH\tDALLAS"));

    QTreeView *tree = window->form().Browser;
    tree->setFocus();
    // Row 1 at the tree's top level is the node whose text is "Views".
    tree->setCurrentIndex(tree->model()->index(1, 0));
    QTest::keyClick(tree, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Views"));
    QCOMPARE(connects.count(), 0);
}

// Creates the QApplication and runs each private slot in turn.
QTEST_MAIN(TestWbgridView)
#include "test_wbgrid_view.moc"
