// The object tabs in the workbench window, logged on to the demo database: each tab's
// statement runs in the background and fills the grid; the table box's close-up shows the
// table's rows; empty boxes and names that are no identifiers run nothing; a statement
// the database refuses shows the database's own message.
#include "dbwidgets/LookupCombo.h"
#include "MainForm.h"
#include "MainFormUi.h"
#include "OwnerTableChooser.h"
#include "StatusGlyph.h"
#include "StatusPanels.h"
#include "WorkbenchFixture.h"
#include "db/DataSet.h"
#include "db/Session.h"
#include "dbwidgets/DataGrid.h"
#include "options/OptionsRec.h"
#include "sqlthread/SQLThread.h"
#include "tabs/ObjectTabsController.h"
#include "tree/TreePictures.h"
#include "dbwidgets/DataNavigator.h"
#include "grid/GridNavigatorButtons.h"
#include "grid/ResultGridController.h"
#include "support/FilterDialogDriver.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QCompleter>
#include <QLabel>
#include <QToolButton>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QTreeView>
#include <memory>

using namespace hub;

namespace {
constexpr int QueryWaitMs = 20000;
}

class TestObjectTabsDemo : public QObject {
    Q_OBJECT

private slots:
    void init() { m_fixture = std::make_unique<WorkbenchFixture>(); }
    void cleanup()
    {
        if (m_window)
            TSQLThread::breakAndWait(m_window->dbsetGrid);
        m_window.reset();
        m_fixture.reset();
    }

    void eachTabFillsTheGrid_data();
    void eachTabFillsTheGrid();
    void tableJoinsShowEachJoinOnceInIdOrder();
    void dataTabOfAViewHasNoRowId();
    void closeUpShowsTheRowsAndHidesTheSource();
    void emptyTableBoxOnlyChangesTheGlyph();
    void nameThatIsNoIdentifierRunsNothing();
    void refusedStatementShowsTheDatabaseError();
    void mouseDownGivesTheGlyphBackToTheTabs();
    void filterTableDefinitionWithOk();
    void queryByExampleTakesTheCellBeingEdited();
    void choiceFromTheTypeAheadListLoadsTheTable_data();
    void choiceFromTheTypeAheadListLoadsTheTable();
    void enterAfterATypedBeginningTakesTheListsMatch_data();
    void enterAfterATypedBeginningTakesTheListsMatch();

private:
    // Logs on as APPS and fills the two boxes as a user would (leaving the owner box
    // lists the owner's tables, typing a name makes its row current).
    void chooseTable(const QString &owner, const QString &table);
    // Clicks a tab (from another one, so that the tab strip reports a change) and waits
    // for the grid to come back.
    void clickTab(int tab);
    void waitForGrid();
    Ui::TfrmMainForm &form() { return m_window->form(); }

    std::unique_ptr<WorkbenchFixture> m_fixture;
    std::unique_ptr<TfrmMainForm> m_window;
};

void TestObjectTabsDemo::chooseTable(const QString &owner, const QString &table)
{
    m_window = std::make_unique<TfrmMainForm>();
    QVERIFY2(WorkbenchFixture::logOn(*m_window, QStringLiteral("APPS")), qPrintable(m_fixture->messages.texts().join(u'|')));
    form().dbcbOwner->setEditText(owner);
    m_window->dbcbOwnerExit();
    form().dbcbTable->setEditText(table);
}

void TestObjectTabsDemo::waitForGrid()
{
    QTRY_VERIFY_WITH_TIMEOUT(form().wwDBGrid1->isVisibleTo(m_window.get()) && !TSQLThread::runningOn(m_window->dbsetGrid),
                             QueryWaitMs);
}

void TestObjectTabsDemo::clickTab(int tab)
{
    m_window->objectTabs().selectTabSilently(tab == 0 ? 1 : 0);
    form().TabControl1->setCurrentIndex(tab);
    waitForGrid();
}

void TestObjectTabsDemo::eachTabFillsTheGrid_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("column");   // a column the result has
    QTest::addColumn<QString>("title");    // the page's title afterwards
    QTest::addColumn<int>("minimumRows");
    const QString page = QStringLiteral("<page title>");
    QTest::newRow("Data") << int(DataTab) << "PO_HEADER_ID" << page << 3;
    QTest::newRow("Table Definition") << int(TableDefinitionTab) << "COLUMN_NAME" << "Table Definition" << 10;
    QTest::newRow("Column Desc") << int(ColumnDescTab) << "COLUMN_TYPE" << "Application Column Descriptions" << 5;
    QTest::newRow("Table Stats") << int(TableStatsTab) << "TABLE_LOCK" << "Table Statistics" << 1;
    QTest::newRow("Table Joins") << int(TableJoinsTab) << "PRIMARY_COLUMN_NAME" << "Primary/Foreign Keys" << 2;
    QTest::newRow("Indexes") << int(IndexesTab) << "INDEX_NAME" << "Indexes" << 1;
    QTest::newRow("Desc Flex") << int(DescFlexTab) << "END_USER_COLUMN_NAME" << "Descriptive FlexFields" << 1;
    QTest::newRow("Triggers") << int(TriggersTab) << "TRIGGER_NAME" << "Triggers" << 1;
    QTest::newRow("Constraints") << int(ConstraintsTab) << "CONSTRAINT_TYPE" << "Constraints" << 2;
    QTest::newRow("Referenced By") << int(ReferencedByTab) << "REFERENCED_NAME" << "Referenced By" << 1;
}

void TestObjectTabsDemo::eachTabFillsTheGrid()
{
    QFETCH(int, tab);
    QFETCH(QString, column);
    QFETCH(QString, title);
    QFETCH(int, minimumRows);
    chooseTable(QStringLiteral("PO"), QStringLiteral("PO_HEADERS_ALL"));
    QCOMPARE(form().wwDBEdit1->text(), QStringLiteral("TABLE"));
    form().fcLabel2->setText(QStringLiteral("<page title>"));
    Options.SoundEffects = true;
    m_window->objectTabs().selectTabSilently(tab == 0 ? 1 : 0);
    m_fixture->sounds.clear();
    form().TabControl1->setCurrentIndex(tab);
    // The request plays its click as it starts the query (the boxes' own sounds may follow).
    QCOMPARE(m_fixture->soundNames(), QStringList{QStringLiteral("Tick.Wav")});
    waitForGrid();

    QVERIFY2(m_fixture->messages.shown.isEmpty(), qPrintable(m_fixture->messages.texts().join(u'|')));
    vdb::DataSet *grid = m_window->dbsetGrid;
    QVERIFY(grid->isActive());
    QCOMPARE(static_cast<vandrel::DataGrid *>(form().wwDBGrid1)->dataSet(), grid);
    QVERIFY2(grid->fieldIndex(column) >= 0, qPrintable(grid->fieldNames().join(u',')));
    grid->fetchAll();
    QVERIFY2(grid->recordCount() >= minimumRows, qPrintable(QString::number(grid->recordCount())));
    QCOMPARE(form().fcLabel2->text(), title);
    QCOMPARE(m_window->statusPanels().FunctionPanel->text(), tab == DataTab ? QStringLiteral("PO.PO_HEADERS_ALL") : title);
    QCOMPARE(m_window->statusPanels().glyph().index(), tab);

    if (tab == DataTab) {
        QCOMPARE(grid->fieldNames().first().toUpper(), QStringLiteral("ROWID"));
    } else if (tab == ColumnDescTab) {
        const QStringList types{"Number", "Char", "VarChar2", "Date", "%"};
        for (int row = 0; row < grid->recordCount(); ++row)
            QVERIFY2(types.contains(grid->text(row, grid->fieldIndex(column))), qPrintable(grid->text(row, grid->fieldIndex(column))));
    } else if (tab == TableStatsTab) {
        QCOMPARE(grid->recordCount(), 1);
        QCOMPARE(grid->fieldCount(), 26);
    } else if (tab == TriggersTab) {
        QCOMPARE(grid->text(0, grid->fieldIndex(QStringLiteral("TABLE_OWNER"))), QStringLiteral("PO"));
    }
}

void TestObjectTabsDemo::tableJoinsShowEachJoinOnceInIdOrder()
{
    chooseTable(QStringLiteral("PO"), QStringLiteral("PO_VENDORS"));
    clickTab(TableJoinsTab);
    vdb::DataSet *grid = m_window->dbsetGrid;
    grid->fetchAll();
    QVERIFY(grid->recordCount() >= 2);
    const int id = grid->fieldIndex(QStringLiteral("FOREIGN_KEY_ID"));
    const int foreignTable = grid->fieldIndex(QStringLiteral("FOREIGN_TABLE_NAME"));
    const int primaryTable = grid->fieldIndex(QStringLiteral("PRIMARY_TABLE_NAME"));
    bool foreignSide = false, primarySide = false;
    for (int row = 0; row < grid->recordCount(); ++row) {
        if (row > 0)
            QVERIFY(grid->real(row - 1, id) < grid->real(row, id)); // ordered, and no join twice
        foreignSide |= grid->text(row, foreignTable) == QLatin1String("PO_VENDORS");
        primarySide |= grid->text(row, primaryTable) == QLatin1String("PO_VENDORS");
    }
    QVERIFY(foreignSide || primarySide);
    QVERIFY(primarySide);
}

void TestObjectTabsDemo::dataTabOfAViewHasNoRowId()
{
    chooseTable(QStringLiteral("PO"), QStringLiteral("PO_HEADERS"));
    QCOMPARE(form().wwDBEdit1->text(), QStringLiteral("VIEW"));
    clickTab(DataTab);
    QVERIFY2(m_fixture->messages.shown.isEmpty(), qPrintable(m_fixture->messages.texts().join(u'|')));
    QVERIFY(m_window->dbsetGrid->fieldCount() > 0);
    QVERIFY(m_window->dbsetGrid->fieldIndex(QStringLiteral("ROWID")) < 0);
}

void TestObjectTabsDemo::closeUpShowsTheRowsAndHidesTheSource()
{
    chooseTable(QStringLiteral("SCOTT"), QStringLiteral("EMP"));
    Options.SoundEffects = true;
    m_window->objectTabs().selectTabSilently(ConstraintsTab);
    form().PanelMemoBack->show();
    m_window->statusPanels().Timer1->stop();
    m_fixture->sounds.clear();

    m_window->dbcbTableCloseUp();
    QVERIFY(m_fixture->sounds.played().isEmpty()); // the close-up plays nothing
    waitForGrid();

    QCOMPARE(form().TabControl1->currentIndex(), int(DataTab));
    QVERIFY(form().PanelMemoBack->isHidden());
    QVERIFY(m_window->statusPanels().Timer1->isActive());
    QCOMPARE(form().fcLabel2->text(), QStringLiteral("SCOTT.EMP"));
    QCOMPARE(m_window->statusPanels().FunctionPanel->text(), QStringLiteral("SCOTT.EMP"));
    QCOMPARE(m_window->dbsetGrid->sql(), (QStringList{"Select A.RowId, A.*", "From ", "SCOTT.EMP A", "Where 1=1"}));
    m_window->dbsetGrid->fetchAll();
    QCOMPARE(m_window->dbsetGrid->recordCount(), 14);
}

void TestObjectTabsDemo::emptyTableBoxOnlyChangesTheGlyph()
{
    chooseTable(QStringLiteral("SCOTT"), QString());
    Options.SoundEffects = true;
    m_fixture->sounds.clear();
    form().TabControl1->setCurrentIndex(IndexesTab);
    QCOMPARE(m_window->statusPanels().glyph().index(), int(IndexesTab));
    QVERIFY(m_window->dbsetGrid->sql().isEmpty());
    QVERIFY(m_fixture->sounds.played().isEmpty());

    // A close-up with the table box empty only moves the focus.
    m_window->dbcbTableCloseUp();
    QVERIFY(m_window->dbsetGrid->sql().isEmpty());
    QCOMPARE(form().TabControl1->currentIndex(), int(IndexesTab));
}

void TestObjectTabsDemo::nameThatIsNoIdentifierRunsNothing()
{
    chooseTable(QStringLiteral("SCOTT"), QStringLiteral("EMP A WHERE 1=0 --"));
    form().fcLabel2->setText(QStringLiteral("before"));
    m_window->objectTabs().selectTabSilently(TriggersTab);
    form().TabControl1->setCurrentIndex(DataTab);
    m_window->dbcbTableCloseUp();
    QVERIFY(m_window->dbsetGrid->sql().isEmpty());
    QVERIFY(!TSQLThread::runningOn(m_window->dbsetGrid));
    QCOMPARE(form().fcLabel2->text(), QStringLiteral("before"));
    QVERIFY(m_fixture->messages.shown.isEmpty());

    // The tabs that bind the name run, and find nothing.
    clickTab(TriggersTab);
    m_window->dbsetGrid->fetchAll();
    QCOMPARE(m_window->dbsetGrid->recordCount(), 0);
}

void TestObjectTabsDemo::refusedStatementShowsTheDatabaseError()
{
    chooseTable(QStringLiteral("PO"), QStringLiteral("NO_SUCH_TABLE"));
    clickTab(DataTab);
    QCOMPARE(m_fixture->messages.shown.size(), 1);
    const QString text = m_fixture->messages.shown.first().text;
    QVERIFY2(text.startsWith(u"Oracle Error: ") && text.contains(u"NO_SUCH_TABLE", Qt::CaseInsensitive), qPrintable(text));
    QCOMPARE(m_window->dbsetGrid->fieldCount(), 0); // the grid shows empty
}

// The tree and the tabs share one glyph: a press in the tree redraws it from the tree's
// pictures, a press on the tab strip from the tab pictures, each at once and at the same
// index; a key in the tree then shows its node's index from the list in use.
void TestObjectTabsDemo::mouseDownGivesTheGlyphBackToTheTabs()
{
    chooseTable(QStringLiteral("SCOTT"), QString());
    StatusGlyph &glyph = m_window->statusPanels().glyph();
    QLabel *panel = m_window->statusPanels().GlyphPanel;
    form().TabControl1->setCurrentIndex(TriggersTab);
    QCOMPARE(glyph.index(), int(TriggersTab));
    QCOMPARE(panel->pixmap().toImage(), ObjectTabsController::tabImage(TriggersTab).toImage());

    QTreeView *browser = form().Browser;
    const QModelIndex tables = browser->model()->index(0, 0);
    QCOMPARE(tables.data().toString(), QStringLiteral("Tables"));
    browser->setCurrentIndex(tables);
    QTest::mousePress(browser->viewport(), Qt::LeftButton, {}, browser->visualRect(tables).center());
    QCOMPARE(glyph.pictures(), StatusGlyph::Pictures::Tree);
    QCOMPARE(panel->pixmap().toImage(), treePixmap(TriggersTab).toImage());

    QTest::mousePress(form().TabControl1, Qt::LeftButton, {}, form().TabControl1->tabRect(TriggersTab).center());
    QCOMPARE(glyph.pictures(), StatusGlyph::Pictures::Status);
    QCOMPARE(panel->pixmap().toImage(), ObjectTabsController::tabImage(TriggersTab).toImage());

    QTest::keyClick(browser, Qt::Key_Shift);
    const int tablesImage = 3;
    QCOMPARE(glyph.index(), tablesImage);
    QCOMPARE(panel->pixmap().toImage(), ObjectTabsController::tabImage(tablesImage).toImage());
}

// The tab's statement names its variables: the filter reopens it with them, its OK
// through the dialog.
void TestObjectTabsDemo::filterTableDefinitionWithOk()
{
    chooseTable(QStringLiteral("PO"), QStringLiteral("PO_HEADERS_ALL"));
    clickTab(TableDefinitionTab);
    vdb::DataSet *grid = m_window->dbsetGrid;
    QVERIFY(grid->isActive());
    QAction *filter = m_window->resultGrid().navigatorButtons().Filter;
    QToolButton *button = form().wwDBNavigator1->toolButton(filter);
    QVERIFY(button && button->isEnabled());

    vandrel::testing::FilterDialogDriver driver({{"COLUMN_NAME", "=", "PO_HEADER_ID", ""}});
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(driver.timesShown(), 1);
    QVERIFY2(m_fixture->messages.shown.isEmpty(), qPrintable(m_fixture->messages.texts().join(u'|')));
    QVERIFY(grid->isActive());
    grid->fetchAll();
    QCOMPARE(grid->recordCount(), 1);
    QCOMPARE(grid->text(0, grid->fieldIndex(QStringLiteral("COLUMN_NAME"))), QStringLiteral("PO_HEADER_ID"));
    QVERIFY(button->isEnabled());
}

// F8 right after typing a value runs the query with it; the tab's variables are still
// there for the query.
void TestObjectTabsDemo::queryByExampleTakesTheCellBeingEdited()
{
    chooseTable(QStringLiteral("PO"), QStringLiteral("PO_HEADERS_ALL"));
    clickTab(TableDefinitionTab);
    m_window->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    vdb::DataSet *grid = m_window->dbsetGrid;
    GridNavigatorButtons &buttons = m_window->resultGrid().navigatorButtons();
    QTest::mouseClick(form().wwDBNavigator1->toolButton(buttons.wwNavEnterQueryBtn), Qt::LeftButton);
    QVERIFY(grid->queryByExample());

    vandrel::DataGrid *view = form().wwDBGrid1;
    const QModelIndex cell = view->model()->index(0, grid->fieldIndex(QStringLiteral("COLUMN_NAME")));
    view->setFocus();
    view->setCurrentIndex(cell);
    view->edit(cell);
    QWidget *editor = QApplication::focusWidget();
    QVERIFY(editor && editor != view);
    QTest::keyClicks(editor, QStringLiteral("PO_HEADER_ID"));
    QTest::keyClick(editor, Qt::Key_F8);

    QVERIFY2(m_fixture->messages.shown.isEmpty(), qPrintable(m_fixture->messages.texts().join(u'|')));
    QVERIFY(!grid->queryByExample());
    QVERIFY(grid->isActive());
    grid->fetchAll();
    QCOMPARE(grid->recordCount(), 1);
}

// Typing into the table box drops down the matching rows (the completer's list, not the
// combo's own); a row chosen there by keyboard or mouse closes the box up and its data
// load, as a choice from the drop-down does; so does Enter after the full name. The keys
// go where a user's go: to the focused box, which hands them to its line edit.
void TestObjectTabsDemo::choiceFromTheTypeAheadListLoadsTheTable_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("choice");
    QTest::newRow("Down and Enter") << "PO_HEADERS_A" << "down";
    QTest::newRow("a click on the row") << "PO_HEADERS_A" << "click";
    QTest::newRow("the full name and Enter") << "PO_HEADERS_ALL" << "enter";
    QTest::newRow("the full name in lower case and Enter") << "po_headers_all" << "enter";
}

void TestObjectTabsDemo::choiceFromTheTypeAheadListLoadsTheTable()
{
    QFETCH(QString, typed);
    QFETCH(QString, choice);
    chooseTable(QStringLiteral("PO"), QString());
    m_window->show();
    m_window->activateWindow(); // a virtual display without a window manager activates nothing itself
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    vandrel::LookupCombo *box = form().dbcbTable;
    box->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(box));

    QTest::keyClicks(box, typed);
    QAbstractItemView *list = box->completer()->popup();
    QTRY_VERIFY(list->isVisible());
    const QModelIndex first = list->model()->index(0, 0);
    QCOMPARE(first.data().toString(), QStringLiteral("PO_HEADERS_ALL"));
    if (choice == QLatin1String("click")) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(first).center());
    } else if (choice == QLatin1String("down")) {
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
    } else {
        QTest::keyClick(list, Qt::Key_Return); // the shown list takes the keys, as on a display
    }
    QTRY_VERIFY(!list->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!m_window->dbsetGrid->sql().isEmpty(), QueryWaitMs);
    waitForGrid();

    QCOMPARE(box->currentText(), QStringLiteral("PO_HEADERS_ALL"));
    QCOMPARE(form().wwDBEdit1->text(), QStringLiteral("TABLE"));
    QCOMPARE(form().fcLabel2->text(), QStringLiteral("PO.PO_HEADERS_ALL"));
    QCOMPARE(m_window->dbsetGrid->sql().value(2), QStringLiteral("PO.PO_HEADERS_ALL A"));
    QVERIFY(m_window->dbsetGrid->isActive());
    QVERIFY(m_window->dbsetGrid->fieldCount() > 0);
}

void TestObjectTabsDemo::enterAfterATypedBeginningTakesTheListsMatch_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("loaded"); // empty: nothing loads
    QTest::addColumn<QString>("type");
    QTest::newRow("the beginning of a table's name") << "SALG" << "SALGRADE" << "TABLE";
    QTest::newRow("the beginning of a view's name, lower case") << "emp_d" << "EMP_DEPT_V" << "VIEW";
    QTest::newRow("a name the list does not hold") << "SALX" << "" << "";
}

// Typed as a user types, with DEPT's rows already in the grid: Enter takes the row the
// list shows for the typed text, with its type; a text the list holds no row for loads
// nothing, leaves DEPT's rows and says so in the status bar (no database error).
void TestObjectTabsDemo::enterAfterATypedBeginningTakesTheListsMatch()
{
    QFETCH(QString, typed);
    QFETCH(QString, loaded);
    QFETCH(QString, type);
    chooseTable(QStringLiteral("SCOTT"), QStringLiteral("DEPT"));
    m_window->dbcbTableCloseUp();
    waitForGrid();
    m_window->show();
    m_window->activateWindow(); // a virtual display without a window manager activates nothing itself
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    vandrel::LookupCombo *box = form().dbcbTable;
    box->setFocus();
    box->lineEdit()->selectAll();
    QTest::keyClicks(box, typed);
    QAbstractItemView *list = box->completer()->popup();
    const QStringList before = m_window->dbsetGrid->sql();
    QTest::keyClick(list->isVisible() ? static_cast<QWidget *>(list) : box, Qt::Key_Return);

    if (loaded.isEmpty()) {
        QTRY_COMPARE(m_window->statusPanels().FunctionPanel->text(),
                     ObjectTabsController::notListedText(QStringLiteral("SCOTT"), QStringLiteral("SALX")));
        QCOMPARE(m_window->dbsetGrid->sql(), before);
        QVERIFY(m_window->dbsetGrid->isActive()); // DEPT's rows stay
        QCOMPARE(box->currentText(), typed);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(m_window->dbsetGrid->sql() != before, QueryWaitMs);
        waitForGrid();
        QCOMPARE(m_window->dbsetGrid->sql().value(2), QStringLiteral("SCOTT.%1 A").arg(loaded));
        QCOMPARE(box->currentText(), loaded);
        QCOMPARE(m_window->statusPanels().FunctionPanel->text(), QStringLiteral("SCOTT.") + loaded);
    }
    QCOMPARE(form().wwDBEdit1->text(), type);
    QVERIFY2(m_fixture->messages.shown.isEmpty(), qPrintable(m_fixture->messages.shown.value(0).text));
}

QTEST_MAIN(TestObjectTabsDemo)
#include "test_object_tabs_demo.moc"
