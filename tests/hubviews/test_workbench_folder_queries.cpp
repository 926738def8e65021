// The schema tree's leaf folders in the workbench window over the demo database: a click
// on a folder writes its object into the table box and shows that view of it, in the
// grid or the source pane, under its titles, with the matching tab selected; a node that
// is no such folder only changes the glyph; a click on blank space only plays the click;
// a name that is no plain identifier runs nothing.
#include "MainForm.h"
#include "MainFormUi.h"
#include "StatusPanels.h"
#include "WorkbenchWindowDriver.h"
#include "db/DataSet.h"
#include "editor/MemoEditor.h"
#include "folders/FolderQueries.h"
#include "options/OptionsRec.h"
#include "sqlthread/SQLThread.h"
#include "tabs/ObjectTabsController.h"
#include "tree/SchemaTree.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QTreeView>
#include <memory>

using namespace hub;

namespace {
// A marker written into a label or panel before an action; finding it there afterwards shows that
// the action left that text alone.
const QString Unchanged = QStringLiteral("<before>");
// Stands where the title is not checked.
const QString AnyTitle = QStringLiteral("<any>");
} // namespace

class TestWorkbenchFolderQueries : public QObject {
    Q_OBJECT

private slots:
    // A fresh driver for each test function, so nothing is left over from the previous test.
    void init() { m_driver = std::make_unique<WorkbenchWindowDriver>(); }
    void cleanup() { m_driver.reset(); }

    void folderClickShowsItsView_data();
    void folderClickShowsItsView();
    void folderTextsAndTheirModes_data();
    void folderTextsAndTheirModes();
    void doubleClickIsOneClick();
    void objectNodeOnlyChangesTheGlyph();
    void blankClickOnlyPlaysTheClick();
    void nameThatIsNoIdentifierRunsNothing_data();
    void nameThatIsNoIdentifierRunsNothing();

private:
    void openWindow(const QString &owner);
    // The node at the end of the path, expanding on the way, or null if some step is missing.
    SchemaNode *open(const QStringList &path) { return m_driver->open(path); }
    void clickNode(SchemaNode *node) { m_driver->clickNode(node); }
    void focusTree() { QVERIFY(m_driver->focusTree()); }
    void waitForGrid() { QVERIFY(m_driver->waitForGrid()); }
    Ui::TfrmMainForm &form() { return m_driver->form(); }
    SchemaTree &tree() { return m_driver->tree(); }

    std::unique_ptr<WorkbenchWindowDriver> m_driver;
};

void TestWorkbenchFolderQueries::openWindow(const QString &owner)
{
    // QVERIFY2 returns only from this helper; the recorded message texts, joined by '|', explain a
    // failure.
    QVERIFY2(m_driver->openWindow(owner), qPrintable(m_driver->fixture().messages.texts().join(u'|')));
}

void TestWorkbenchFolderQueries::folderClickShowsItsView_data()
{
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QStringList>("path");
    // Empty lines mean the view is a script shown in the source pane rather than a query in the
    // grid.
    QTest::addColumn<QStringList>("lines");  // the grid's statement; empty: the source pane
    QTest::addColumn<QStringList>("variables"); // NAME=value
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("tab"); // afterwards; the tab before is Triggers
    QTest::addColumn<QString>("tableBox");

    const QStringList none;
    // A table of the logged-on owner is selected with its RowId, while the SYS row below is not;
    // both set the panel to OWNER.NAME and leave the title label alone.
    QTest::newRow("Table Data, SCOTT") << "SCOTT" << QStringList{"Tables", "EMP", "Table Data"}
                                       << QStringList{"Select A.RowId,", "       A.*", "From", "SCOTT.EMP A", "Where 1=1"}
                                       << none << "SCOTT.EMP" << Unchanged << int(DataTab) << "EMP";
    QTest::newRow("Table Data, SYS") << "SYS" << QStringList{"Tables", "ALL_USERS", "Table Data"}
                                     << QStringList{"Select A.*", "From", "SYS.ALL_USERS A", "Where 1=1"} << none
                                     << "SYS.ALL_USERS" << Unchanged << int(DataTab) << "ALL_USERS";
    QTest::newRow("Table Definition") << "SCOTT" << QStringList{"Tables", "DEPT", "Table Definition"}
                                      << QStringList{" Select A.* From All_Tab_Columns A", " Where  1=1",
                                                     " And    A.Table_Name = :TABLE_NAME", " And    A.Owner      = :OWNER",
                                                     " Order  By A.Column_Id"}
                                      << QStringList{"TABLE_NAME=DEPT", "OWNER=SCOTT"} << "Table Definition"
                                      << "Table Definition" << int(TableDefinitionTab) << "DEPT";
    // Statistics and Constraints expect the statements the object tabs use for the same table.
    QTest::newRow("Statistics") << "SCOTT" << QStringList{"Tables", "EMP", "Statistics"}
                                << objectTabStatement(TableStatsTab, "SCOTT", "EMP", "TABLE")->lines
                                << QStringList{"TABLE_NAME=EMP", "OWNER=SCOTT"} << "Table Statistics" << "Table Statistics"
                                << int(TableStatsTab) << "EMP";
    QTest::newRow("Constraints") << "SCOTT" << QStringList{"Tables", "EMP", "Constraints"}
                                 << objectTabStatement(ConstraintsTab, "SCOTT", "EMP", "TABLE")->lines
                                 << QStringList{"TABLE_NAME=EMP", "OWNER=SCOTT"} << "Constraints" << "Constraints"
                                 << int(ConstraintsTab) << "EMP";
    // The Triggers tab selected before the click stays current, as tabAfter gives -1 for this
    // mode.
    QTest::newRow("Application Table Description") << "SCOTT" << QStringList{"Tables", "EMP", "Application Table Description"}
                                                   << QStringList{" Select A.Table_Id,A.Table_Name,A.Creation_Date,A.Description",
                                                                  " From   Fnd_Tables A", " Where  1=1",
                                                                  " And    A.Table_Name = :TABLE_NAME"}
                                                   << QStringList{"TABLE_NAME=EMP"} << "Table Description"
                                                   << "Table Description" << int(TriggersTab) << "EMP";
    QTest::newRow("View Data") << "SCOTT" << QStringList{"Views", "EMP_DEPT_V", "View Data"}
                               << QStringList{"Select A.*", "From", "SCOTT.EMP_DEPT_V A", "Where 1=1"} << none
                               << "View Data" << Unchanged << int(DataTab) << "EMP_DEPT_V";
    QTest::newRow("Snapshot Data") << "APPS" << QStringList{"Snapshots", "XX_OPEN_PO_LINES_MV", "Snapshot Data"}
                                   << QStringList{"Select A.*", "From", "APPS.XX_OPEN_PO_LINES_MV A", "Where 1=1"} << none
                                   << "Snapshot Data" << Unchanged << int(DataTab) << "XX_OPEN_PO_LINES_MV";
    // Scripts have no statement and no variables; their title is not checked.
    QTest::newRow("Table Script") << "SCOTT" << QStringList{"Tables", "EMP", "Table Script"} << none << none
                                  << "Table Script" << AnyTitle << int(DataTab) << "EMP";
    // For an index script the table box gets the index's name.
    QTest::newRow("Index Script") << "SCOTT" << QStringList{"Tables", "EMP", "Indexes", "PK_EMP", "Index Script"} << none
                                  << none << "Index Script" << AnyTitle << int(DataTab) << "PK_EMP";
}

void TestWorkbenchFolderQueries::folderClickShowsItsView()
{
    QFETCH(QString, owner);
    QFETCH(QStringList, path);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, variables);
    QFETCH(QString, panel);
    QFETCH(QString, label);
    QFETCH(int, tab);
    QFETCH(QString, tableBox);
    openWindow(owner);
    SchemaNode *folder = open(path);
    QVERIFY2(folder, qPrintable(path.join(u'/')));
    // A stale type from another row of the table list must not decide the row id.
    form().wwDBEdit1->setText(QStringLiteral("VIEW"));
    // The marker shows whether the click writes the title label.
    form().fcLabel2->setText(Unchanged);
    m_driver->window().objectTabs().selectTabSilently(TriggersTab);
    Options.SoundEffects = true;
    focusTree(); // leaving the owner box has sounds of its own
    // Cleared after focusing, so only the click's sounds are recorded.
    m_driver->fixture().sounds.clear();

    clickNode(folder);
    // The folder's object is written into the table box.
    QCOMPARE(form().dbcbTable->currentText(), tableBox);
    QCOMPARE(m_driver->window().statusPanels().FunctionPanel->text(), panel);
    if (label != AnyTitle)
        QCOMPARE(form().fcLabel2->text(), label);
    QCOMPARE(form().TabControl1->currentIndex(), tab);
    // The tree's click, then the mode's.
    QCOMPARE(m_driver->fixture().soundNames(), (QStringList{"Tick.Wav", "Tick.Wav"}));

    // A script row: the checks of the source pane replace those of the grid.
    if (lines.isEmpty()) {
        // A script: in the source pane.
        QVERIFY2(m_driver->fixture().messages.shown.isEmpty(), qPrintable(m_driver->fixture().messages.texts().join(u'|')));
        // isVisibleTo asks about the window's own layout, so the window need not be shown.
        QVERIFY(form().PanelMemoBack->isVisibleTo(&m_driver->window()));
        QVERIFY(!form().wwDBGrid1->isVisibleTo(&m_driver->window()));
        // The script names its object.
        QVERIFY2(form().DCMemo1->text().contains(tableBox), qPrintable(form().DCMemo1->text()));
        QVERIFY(!m_driver->window().dbsetGrid->isActive());
        return;
    }
    // The grid's query runs in the background.
    waitForGrid();
    QVERIFY2(m_driver->fixture().messages.shown.isEmpty(), qPrintable(m_driver->fixture().messages.texts().join(u'|')));
    vdb::DataSet *grid = m_driver->window().dbsetGrid;
    QCOMPARE(grid->sql(), lines);
    QStringList bound;
    // Each bound variable as NAME=value, in binding order.
    for (const vdb::Variable &variable : grid->variables())
        bound << variable.name + u'=' + variable.value.toString();
    QCOMPARE(bound, variables);
    QVERIFY(grid->isActive());
    // A statement that selects the RowId has it as the first column; without it no ROWID column
    // exists.
    if (lines.first().contains(u"RowId"))
        QCOMPARE(grid->fieldNames().first().toUpper(), QStringLiteral("ROWID"));
    else
        QVERIFY(grid->fieldIndex(QStringLiteral("ROWID")) < 0);
    if (path.last() != u"Application Table Description") { // EMP is no Applications table
        grid->fetchAll();
        // Every row is fetched before counting, so any data at all shows up.
        QVERIFY(grid->recordCount() > 0);
    }
}

// Maps a folder's text to its mode and to the tab selected afterwards; -1 as mode means the text
// is no such folder, and -1 as tab means the current tab stays.
void TestWorkbenchFolderQueries::folderTextsAndTheirModes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("tab");
    QTest::newRow("Table Data") << "Table Data" << 0 << 0;
    QTest::newRow("Table Definition") << "Table Definition" << 1 << 1;
    QTest::newRow("Application Columns") << "Application Columns" << 2 << 2;
    QTest::newRow("Statistics") << "Statistics" << 3 << 3;
    QTest::newRow("Application Table Joins") << "Application Table Joins" << 4 << 4;
    QTest::newRow("Descriptive Flexfields") << "Descriptive Flexfields" << 6 << 6;
    QTest::newRow("Constraints") << "Constraints" << 8 << 8;
    QTest::newRow("Referenced By") << "Referenced By" << 9 << 9;
    // The one folder whose tab stays where it was.
    QTest::newRow("Application Table Description") << "Application Table Description" << 10 << -1;
    QTest::newRow("View Data") << "View Data" << 11 << 0;
    QTest::newRow("Snapshot Data") << "Snapshot Data" << 12 << 0;
    QTest::newRow("Table Script") << "Table Script" << 13 << 0;
    QTest::newRow("Index Script") << "Index Script" << 14 << 0;
    QTest::newRow("Indexes loads in the tree") << "Indexes" << -1 << -1;
    QTest::newRow("Triggers loads in the tree") << "Triggers" << -1 << -1;
    // The lookup distinguishes upper from lower case.
    QTest::newRow("case matters") << "table data" << -1 << -1;
}

void TestWorkbenchFolderQueries::folderTextsAndTheirModes()
{
    QFETCH(QString, text);
    QFETCH(int, mode);
    QFETCH(int, tab);
    QCOMPARE(FolderQueries::folderMode(text), mode);
    // tabAfter is asked only for texts that are folders.
    if (mode >= 0)
        QCOMPARE(FolderQueries::tabAfter(mode), tab);
}

void TestWorkbenchFolderQueries::doubleClickIsOneClick()
{
    openWindow(QStringLiteral("SCOTT"));
    SchemaNode *folder = open({QStringLiteral("Tables"), QStringLiteral("DEPT"), QStringLiteral("Table Data")});
    QVERIFY(folder);
    Options.SoundEffects = true;
    focusTree();
    m_driver->fixture().sounds.clear();
    // What a widget receives of a double click: press, release, double click, release.
    QWidget *viewport = form().Browser->viewport();
    // The centre of the folder's row, so every event hits the same node.
    const QPoint at = m_driver->rectOf(folder).center();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    // Waits for the one query the clicks should start.
    waitForGrid();
    // The tree's click and the mode's, once.
    QCOMPARE(m_driver->fixture().soundNames(), (QStringList{"Tick.Wav", "Tick.Wav"}));
    QCOMPARE(m_driver->window().dbsetGrid->sql().at(3), QStringLiteral("SCOTT.DEPT A"));
}

void TestWorkbenchFolderQueries::objectNodeOnlyChangesTheGlyph()
{
    openWindow(QStringLiteral("SCOTT"));
    SchemaNode *table = open({QStringLiteral("Tables"), QStringLiteral("EMP")});
    QVERIFY(table);
    // A table box text the click must not overwrite.
    form().dbcbTable->setEditText(QStringLiteral("DEPT"));
    // Cleared, so a pixmap afterwards shows that the click set the glyph.
    m_driver->window().statusPanels().GlyphPanel->clear();
    focusTree(); // leaving the owner box has sounds of its own
    m_driver->fixture().sounds.clear();
    clickNode(table);
    QVERIFY(!m_driver->window().statusPanels().GlyphPanel->pixmap().isNull());
    QCOMPARE(form().dbcbTable->currentText(), QStringLiteral("DEPT"));
    // No statement was set and no thread runs on the grid.
    QVERIFY(m_driver->window().dbsetGrid->sql().isEmpty());
    QVERIFY(!TSQLThread::runningOn(m_driver->window().dbsetGrid));
    // Only the tree's click played, not a mode's.
    QCOMPARE(m_driver->fixture().soundNames().join(u','), QStringLiteral("Tick.Wav"));
}

void TestWorkbenchFolderQueries::blankClickOnlyPlaysTheClick()
{
    openWindow(QStringLiteral("SCOTT"));
    // With no node current, nothing selected can make the click run a view.
    tree().setCurrentNode(nullptr);
    QVERIFY(!tree().selectedNode());
    focusTree();
    m_driver->fixture().sounds.clear();
    QTreeView *view = form().Browser;
    // Five pixels in from the viewport's bottom right corner, where the test expects no node.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(view->viewport()->width() - 5, view->viewport()->height() - 5));
    QCOMPARE(m_driver->fixture().soundNames().join(u','), QStringLiteral("Tick.Wav"));
    QVERIFY(m_driver->fixture().messages.shown.isEmpty());
    QVERIFY(m_driver->window().dbsetGrid->sql().isEmpty());
}

void TestWorkbenchFolderQueries::nameThatIsNoIdentifierRunsNothing_data()
{
    QTest::addColumn<int>("mode");
    // Each of the three data modes puts the table box text into its statement.
    QTest::newRow("Table Data") << int(TableDataMode);
    QTest::newRow("View Data") << int(ViewDataMode);
    QTest::newRow("Snapshot Data") << int(SnapshotDataMode);
}

void TestWorkbenchFolderQueries::nameThatIsNoIdentifierRunsNothing()
{
    QFETCH(int, mode);
    openWindow(QStringLiteral("SCOTT"));
    // Spaces and a comment marker make the text no plain identifier.
    form().dbcbTable->setEditText(QStringLiteral("EMP A WHERE 1=0 --"));
    // A marker that must still be in the panel afterwards.
    m_driver->window().statusPanels().FunctionPanel->setText(Unchanged);
    m_driver->window().objectTabs().selectTabSilently(TriggersTab);
    // The mode is run directly, without any click on the tree.
    m_driver->window().folderQueries().QuerySelector(mode);
    QVERIFY(m_driver->window().dbsetGrid->sql().isEmpty());
    QVERIFY(!TSQLThread::runningOn(m_driver->window().dbsetGrid));
    QCOMPARE(m_driver->window().statusPanels().FunctionPanel->text(), Unchanged);
    // The Triggers tab selected before stays current.
    QCOMPARE(form().TabControl1->currentIndex(), int(TriggersTab));
    QVERIFY(m_driver->fixture().messages.shown.isEmpty());
}

// Q_OBJECT in a .cpp file needs the moc output included after the class.
QTEST_MAIN(TestWorkbenchFolderQueries)
#include "test_workbench_folder_queries.moc"
