// The main window's wiring: selecting a node of its tree fills its property list or its
// source pane.
#include "ExplorerObject.h"
#include "MainForm.h"
#include "MainFormUi.h"
#include "SchemaTree.h"
#include "WorkbenchFixture.h"
#include "db/Session.h"
#include "grid/ResultGridController.h"

#include <QSignalSpy>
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

} // namespace

class TestWorkbenchSource : public QObject {
    Q_OBJECT
private slots:
    void selectingNodesFillsTheObjectPage()
    {
        WorkbenchFixture fixture;
        hub::TfrmMainForm window;
        QVERIFY(WorkbenchFixture::logOn(window, QStringLiteral("APPS")));
        auto &form = window.form();
        hub::TExplorerObjects objects;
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
        QCOMPARE(fixture.messages.texts(), QStringList());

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
        WorkbenchFixture fixture;
        hub::TfrmMainForm window;
        QVERIFY(WorkbenchFixture::logOn(window, QStringLiteral("APPS")));
        auto &form = window.form();
        hub::TExplorerObjects objects;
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
};

QTEST_MAIN(TestWorkbenchSource)
#include "test_workbench_source.moc"
