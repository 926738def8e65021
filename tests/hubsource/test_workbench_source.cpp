// The main window's wiring: selecting a node of its tree fills its property list or its
// source pane.
#include "ExplorerObject.h"
#include "MainForm.h"
#include "MainFormUi.h"
#include "SchemaTree.h"
#include "WorkbenchFixture.h"
#include "OwnerTableChooser.h"
#include "db/DataSet.h"
#include "db/Session.h"
#include "dbwidgets/LookupCombo.h"
#include "editor/MemoEditor.h"
#include "exportform/ExportForm.h"
#include "exportform/ExportFormUi.h"
#include "grid/ResultGridController.h"
#include "tabs/ObjectTabsController.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTimer>
#include <QCompleter>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTreeView>
#include <QToolButton>
#include <QTest>

namespace {

// A node of the tree with its explorer object.
hub::SchemaNode *objectNode(hub::SchemaTree &tree, hub::TExplorerObjects &objects, const QString &type,
                            const QString &owner, const QString &name)
{
    hub::SchemaNode *item = tree.model().addNode(nullptr, name);
    hub::TExplorerObject *object = hub::TExplorerObject::Create(objects, item);
    object->ObjectType = type;
    object->Owner = owner;
    object->ObjectName = name;
    return item;
}

// The window logged on as APPS, and the explorer objects of the nodes a test adds (they
// go before the window).
struct LoggedOnWindow {
    WorkbenchFixture fixture;
    hub::TfrmMainForm window;
    hub::TExplorerObjects objects;
    bool loggedOn = WorkbenchFixture::logOn(window, QStringLiteral("APPS"));
};

} // namespace

class TestWorkbenchSource : public QObject {
    Q_OBJECT
private slots:
    void selectingNodesFillsTheObjectPage()
    {
        LoggedOnWindow rig;
        QVERIFY(rig.loggedOn);
        hub::TfrmMainForm &window = rig.window;
        hub::TExplorerObjects &objects = rig.objects;
        auto &form = window.form();
        hub::SchemaTree &tree = window.schemaTree();
        auto node = [&](const QString &type, const QString &owner, const QString &name) {
            return objectNode(tree, objects, type, owner, name);
        };

        tree.setCurrentNode(node(QStringLiteral("TABLE"), QStringLiteral("SCOTT"), QStringLiteral("DEPT")));
        QCOMPARE(form.ListView->topLevelItemCount(), 3);
        QCOMPARE(form.ListView->topLevelItem(0)->text(1), QStringLiteral("NUMBER(2)"));
        QVERIFY(!form.ListView->isHidden());

        tree.setCurrentNode(
            node(QStringLiteral("FUNCTION"), QStringLiteral("APPS"), QStringLiteral("XX_VENDOR_RISK_SCORE")));
        QVERIFY(form.ListView->isHidden());
        QVERIFY(!form.PanelMemoBack->isHidden());
        QCOMPARE(form.fcLabel2->text(), QStringLiteral("FUNCTION: XX_VENDOR_RISK_SCORE"));
        QVERIFY(form.DCMemoErrors->toPlainText().startsWith(
            QStringLiteral("[Error] XX_VENDOR_RISK_SCORE(Row:7, Col:10): PL/SQL: ORA-00942")));
        QCOMPARE(rig.fixture.messages.texts(), QStringList());

        // A folder empties both.
        tree.setCurrentNode(tree.model().addNode(nullptr, QStringLiteral("Tables")));
        QCOMPARE(form.DCMemo1->text(), QString());
        QCOMPARE(form.ListView->columnCount(), 0);
        tree.model().clear(); // the nodes go before the objects they refer to
    }

    // The list describes one table and stands only where it cannot be taken for another's:
    // beside that table's rows, or alone while the grid shows nothing. Driven as a user:
    // the grid filled through the table box (typed name and Enter), a tree folder or a
    // database view button, then a table of the tree clicked.
    void columnListStandsOnlyBesideItsTable_data()
    {
        QTest::addColumn<QString>("grid");    // what the grid shows first
        QTest::addColumn<QString>("clicked"); // the table clicked in the tree
        QTest::addColumn<bool>("listShown");
        QTest::newRow("nothing in the grid") << "" << "BONUS" << true;
        QTest::newRow("the table's own rows") << "DEPT" << "DEPT" << true;
        QTest::newRow("another table's rows") << "DEPT" << "BONUS" << false;
        QTest::newRow("a view's rows") << "EMP_DEPT_V" << "BONUS" << false;
        QTest::newRow("the Sessions view") << "sessions" << "DEPT" << false;
    }
    void columnListStandsOnlyBesideItsTable()
    {
        QFETCH(QString, grid);
        QFETCH(QString, clicked);
        QFETCH(bool, listShown);
        LoggedOnWindow rig;
        QVERIFY(rig.loggedOn);
        auto &form = rig.window.form();
        QVERIFY(showAndChooseOwner(rig.window, QStringLiteral("SCOTT")));
        if (grid == QLatin1String("sessions")) {
            QVERIFY(showSessionsView(rig.window));
        } else if (!grid.isEmpty()) {
            QVERIFY(loadThroughTableBox(rig.window, grid));
        }

        QVERIFY(clickTreeTable(rig.window, clicked));
        QTRY_COMPARE(form.ListView->topLevelItemCount() > 0, true);
        QCOMPARE(form.ListView->isHidden(), !listShown);
        QCOMPARE(form.wwDBGrid1->isHidden(), grid.isEmpty()); // the list never hides the result

        // The rows of the list's own table bring it back; anything else hides it again.
        QVERIFY(loadThroughTableBox(rig.window, clicked));
        QVERIFY(!form.ListView->isHidden());
        QVERIFY(loadThroughTableBox(rig.window, QStringLiteral("SALGRADE")));
        QVERIFY(form.ListView->isHidden());
        QVERIFY2(rig.fixture.messages.texts().isEmpty(), qPrintable(rig.fixture.messages.texts().join(u'\n')));
    }

    // What else the page shows takes the list's place too: another owner's table, the
    // export's INSERT script in the source pane, a fresh tree (File > Connect).
    void columnListGoesWithWhatReplacesItsTable_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("another owner's table") << "PO.PO_VENDORS";
        QTest::newRow("the rows' INSERT script") << "script";
        QTest::newRow("File > Connect") << "connect";
    }
    void columnListGoesWithWhatReplacesItsTable()
    {
        QFETCH(QString, action);
        LoggedOnWindow rig;
        QVERIFY(rig.loggedOn);
        auto &form = rig.window.form();
        QVERIFY(showAndChooseOwner(rig.window, QStringLiteral("SCOTT")));
        QVERIFY(loadThroughTableBox(rig.window, QStringLiteral("DEPT")));
        QVERIFY(clickTreeTable(rig.window, QStringLiteral("DEPT")));
        QTRY_VERIFY(!form.ListView->isHidden());

        if (action == QLatin1String("script")) {
            // Export Data, SQL: the statements take the grid's place in the source pane.
            QTimer::singleShot(0, [] {
                auto *dialog = qobject_cast<vandrel::TfrmExport *>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                QTest::mouseClick(dialog->form().fcShapeBtn2, Qt::LeftButton);
                static_cast<QDialog *>(dialog)->reject();
            });
            QTest::mouseClick(form.ToolButton13, Qt::LeftButton);
            QTRY_VERIFY(!form.PanelMemoBack->isHidden());
            QVERIFY(form.DCMemo1->text().contains(QStringLiteral("Insert Into"), Qt::CaseInsensitive));
        } else if (action == QLatin1String("connect")) {
            form.Connect1->trigger();
        } else {
            const QStringList parts = action.split(u'.');
            QVERIFY(showAndChooseOwner(rig.window, parts[0]));
            QVERIFY(loadThroughTableBox(rig.window, parts[1]));
        }
        QVERIFY(form.ListView->isHidden());
        QVERIFY2(rig.fixture.messages.texts().isEmpty(), qPrintable(rig.fixture.messages.texts().join(u'\n')));
    }

    // A list that stands alone names its own object in the heading, which still named
    // what the page showed before (an index's script, the Sessions view before File >
    // Connect). The boxes keep what a folder click chose (a tab click shows that object).
    void listAloneNamesItsObject_data()
    {
        QTest::addColumn<QString>("before");
        QTest::newRow("an index's script") << "index script";
        QTest::newRow("the Sessions view, then File > Connect") << "connect";
    }
    void listAloneNamesItsObject()
    {
        QFETCH(QString, before);
        LoggedOnWindow rig;
        QVERIFY(rig.loggedOn);
        auto &form = rig.window.form();
        QVERIFY(showAndChooseOwner(rig.window, QStringLiteral("SCOTT")));
        if (before == QLatin1String("index script")) {
            QVERIFY(clickTreePath(rig.window, {"Indexes", "PK_EMP", "Index Script"}));
            QTRY_COMPARE(form.fcLabel2->text(), QStringLiteral("Index Script: PK_EMP"));
            QCOMPARE(form.wwDBEdit1->text(), QStringLiteral("INDEX"));
        } else {
            QVERIFY(showSessionsView(rig.window));
            QCOMPARE(form.fcLabel2->text(), QStringLiteral("Database Session"));
            form.Connect1->trigger();
        }
        for (const QString &table : {QStringLiteral("EMP"), QStringLiteral("SALGRADE")}) {
            QVERIFY2(clickTreeTable(rig.window, table), qPrintable(table));
            QTRY_VERIFY(!form.ListView->isHidden());
            QCOMPARE(form.fcLabel2->text(), QStringLiteral("TABLE: ") + table);
        }
        QVERIFY2(rig.fixture.messages.texts().isEmpty(), qPrintable(rig.fixture.messages.texts().join(u'\n')));
    }

private:
    // Clicks down a path of the tree from a top-level folder, opening each node on the
    // way by its branch arrow.
    static bool clickTreePath(hub::TfrmMainForm &window, const QStringList &path)
    {
        hub::SchemaTree &tree = window.schemaTree();
        QTreeView *browser = window.form().Browser;
        hub::SchemaNode *node = nullptr;
        for (const QString &name : path) {
            if (node) {
                const QModelIndex parent = tree.model().indexOf(node);
                if (!browser->isExpanded(parent)) {
                    browser->scrollTo(parent);
                    const QRect rect = browser->visualRect(parent);
                    QTest::mouseClick(browser->viewport(), Qt::LeftButton, {},
                                      QPoint(rect.left() - browser->indentation() / 2, rect.center().y()));
                }
            }
            hub::SchemaNode *found = nullptr;
            const int count = node ? node->childCount() : tree.model().topLevelCount();
            for (int i = 0; i < count && !found; ++i) {
                hub::SchemaNode *child = node ? node->child(i) : tree.model().topLevelNode(i);
                if (child->text() == name)
                    found = child;
            }
            if (!found)
                return false;
            node = found;
        }
        const QModelIndex target = tree.model().indexOf(node);
        browser->scrollTo(target);
        QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, browser->visualRect(target).center());
        return tree.currentNode() == node;
    }

    // Shows the window and types the owner into its box; leaving the box lists the owner's
    // tables and views.
    static bool showAndChooseOwner(hub::TfrmMainForm &window, const QString &owner)
    {
        window.show();
        window.activateWindow(); // a virtual display without a window manager activates nothing itself
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        vandrel::LookupCombo *box = window.form().dbcbOwner;
        box->setFocus();
        box->lineEdit()->selectAll();
        QTest::keyClicks(box, owner);
        QTest::keyClick(box, Qt::Key_Tab);
        return window.ownerTable().tableList()->isActive() && window.form().dbcbTable->hasFocus();
    }

    // Types a table's name into the table box and presses Enter, as a user would, and
    // waits for its rows.
    static bool loadThroughTableBox(hub::TfrmMainForm &window, const QString &table)
    {
        vandrel::LookupCombo *box = window.form().dbcbTable;
        box->setFocus();
        box->lineEdit()->selectAll();
        QTest::keyClicks(box, table);
        QAbstractItemView *list = box->completer()->popup();
        QSignalSpy done(&window.resultGrid(), &hub::ResultGridController::gridQueryDone);
        QTest::keyClick(list->isVisible() ? static_cast<QWidget *>(list) : box, Qt::Key_Return);
        return done.wait(20000) && window.dbsetGrid->sql().join(u' ').contains(u'.' + table + u' ');
    }

    // Opens the tree's "Tables" folder and clicks the table's node.
    static bool clickTreeTable(hub::TfrmMainForm &window, const QString &table)
    {
        return clickTreePath(window, {QStringLiteral("Tables"), table});
    }

    // Shows the Sessions view with its button and waits for its rows.
    static bool showSessionsView(hub::TfrmMainForm &window)
    {
        QSignalSpy done(&window.resultGrid(), &hub::ResultGridController::gridQueryDone);
        QTest::mouseClick(window.form().SessionsBtn1, Qt::LeftButton);
        return done.wait(20000);
    }
};

QTEST_MAIN(TestWorkbenchSource)
#include "test_workbench_source.moc"
