// The folder loaders against the demo database: what each lists, the texts and items of
// its nodes, the invalid mark, loading once, the missing owner and failed loads.

#include "TreeFixture.h"

#include "ExplorerObject.h"
#include "SchemaTree.h"
#include "TreeImageRules.h"
#include "TreeRoles.h"

#include "widgets/Messages.h"
#include "db/DataSet.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QTest>

using namespace hub;

namespace {

// Tests the schema tree's folder loaders against the demo database through a TreeRig built for a
// user and, where given, a separately chosen owner. Each test expands paths, then checks child
// texts, the explorer items on the nodes, the image and state indexes, the rig's statement log and
// the errors it collected. init installs a fresh recording message service before every test and
// cleanup removes it, so message checks see only the current test's messages. Each data-driven
// test pairs a _data table with a function that QFETCHes the same columns; split turns a slash
// path into the segment list that rig.open takes.
QStringList split(const QString &path) { return path.split(QLatin1Char('/')); }

// True when `expected` appears in `actual` in the same order (other entries may lie between).
bool inOrder(const QStringList &actual, const QStringList &expected)
{
    // from is where the next search starts. Each match moves it past the found entry, so later
    // expected texts must appear further on. For example, with actual {A,X,B}, expected {A,B}
    // finds A at 0, searches from 1, finds B at 2 and returns true. Expected {B,A} finds B at 2,
    // then finds no A from 3 and returns false. An empty expected list is always true.
    qsizetype from = 0;
    for (const QString &text : expected) {
        from = actual.indexOf(text, from);
        if (from < 0)
            return false;
        // Stepping past the match means a repeated expected text needs its own later entry: {A,A}
        // matches only if actual holds A twice.
        ++from;
    }
    return true;
}

} // namespace

// Each private slot is one test. Qt Test runs init before and cleanup after every one of them,
// including each data row.
class TestTreeLoaders : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void objectLists_data();
    void objectLists();
    void nodesAndItems_data();
    void nodesAndItems();
    void argumentsInPositionOrder();
    void loadedNodesAreNotQueriedAgain();
    void emptyLoadLeavesNoExpandButton();
    void missingOwnerStopsExpansion();
    void ownerTextIsBoundNotSpliced();
    void failedStatementReachesErrorHandler();
    void failedFetchKeepsRowsReadBefore();
    void everyFolderOfEveryOwnerExpands();
    void modelStaysConsistentThroughLoadsAndResets();

private:
    // Records the messages the tree shows, so tests can compare their texts and kinds; init
    // replaces it before each test.
    vandrel::RecordingMessageService m_messages;
};

void TestTreeLoaders::init()
{
    // Assigning a new instance drops whatever an earlier test recorded, before the global hook is
    // pointed at it again.
    m_messages = vandrel::RecordingMessageService();
    vandrel::setMessageService(&m_messages);
}

// Clearing the hook keeps it from still referring to this member once the tests are done with it.
void TestTreeLoaders::cleanup() { vandrel::setMessageService(nullptr); }

// Columns: the user the rig connects as, the top-level folder to open, objects expected in this
// order (others may lie between), the ObjectType and image index every child must have, and the
// names expected to carry the invalid state picture.
void TestTreeLoaders::objectLists_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("objects");
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("image");
    QTest::addColumn<QStringList>("invalid");

    QTest::newRow("tables") << "SCOTT" << "Tables" << QStringList{"BONUS", "DEPT", "EMP", "SALGRADE"} << "TABLE" << 3
                            << QStringList{};
    QTest::newRow("views") << "SCOTT" << "Views" << QStringList{"EMP_DEPT_V"} << "VIEW" << 15 << QStringList{};
    QTest::newRow("sequences") << "APPS" << "Sequences" << QStringList{"XX_INTERFACE_ERRORS_S", "XX_INVOICE_APPROVALS_S"}
                               << "SEQUENCE" << 13 << QStringList{};
    // A failed snapshot is expected to carry the same invalid mark as an invalid program unit.
    QTest::newRow("snapshots, one failed") << "APPS" << "Snapshots"
                                           << QStringList{"XX_OPEN_PO_LINES_MV", "XX_VENDOR_BALANCES_MV"} << "SNAPSHOT"
                                           << 24 << QStringList{"XX_OPEN_PO_LINES_MV"};
    QTest::newRow("functions, one invalid")
        << "APPS" << "Functions" << QStringList{"XX_FORMAT_ACCOUNT", "XX_NEXT_BUSINESS_DAY", "XX_VENDOR_RISK_SCORE"}
        << "FUNCTION" << 6 << QStringList{"XX_VENDOR_RISK_SCORE"};
    QTest::newRow("procedures") << "APPS" << "Procedures" << QStringList{"XX_GET_VENDOR_NAME", "XX_PURGE_INTERFACE_ERRORS"}
                                << "PROCEDURE" << 16 << QStringList{};
    QTest::newRow("packages, all valid") << "APPS" << "Packages" << QStringList{"XX_INVOICE_UTIL", "XX_PO_UTIL"}
                                         << "PACKAGE" << 20 << QStringList{};
    QTest::newRow("package bodies, one invalid") << "APPS" << "Package Bodies"
                                                 << QStringList{"XX_INVOICE_UTIL", "XX_PO_UTIL"} << "PACKAGE BODY" << 19
                                                 << QStringList{"XX_PO_UTIL"};
    QTest::newRow("triggers") << "SCOTT" << "Triggers" << QStringList{"EMP_SAL_CHECK"} << "TRIGGER" << 10 << QStringList{};
    // The user's top-level Indexes folder lists the indexes of all its tables, not of one table.
    QTest::newRow("indexes of all tables") << "SCOTT" << "Indexes" << QStringList{"PK_DEPT", "PK_EMP"} << "INDEX" << 8
                                           << QStringList{};
    QTest::newRow("types") << "APPS" << "Types" << QStringList{"XX_AMOUNT_T"} << "TYPE" << 22 << QStringList{};
    QTest::newRow("type bodies") << "APPS" << "Type Bodies" << QStringList{"XX_AMOUNT_T"} << "TYPE BODY" << 21
                                 << QStringList{};
}

void TestTreeLoaders::objectLists()
{
    QFETCH(QString, user);
    QFETCH(QString, folder);
    QFETCH(QStringList, objects);
    QFETCH(QString, type);
    QFETCH(int, image);
    QFETCH(QStringList, invalid);

    // Only the user is given here; the loop below checks that each item's owner equals that user.
    TreeRig rig(user);
    SchemaNode *node = rig.open({folder});
    QVERIFY(node);
    const QStringList texts = TreeRig::childTexts(node);
    // inOrder is used rather than equality because the folder may list more objects than the table
    // names. On failure, the message shows the texts actually listed.
    QVERIFY2(inOrder(texts, objects), qPrintable(texts.join(QStringLiteral(", "))));
    // The checks run over every child, not just the expected names, so type, image, owner and the
    // unloaded mark hold for the whole folder.
    for (int i = 0; i < node->childCount(); ++i) {
        SchemaNode *object = node->child(i);
        const TExplorerObject *item = explorerObject(object);
        QVERIFY(item);
        // The item must point back at the node it hangs on, which later lookups from item to node
        // rely on.
        QCOMPARE(item->Node, object);
        QCOMPARE(item->ObjectType, type);
        QCOMPARE(item->ObjectName, object->text());
        QCOMPARE(item->Owner, user);
        QCOMPARE(SchemaTree::imageIndex(object), image);
        // A listed object is left unloaded, so it shows an expand button and loads its own folders
        // when opened.
        QVERIFY2(SchemaTree::isUnloaded(object), "every listed object can be expanded");
        // -1 is the state index of a node with no state picture; only names in the invalid column
        // get InvalidStateImage.
        const int expectedState = invalid.contains(object->text()) ? InvalidStateImage : -1;
        QCOMPARE(SchemaTree::stateIndex(object), expectedState);
    }
    // A folder takes exactly one statement: the listing, the items and the invalid marks all come
    // from the same query.
    QCOMPARE(rig.log.executed.size(), 1);
    QVERIFY(rig.errors.isEmpty());
}

// The rig connects as user but browses owner's schema. path leads to the folder, and text is the
// exact child text to find there. The item's owner, name and parent name follow. expandable is
// checked against both the unloaded mark and the model's hasChildren.
void TestTreeLoaders::nodesAndItems_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("type");     // "-": the entry carries no item
    QTest::addColumn<QString>("itemOwner");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");   // the parent item's name, "-" when unset
    QTest::addColumn<int>("image");
    QTest::addColumn<bool>("expandable");

    // Constraints and their columns.
    QTest::newRow("primary key") << "SCOTT" << "SCOTT" << "Tables/EMP/Primary Key" << "PK_EMP" << "PRIMARY KEY"
                                 << "SCOTT" << "PK_EMP" << "EMP" << 14 << true;
    // A foreign key's text joins the referenced table and the constraint name with two spaces, for
    // example "DEPT  (FK_DEPTNO)". Its item is still named FK_DEPTNO with EMP as parent.
    QTest::newRow("foreign key") << "SCOTT" << "SCOTT" << "Tables/EMP/Foreign Keys" << "DEPT  (FK_DEPTNO)"
                                 << "FOREIGN KEY" << "SCOTT" << "FK_DEPTNO" << "EMP" << 14 << true;
    QTest::newRow("unique key") << "APPS" << "APPS" << "Tables/XX_INVOICE_APPROVALS/Unique Keys"
                                << "XX_INVOICE_APPROVALS_UK1" << "UNIQUE KEY" << "APPS" << "XX_INVOICE_APPROVALS_UK1"
                                << "XX_INVOICE_APPROVALS" << 14 << true;
    QTest::newRow("foreign key column") << "SCOTT" << "SCOTT" << "Tables/EMP/Foreign Keys/DEPT  (FK_DEPTNO)/Columns"
                                        << "DEPTNO" << "CONSTRAINT COLUMN" << "SCOTT" << "DEPTNO" << "EMP" << 5 << false;
    QTest::newRow("unique key columns") << "APPS" << "APPS"
                                        << "Tables/XX_INVOICE_APPROVALS/Unique Keys/XX_INVOICE_APPROVALS_UK1/Columns"
                                        << "SEQUENCE_NUM" << "CONSTRAINT COLUMN" << "APPS" << "SEQUENCE_NUM"
                                        << "XX_INVOICE_APPROVALS" << 5 << false;
    // A referencing constraint is a bare leaf: no item, no children and the picture given in the
    // image column.
    QTest::newRow("referencing constraint") << "SCOTT" << "SCOTT" << "Tables/DEPT/Foreign Key References"
                                            << "EMP  (FK_DEPTNO)" << "-" << "" << "" << "-" << 14 << false;
    // Triggers and indexes of a table.
    QTest::newRow("trigger of a table") << "SCOTT" << "SCOTT" << "Tables/EMP/Triggers" << "EMP_SAL_CHECK" << "TRIGGER"
                                        << "SCOTT" << "EMP_SAL_CHECK" << "EMP" << 10 << true;
    // Connected as AP, the trigger on AP's table belongs to APPS, so the item's owner differs from
    // the tree's owner.
    QTest::newRow("another owner's trigger") << "AP" << "AP" << "Tables/AP_INVOICES_ALL/Triggers"
                                             << "XX_AP_INVOICES_APPROVAL_T" << "TRIGGER" << "APPS"
                                             << "XX_AP_INVOICES_APPROVAL_T" << "AP_INVOICES_ALL" << 10 << true;
    // The text is "KIND OWNER.NAME" because the package's owner, APPS, is not the connected user,
    // AP.
    QTest::newRow("its references") << "AP" << "AP" << "Tables/AP_INVOICES_ALL/Triggers/XX_AP_INVOICES_APPROVAL_T/References"
                                    << "PACKAGE APPS.XX_INVOICE_UTIL" << "PACKAGE" << "APPS" << "XX_INVOICE_UTIL" << "-" << 20
                                    << false;
    QTest::newRow("package referenced by a trigger") << "APPS" << "APPS" << "Packages/XX_INVOICE_UTIL/Referenced By"
                                                     << "TRIGGER XX_AP_INVOICES_APPROVAL_T" << "TRIGGER" << "APPS"
                                                     << "XX_AP_INVOICES_APPROVAL_T" << "-" << 10 << false;
    QTest::newRow("trigger's references") << "SCOTT" << "SCOTT" << "Tables/EMP/Triggers/EMP_SAL_CHECK/References"
                                          << "TABLE EMP" << "TABLE" << "SCOTT" << "EMP" << "-" << 3 << false;
    QTest::newRow("index of a table") << "SCOTT" << "SCOTT" << "Tables/EMP/Indexes" << "PK_EMP" << "INDEX" << "SCOTT"
                                      << "PK_EMP" << "EMP" << 8 << true;
    QTest::newRow("index column under a table") << "APPS" << "APPS"
                                                << "Tables/XX_INTERFACE_ERRORS/Indexes/XX_INTERFACE_ERRORS_N1/Columns"
                                                << "RESOLVED_FLAG" << "INDEX COLUMN" << "APPS" << "RESOLVED_FLAG"
                                                << "XX_INTERFACE_ERRORS" << 23 << false;
    QTest::newRow("another owner's index under the root") << "AP" << "AP" << "Indexes" << "XX_AP_INVOICES_N50" << "INDEX"
                                                          << "APPS" << "XX_AP_INVOICES_N50" << "-" << 8 << true;
    QTest::newRow("its columns under the root") << "AP" << "AP" << "Indexes/XX_AP_INVOICES_N50/Columns" << "INVOICE_DATE"
                                                << "INDEX COLUMN" << "APPS" << "INVOICE_DATE" << "-" << 23 << false;
    QTest::newRow("its columns under the table") << "AP" << "AP" << "Tables/AP_INVOICES_ALL/Indexes/XX_AP_INVOICES_N50/Columns"
                                                 << "VENDOR_ID" << "INDEX COLUMN" << "APPS" << "VENDOR_ID" << "AP_INVOICES_ALL"
                                                 << 23 << false;
    QTest::newRow("index column under the root") << "SCOTT" << "SCOTT" << "Indexes/PK_EMP/Columns" << "EMPNO"
                                                 << "INDEX COLUMN" << "SCOTT" << "EMPNO" << "-" << 23 << false;
    // Dependencies, with the owner's prefix for other owners only.
    QTest::newRow("referenced by") << "SCOTT" << "SCOTT" << "Tables/EMP/Referenced By" << "VIEW EMP_DEPT_V" << "VIEW"
                                   << "SCOTT" << "EMP_DEPT_V" << "-" << 15 << false;
    QTest::newRow("referenced by a package body") << "APPS" << "APPS" << "Tables/XX_INVOICE_APPROVALS/Referenced By"
                                                  << "PACKAGE BODY XX_INVOICE_UTIL" << "PACKAGE BODY" << "APPS"
                                                  << "XX_INVOICE_UTIL" << "-" << 19 << false;
    QTest::newRow("reference to SYS") << "SCOTT" << "SCOTT" << "Functions/DEPT_TOTAL_SAL/References" << "TABLE SYS.DUAL"
                                      << "TABLE" << "SYS" << "DUAL" << "-" << 3 << false;
    QTest::newRow("reference to another owner") << "APPS" << "APPS" << "Package Bodies/XX_INVOICE_UTIL/References"
                                                << "TABLE AP.AP_INVOICES_ALL" << "TABLE" << "AP" << "AP_INVOICES_ALL"
                                                << "-" << 3 << false;
    QTest::newRow("reference to a sequence") << "APPS" << "APPS" << "Package Bodies/XX_INVOICE_UTIL/References"
                                             << "SEQUENCE XX_INVOICE_APPROVALS_S" << "SEQUENCE" << "APPS"
                                             << "XX_INVOICE_APPROVALS_S" << "-" << 13 << false;
    // The prefix follows the connected user, not the browsed owner. Browsing SCOTT as APPS shows
    // "TABLE SCOTT.EMP", while browsing SCOTT as SCOTT shows "VIEW EMP_DEPT_V" without a prefix.
    QTest::newRow("another user's schema") << "APPS" << "SCOTT" << "Views/EMP_DEPT_V/References" << "TABLE SCOTT.EMP"
                                           << "TABLE" << "SCOTT" << "EMP" << "-" << 3 << false;
    QTest::newRow("sequence referenced by") << "APPS" << "APPS" << "Sequences/XX_INVOICE_APPROVALS_S/Referenced By"
                                            << "PACKAGE BODY XX_INVOICE_UTIL" << "PACKAGE BODY" << "APPS"
                                            << "XX_INVOICE_UTIL" << "-" << 19 << false;
    QTest::newRow("type body's type") << "APPS" << "APPS" << "Type Bodies/XX_AMOUNT_T/References" << "TYPE XX_AMOUNT_T"
                                      << "TYPE" << "APPS" << "XX_AMOUNT_T" << "-" << 22 << false;
    // Arguments of stand-alone and packaged units; OUT reads as IN OUT, every other mode as IN.
    QTest::newRow("return value") << "SCOTT" << "SCOTT" << "Functions/DEPT_TOTAL_SAL/Arguments" << " 0 -  IN OUT NUMBER"
                                  << "PACKAGE PROCEDURE" << "SCOTT" << "DEPT_TOTAL_SAL" << "DEPT_TOTAL_SAL" << 23 << false;
    QTest::newRow("out argument") << "APPS" << "APPS" << "Procedures/XX_GET_VENDOR_NAME/Arguments"
                                  << " 2 - P_NAME IN OUT VARCHAR2" << "PACKAGE PROCEDURE" << "APPS" << "XX_GET_VENDOR_NAME"
                                  << "XX_GET_VENDOR_NAME" << 23 << false;
    QTest::newRow("in/out argument of a function") << "APPS" << "APPS" << "Functions/XX_NEXT_BUSINESS_DAY/Arguments"
                                                   << " 1 - P_DATE IN DATE" << "PACKAGE PROCEDURE" << "APPS"
                                                   << "XX_NEXT_BUSINESS_DAY" << "XX_NEXT_BUSINESS_DAY" << 23 << false;
    // A procedure with no arguments still yields one entry at position 1, with empty name and
    // type.
    QTest::newRow("procedure without arguments") << "APPS" << "APPS" << "Procedures/XX_PURGE_INTERFACE_ERRORS/Arguments"
                                                 << " 1 -  IN " << "PACKAGE PROCEDURE" << "APPS"
                                                 << "XX_PURGE_INTERFACE_ERRORS" << "XX_PURGE_INTERFACE_ERRORS" << 23
                                                 << false;
    // Program units in a package's Objects folder are expandable and named after the package, with
    // no parent item.
    QTest::newRow("program unit") << "APPS" << "APPS" << "Packages/XX_INVOICE_UTIL/Objects" << "NEXT_INVOICE_NUM"
                                  << "PACKAGE PROCEDURE" << "APPS" << "XX_INVOICE_UTIL" << "-" << 16 << true;
    QTest::newRow("program unit of a body") << "APPS" << "APPS" << "Package Bodies/XX_PO_UTIL/Objects" << "CLOSE_ORDER"
                                            << "PACKAGE PROCEDURE" << "APPS" << "XX_PO_UTIL" << "-" << 16 << true;
    // A packaged argument's item is named after the package and has no parent, unlike a
    // stand-alone unit's argument.
    QTest::newRow("packaged argument") << "APPS" << "APPS" << "Packages/XX_INVOICE_UTIL/Objects/NEXT_INVOICE_NUM/Arguments"
                                       << " 3 - P_STATUS IN OUT VARCHAR2" << "PACKAGE PROCEDURE" << "APPS"
                                       << "XX_INVOICE_UTIL" << "-" << 23 << false;
    QTest::newRow("packaged in/out argument")
        << "APPS" << "APPS" << "Package Bodies/XX_INVOICE_UTIL/Objects/NEXT_INVOICE_NUM/Arguments"
        << " 2 - P_INVOICE_NUM IN VARCHAR2" << "PACKAGE PROCEDURE" << "APPS" << "XX_INVOICE_UTIL" << "-" << 23 << false;
}

void TestTreeLoaders::nodesAndItems()
{
    QFETCH(QString, user);
    QFETCH(QString, owner);
    QFETCH(QString, path);
    QFETCH(QString, text);
    QFETCH(QString, type);
    QFETCH(QString, itemOwner);
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(int, image);
    QFETCH(bool, expandable);

    // Unlike the other tests, user and owner are set separately, so one row can browse another
    // user's schema.
    TreeRig rig(user, owner);
    SchemaNode *folder = rig.open(split(path));
    QVERIFY(folder);
    // The lookup needs the exact text, including spacing. On failure, the message lists every
    // sibling, separated by " | ".
    SchemaNode *node = TreeRig::child(folder, text);
    QVERIFY2(node, qPrintable(TreeRig::childTexts(folder).join(QStringLiteral(" | "))));
    QCOMPARE(SchemaTree::imageIndex(node), image);
    QCOMPARE(SchemaTree::isUnloaded(node), expandable);
    // The view's model must agree with the unloaded mark, so an expand button appears exactly when
    // the node still has something to load.
    QCOMPARE(rig.browser.model()->hasChildren(rig.tree->model().indexOf(node)), expandable);
    const TExplorerObject *item = explorerObject(node);
    if (type == QLatin1String("-")) {
        QVERIFY(!item);
    } else {
        QVERIFY(item);
        QCOMPARE(item->ObjectType, type);
        QCOMPARE(item->Owner, itemOwner);
        QCOMPARE(item->ObjectName, name);
        // An unset parent is compared as "-", matching the table's marker.
        QCOMPARE(item->ParentObject ? item->ParentObject->ObjectName : QStringLiteral("-"), parent);
        // The parent item must also be the one registered on its own node, so the parent pointer
        // refers to an item held by the tree.
        if (item->ParentObject)
            QCOMPARE(explorerObject(item->ParentObject->Node), item->ParentObject);
    }
    QVERIFY(rig.errors.isEmpty());
}

void TestTreeLoaders::argumentsInPositionOrder()
{
    TreeRig rig(QStringLiteral("APPS"));
    // INVOICE_TOTAL is overloaded, so its Arguments folder holds the arguments of both versions.
    SchemaNode *arguments = rig.open(split("Packages/XX_INVOICE_UTIL/Objects/INVOICE_TOTAL/Arguments"));
    QVERIFY(arguments);
    // Both versions of the overloaded unit, by position.
    QCOMPARE(TreeRig::childTexts(arguments),
             (QStringList{" 0 -  IN OUT NUMBER", " 0 -  IN OUT NUMBER", " 1 - P_INVOICE_ID IN NUMBER",
                          " 1 - P_VENDOR_ID IN NUMBER", " 2 - P_AS_OF IN DATE"}));
    SchemaNode *units = rig.open(split("Packages/XX_INVOICE_UTIL/Objects"));
    // The overloaded unit is listed once in the Objects folder.
    QCOMPARE(TreeRig::childTexts(units), (QStringList{"APPROVE", "INVOICE_TOTAL", "NEXT_INVOICE_NUM"}));
}

void TestTreeLoaders::loadedNodesAreNotQueriedAgain()
{
    TreeRig rig(QStringLiteral("SCOTT"));
    SchemaNode *emp = rig.open(split("Tables/EMP"));
    SchemaNode *keys = rig.open(split("Tables/EMP/Primary Key"));
    QVERIFY(emp && keys);
    const qsizetype statements = rig.log.executed.size();
    QCOMPARE(statements, 2); // the tables, the primary key; the table's folders need none
    const QStringList tableFolders = TreeRig::childTexts(emp);
    // The table's folders are created without a statement, which is why the count above stays at
    // two.
    QCOMPARE(tableFolders.size(), 16);

    // Collapsing innermost first and then reopening outermost first repeats what a user does when
    // closing and reopening the branch.
    for (SchemaNode *node : {keys, emp, rig.root("Tables")})
        rig.tree->setExpanded(node, false);
    for (SchemaNode *node : {rig.root("Tables"), emp, keys})
        rig.tree->setExpanded(node, true);
    // BrowserExpanding is called directly as well, to show that it too skips a node that is
    // already loaded.
    rig.tree->BrowserExpanding(emp); // also when asked directly

    // No statement is added, and the children below are the same texts as before.
    QCOMPARE(rig.log.executed.size(), statements);
    QCOMPARE(TreeRig::childTexts(emp), tableFolders);
    QCOMPARE(TreeRig::childTexts(keys), QStringList{"PK_EMP"});
}

void TestTreeLoaders::emptyLoadLeavesNoExpandButton()
{
    TreeRig rig(QStringLiteral("SCOTT"));
    SchemaNode *uniqueKeys = rig.open(split("Tables/EMP/Unique Keys"));
    QVERIFY(uniqueKeys);
    // Unique Keys under EMP loads without rows.
    QCOMPARE(uniqueKeys->childCount(), 0);
    // An empty loaded folder reports no children, so the view drops its expand button.
    QCOMPARE(rig.browser.model()->hasChildren(rig.tree->model().indexOf(uniqueKeys)), false);
    const qsizetype statements = rig.log.executed.size();
    rig.tree->setExpanded(uniqueKeys, false);
    rig.tree->setExpanded(uniqueKeys, true);
    // The empty folder counts as loaded, so reopening it runs no new query.
    QCOMPARE(rig.log.executed.size(), statements);
}

void TestTreeLoaders::missingOwnerStopsExpansion()
{
    // An empty owner makes every loading expansion stop before any statement.
    TreeRig rig(QStringLiteral("SCOTT"), QStringLiteral(""));
    SchemaNode *tables = rig.root("Tables");
    rig.tree->setExpanded(tables, true);

    // A single plain message asks for an owner, and the rig's owner-focus hook is called once.
    QCOMPARE(m_messages.texts(), QStringList{"Please Choose an Owner First."});
    QCOMPARE(m_messages.shown.first().kind, vandrel::MessageService::Kind::Plain);
    QCOMPARE(rig.focusOwnerCalls, 1);
    // The node stays expanded in the view but keeps its unloaded mark, so a later expansion can
    // still load it.
    QVERIFY(rig.tree->isExpanded(tables));
    QVERIFY(SchemaTree::isUnloaded(tables)); // still to be loaded
    QVERIFY(rig.log.executed.isEmpty());

    // With an owner chosen, the next expansion loads the folder.
    rig.owner = QStringLiteral("SCOTT");
    // Collapsing first makes the next setExpanded a fresh expansion that reaches the loader.
    rig.tree->setExpanded(tables, false);
    rig.tree->setExpanded(tables, true);
    QVERIFY(TreeRig::child(tables, "EMP"));
    QCOMPARE(rig.log.executed.size(), 1);

    // A loaded folder keeps its children when the owner is gone again.
    rig.owner.clear();
    rig.tree->setExpanded(tables, false);
    rig.tree->setExpanded(tables, true);
    // The owner check runs on every expansion, loaded or not, so a second message appears even
    // though nothing is queried.
    QCOMPARE(m_messages.shown.size(), 2);
    QVERIFY(TreeRig::child(tables, "EMP"));
    QCOMPARE(rig.log.executed.size(), 1);
}

void TestTreeLoaders::ownerTextIsBoundNotSpliced()
{
    // The owner holds quotes and an always-true condition; if it were pasted into the statement
    // text, the folders would list rows.
    TreeRig rig(QStringLiteral("SCOTT"), QStringLiteral("SCOTT' OR '1'='1"));
    for (const char *folder : {"Tables", "Indexes", "Snapshots"}) {
        SchemaNode *node = rig.open({folder});
        QVERIFY(node);
        // No owner has that name, so each folder loads empty, and no error means every statement
        // still ran.
        QCOMPARE(node->childCount(), 0);
    }
    QVERIFY(rig.errors.isEmpty());
    // Every statement run is checked, covering all three loaders' queries.
    for (const QString &sql : rig.log.executed)
        QVERIFY2(!sql.contains(QStringLiteral("1'='1")), qPrintable(sql)); // the owner never enters the text
}

void TestTreeLoaders::failedStatementReachesErrorHandler()
{
    TreeRig rig(QStringLiteral("SCOTT"));
    // failOn makes any statement whose text contains this fragment fail, here the triggers query.
    rig.log.failOn = QStringLiteral("all_triggers");
    SchemaNode *triggers = rig.open(split("Tables/EMP/Triggers"));
    QVERIFY(triggers);

    // The tree's error handler receives the database error, and the rig records it with the
    // "database: " prefix.
    QCOMPARE(rig.errors, QStringList{"database: ORA-00942: table or view does not exist"});
    QCOMPARE(triggers->childCount(), 0);
    // The busy cursor is restored on the failure path too.
    QVERIFY(QApplication::overrideCursor() == nullptr); // the hourglass is gone

    // The failed folder stays empty until the tree is reset; the rest of the tree works.
    const qsizetype statements = rig.log.executed.size();
    // The failed folder counts as loaded, so reopening it does not query again.
    rig.tree->setExpanded(triggers, false);
    rig.tree->setExpanded(triggers, true);
    QCOMPARE(rig.log.executed.size(), statements);
    // Other folders still load normally after the failure.
    QVERIFY(TreeRig::child(rig.open(split("Tables/EMP/Primary Key")), "PK_EMP"));

    // Called directly, a loader raises the error to its caller.
    SchemaNode *folder = rig.tree->model().addNode(TreeRig::child(rig.root("Tables"), "EMP"), "Triggers");
    // The loader itself does not catch; handling happens on the expansion path that calls it.
    QVERIFY_THROWS_EXCEPTION(vdb::DatabaseError, rig.tree->GetTriggers(folder));
}

void TestTreeLoaders::failedFetchKeepsRowsReadBefore()
{
    TreeRig rig(QStringLiteral("APPLSYS")); // more tables than one fetch buffer
    rig.log.failOn = QStringLiteral("from all_objects");
    // The failure comes only after 30 rows have been read, partway through the listing.
    rig.log.failAfterRows = 30;
    SchemaNode *tables = rig.open({"Tables"});
    QVERIFY(tables);

    QCOMPARE(rig.errors, QStringList{"database: ORA-03113: end-of-file on communication channel"});
    // The first fetch buffer arrived before the failure; its nodes stay, with their items.
    QVERIFY2(tables->childCount() >= SchemaTree::LoaderFetchBuffer && tables->childCount() <= 30,
             qPrintable(QString::number(tables->childCount())));
    // Only Tables was loaded, so one explorer object per child shows that every kept node has its
    // item and no item was left without a node.
    QCOMPARE(rig.tree->ExplorerObjects().count(), tables->childCount());
}

void TestTreeLoaders::everyFolderOfEveryOwnerExpands()
{
    // Every expandable node of every owner's tree, opened as a user would; then each
    // node's picture must be the one its kind calls for.
    QStringList owners;
    {
        // The block limits this session and its log to listing the owners, before any rig opens.
        StatementLog log;
        auto session = connectDemo(QStringLiteral("SYS"), log);
        vdb::DataSet users;
        users.setSession(session.get());
        users.setSqlText(QStringLiteral("select username from all_users order by 1"));
        users.open();
        // DataSet is walked with first, eof and next, appending each user name.
        for (users.first(); !users.eof(); users.next())
            owners.append(users.text(QStringLiteral("USERNAME")));
    }
    // The loop below relies on the demo's main schemas being present.
    QVERIFY(owners.contains(QStringLiteral("APPS")) && owners.contains(QStringLiteral("SCOTT")));

    // Counts each node kind across all owners, so the end can require that every loader produced
    // something.
    QHash<QString, int> loaded; // node kind -> how many across the demo
    for (const QString &owner : owners) {
        TreeRig rig(owner);
        QList<SchemaNode *> pending;
        for (int i = 0; i < rig.tree->model().topLevelCount(); ++i)
            pending.append(rig.tree->model().topLevelNode(i));
        // The queue is handled in breadth-first order, so a parent is expanded before its children
        // are visited.
        while (!pending.isEmpty()) {
            SchemaNode *node = pending.takeFirst();
            if (SchemaTree::isUnloaded(node))
                rig.tree->setExpanded(node, true);
            // After expanding, no node may remain unloaded; on failure, the message shows the
            // node's path.
            QVERIFY2(!SchemaTree::isUnloaded(node), qPrintable(SchemaTree::nodePath(node).join('/')));
            for (int i = 0; i < node->childCount(); ++i)
                pending.append(node->child(i));

            const TExplorerObject *item = explorerObject(node);
            const QStringList path = SchemaTree::nodePath(node);
            if (!item) {
                // A folder, or a referencing constraint (a leaf under its folder).
                const bool fkEntry = path.size() == 4 && path.at(2) == QLatin1String("Foreign Key References");
                QCOMPARE(SchemaTree::imageIndex(node), treeImageIndex(fkEntry ? "Primary Key" : node->text()));
                if (fkEntry)
                    ++loaded["referencing constraint"];
                continue;
            }
            // An argument is any node directly inside an Arguments folder. It uses the INDEX
            // COLUMN picture and is counted under its top-level folder, for example "argument of
            // Packages".
            const bool argument = path.at(path.size() - 2) == QLatin1String("Arguments");
            QCOMPARE(SchemaTree::imageIndex(node), treeImageIndex(argument ? "INDEX COLUMN" : item->ObjectType));
            QVERIFY(!item->Owner.isEmpty() && !item->ObjectName.isEmpty());
            ++loaded[argument ? QStringLiteral("argument of ") + path.first() : item->ObjectType];
        }
        QVERIFY2(rig.errors.isEmpty(), qPrintable(owner + ": " + rig.errors.join('\n')));
    }
    // Each kind must appear at least once across the demo, so every loader and every argument
    // folder is exercised.
    for (const char *kind : {"TABLE", "VIEW", "SEQUENCE", "SNAPSHOT", "FUNCTION", "PROCEDURE", "PACKAGE", "PACKAGE BODY",
                             "TRIGGER", "INDEX", "TYPE", "TYPE BODY", "PRIMARY KEY", "UNIQUE KEY", "FOREIGN KEY",
                             "CONSTRAINT COLUMN", "INDEX COLUMN", "PACKAGE PROCEDURE", "referencing constraint",
                             "argument of Functions", "argument of Procedures", "argument of Packages",
                             "argument of Package Bodies"})
        QVERIFY2(loaded.value(kind) > 0, kind);
}

void TestTreeLoaders::modelStaysConsistentThroughLoadsAndResets()
{
    // Qt's model checker watches every insertion, removal and reset the tree makes and
    // fails the test on an index, parent or row count that does not add up.
    TreeRig rig(QStringLiteral("APPS"));
    // The checker is attached before any load so it sees every row insertion the loads cause.
    QAbstractItemModelTester checker(&rig.tree->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    SchemaNode *columns = rig.open(split("Tables/XX_INVOICE_APPROVALS/Indexes/XX_INVOICE_APPROVALS_PK/Columns"));
    QVERIFY(columns && columns->childCount() > 0);
    // Every node's index leads back to the node, through its parent's index.
    for (const SchemaNode *node = columns->child(0); node; node = node->parent()) {
        const QModelIndex index = rig.tree->model().indexOf(node);
        QCOMPARE(rig.tree->model().node(index), node);
        QCOMPARE(rig.tree->model().node(index.parent()), node->parent());
        QCOMPARE(index.row(), node->row());
    }
    // Loading the package units gives a loaded subtree under Packages for the next step to drop.
    rig.open({"Packages", "XX_INVOICE_UTIL", "Objects"});
    // A leaf folder text drops the children of a loaded node.
    rig.tree->SetTreeImage(rig.root("Packages"), QStringLiteral("Table Data"));
    QCOMPARE(rig.root("Packages")->childCount(), 0);
    rig.tree->ClearBrowser();
    // After ClearBrowser, only the 12 top-level folders remain.
    QCOMPARE(rig.tree->model().rowCount(), 12);
    // A node that is not in the tree has no index.
    SchemaNode loose(QStringLiteral("EMP"));
    QVERIFY(!rig.tree->model().indexOf(&loose).isValid());
}

// QTEST_MAIN creates the application and runs the slots. The moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestTreeLoaders)
#include "test_tree_loaders.moc"
