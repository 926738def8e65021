// The main window's wiring: selecting a node of its tree fills its property list or its
// source pane.
#include "ExplorerObject.h"
#include "MainForm.h"
#include "MainFormUi.h"
#include "SchemaTree.h"
#include "WorkbenchFixture.h"
#include "db/Session.h"
#include "grid/ResultGridController.h"
#include "tabs/ObjectTabsController.h"

#include <QLineEdit>
#include <QSignalSpy>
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

    // Only a request, the record view button and the source pane hide the result grid:
    // the property list comes and goes beside an open result.
    void propertyListLeavesTheResultShown()
    {
        LoggedOnWindow rig;
        QVERIFY(rig.loggedOn);
        hub::TfrmMainForm &window = rig.window;
        hub::TExplorerObjects &objects = rig.objects;
        auto &form = window.form();
        hub::SchemaTree &tree = window.schemaTree();
        hub::SchemaNode *table = objectNode(tree, objects, "TABLE", "SCOTT", "DEPT");

        tree.setCurrentNode(table);
        QVERIFY(!form.ListView->isHidden());
        QSignalSpy done(&window.resultGrid(), &hub::ResultGridController::gridQueryDone);
        QVERIFY(window.resultGrid().RunGridQuery({QStringLiteral("select * from SCOTT.DEPT")}));
        QVERIFY(done.wait(20000));
        QVERIFY(!form.wwDBGrid1->isHidden());

        tree.setCurrentNode(tree.model().addNode(nullptr, QStringLiteral("Tables")));
        QVERIFY(form.ListView->isHidden());
        QVERIFY(!form.wwDBGrid1->isHidden());
        tree.setCurrentNode(table);
        QVERIFY(!form.ListView->isHidden());
        QVERIFY(!form.wwDBGrid1->isHidden());
        tree.model().clear(); // the nodes go before the objects they refer to
    }

    // The column list describes the tree's table: it stays while the grid shows that
    // table's rows and goes when the grid shows anything else (another owner's table, a
    // database view, a fresh tree after File > Connect), so one table's columns never
    // stand beside another's rows.
    void columnListGoesWithItsTable_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("listStays");
        QTest::newRow("the same table's rows") << "SCOTT.DEPT" << true;
        QTest::newRow("another owner's table") << "PO.PO_VENDORS" << false;
        QTest::newRow("another table of the owner") << "SCOTT.EMP" << false;
        QTest::newRow("the Sessions view") << "sessions" << false;
        QTest::newRow("File > Connect") << "connect" << false;
    }
    void columnListGoesWithItsTable()
    {
        QFETCH(QString, action);
        QFETCH(bool, listStays);
        LoggedOnWindow rig;
        QVERIFY(rig.loggedOn);
        hub::TfrmMainForm &window = rig.window;
        hub::TExplorerObjects &objects = rig.objects;
        auto &form = window.form();
        hub::SchemaTree &tree = window.schemaTree();
        tree.setCurrentNode(objectNode(tree, objects, "TABLE", "SCOTT", "DEPT"));
        QCOMPARE(form.ListView->topLevelItemCount(), 3);
        QVERIFY(!form.ListView->isHidden());

        QSignalSpy done(&window.resultGrid(), &hub::ResultGridController::gridQueryDone);
        if (action.contains(u'.')) {
            const QStringList parts = action.split(u'.');
            form.dbcbOwner->setEditText(parts[0]);
            form.dbcbTable->setEditText(parts[1]);
            window.objectTabs().dbcbTableCloseUp();
            QVERIFY(done.wait(20000));
        } else if (action == QLatin1String("sessions")) {
            QTest::mouseClick(form.SessionsBtn1, Qt::LeftButton);
            QVERIFY(done.wait(20000));
        } else {
            form.Connect1->trigger();
        }
        QCOMPARE(form.ListView->isHidden(), !listStays);
        QCOMPARE(form.ListView->topLevelItemCount() > 0, listStays);
        QVERIFY2(rig.fixture.messages.texts().isEmpty(), qPrintable(rig.fixture.messages.texts().join(u'\n')));
        tree.model().clear(); // the nodes go before the objects they refer to
    }
};

QTEST_MAIN(TestWorkbenchSource)
#include "test_workbench_source.moc"
