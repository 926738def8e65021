// The schema tree's rules that need no database: which expansion does what, which
// node gets which picture, the node texts, the object kinds, and the folders.

#include "ExpansionDispatch.h"
#include "ExplorerObject.h"
#include "NodeTexts.h"
#include "SchemaTree.h"
#include "TreeImageRules.h"
#include "TreeItemDelegate.h"
#include "TreePictures.h"
#include "TreeRoles.h"

#include "core/PoolPoisoning.h"
#include "db/Session.h"
#include "options/OptionsRec.h"
#include "support/ChildRun.h"

#include <QTest>
#include <QTreeView>

using namespace hub;

namespace {

// A host whose owner combo is empty; these cases never load.
SchemaTreeHost noOwner()
{
    // Only the owner callback is set, and it yields an empty string; every SchemaTree built in
    // this file takes this host, so the trees here stay without loaded content.
    SchemaTreeHost host;
    host.owner = [] { return QString(); };
    return host;
}

} // namespace

// Checks the schema tree's rules with nothing more than a default session, default options and a
// QTreeView; each *_data function feeds rows to the test of the same name.
class TestTreeRules : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs a slash-separated path of node texts with the text describe() gives for
    // expanding the node at its end.
    void expansionDispatch_data();
    void expansionDispatch();
    void pictures_data();
    void pictures();
    void everyPictureIsDrawn();
    void nodeTexts_data();
    void nodeTexts();
    void objectKinds_data();
    void objectKinds();
    void clearBrowserGivesTwelveRootFolders();
    void addFoldersLeavesLeafFoldersWithoutChildren();
    void explorerObjectAndNodeReferToEachOther();
    void explorerObjectsStayInPlaceAndAreMadeAgainAfterAClear();
    void keptNodeOrItemUsedAfterFreeIsReported_data();
    void keptNodeOrItemUsedAfterFreeIsReported();
    void rowSizeIsTheDelegatesOwnAnswer_data();
    void rowSizeIsTheDelegatesOwnAnswer();
    void rowHeightFollowsTheFont();
    void treeViewOutlivingTheTreeIsEmptied();
};

void TestTreeRules::expansionDispatch_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("action");

    // The expected description of expanding a table node: 16 folder names in display order, the
    // same count and order that addFoldersLeavesLeafFoldersWithoutChildren checks against
    // tableFolders().
    const QString tableFolders = QStringLiteral(
        "folders: Table Data, Table Definition, Table Script, Application Table Description, Application Columns, "
        "Application Table Joins, Descriptive Flexfields, Statistics, Constraints, Triggers, Indexes, Primary Key, "
        "Unique Keys, Foreign Keys, Foreign Key References, Referenced By");
    // Paths are char pointers because they also name the rows; actions are QStrings so that
    // tableFolders can be used as one.
    const struct {
        const char *path;
        QString action;
    } cases[] = {
        // The root folders.
        {"Tables", "GetObjects TABLE"},
        {"Views", "GetObjects VIEW"},
        {"Sequences", "GetObjects SEQUENCE"},
        {"Snapshots", "GetSnapshots"},
        {"Functions", "GetObjects FUNCTION"},
        {"Procedures", "GetObjects PROCEDURE"},
        {"Packages", "GetObjects PACKAGE"},
        {"Package Bodies", "GetObjects PACKAGE BODY"},
        {"Triggers", "GetObjects TRIGGER"},
        {"Indexes", "GetIndexes"},
        {"Types", "GetObjects TYPE"},
        {"Type Bodies", "GetObjects TYPE BODY"},
        {"Synonyms", "nothing"},
        // An object under each root.
        {"Tables/EMP", tableFolders},
        {"Views/V", "folders: View Data, References, Referenced By"},
        {"Sequences/S", "folders: Referenced By"},
        {"Snapshots/M", "folders: Snapshot Data, References, Referenced By"},
        {"Functions/F", "folders: Arguments, References, Referenced By"},
        {"Procedures/P", "folders: Arguments, References, Referenced By"},
        {"Packages/K", "folders: Objects, References, Referenced By"},
        {"Package Bodies/K", "folders: Objects, References, Referenced By"},
        {"Triggers/T", "folders: References, Referenced By"},
        {"Indexes/I", "folders: Index Script, Columns"},
        {"Types/T", "folders: References, Referenced By"},
        {"Type Bodies/T", "folders: References"},
        // The folders of a table and what lies below them.
        {"Tables/EMP/Primary Key", "GetConstraints P"},
        {"Tables/EMP/Unique Keys", "GetConstraints U"},
        {"Tables/EMP/Foreign Keys", "GetConstraints R"},
        {"Tables/EMP/Foreign Keys/DEPT  (FK_DEPTNO)", "folders: Columns"},
        {"Tables/EMP/Primary Key/PK_EMP/Columns", "GetConsColumns"},
        {"Tables/EMP/Unique Keys/UK/Columns", "GetConsColumns"},
        {"Tables/EMP/Triggers", "GetTriggers"},
        {"Tables/EMP/Triggers/EMP_T", "folders: References"},
        {"Tables/EMP/Triggers/EMP_T/References", "GetReferences"},
        {"Tables/EMP/Indexes", "GetIndexes"},
        {"Tables/EMP/Indexes/PK_EMP", "folders: Index Script, Columns"},
        {"Tables/EMP/Indexes/PK_EMP/Columns", "GetIndColumns"},
        {"Tables/EMP/Indexes/PK_EMP/Index Script", "nothing"},
        {"Tables/EMP/Foreign Key References", "GetFKReferences"},
        {"Tables/EMP/Referenced By", "GetReferencedBy"},
        {"Tables/EMP/Table Data", "nothing"},
        {"Tables/EMP/Referenced By/VIEW EMP_V", "nothing"},
        // Views, snapshots, sequences, triggers, types.
        {"Views/V/References", "GetReferences"},
        {"Views/V/Referenced By", "GetReferencedBy"},
        {"Views/V/View Data", "nothing"},
        {"Snapshots/M/References", "GetReferences"},
        {"Snapshots/M/Referenced By", "GetReferencedBy"},
        {"Sequences/S/Referenced By", "GetReferencedBy"},
        {"Sequences/S/References", "nothing"},
        {"Triggers/T/References", "GetReferences"},
        {"Types/T/Referenced By", "GetReferencedBy"},
        {"Type Bodies/T/References", "GetReferences"},
        {"Type Bodies/T/Referenced By", "nothing"},
        // Stand-alone units and packages.
        {"Functions/F/Arguments", "GetArguments FUNCTION"},
        {"Procedures/P/Arguments", "GetArguments PROCEDURE"},
        {"Procedures/P/References", "GetReferences"},
        {"Packages/K/Objects", "GetPkObjects"},
        {"Packages/K/Objects/UNIT", "folders: Arguments"},
        {"Packages/K/Objects/UNIT/Arguments", "GetArguments PACKAGE"},
        {"Package Bodies/K/Objects/UNIT/Arguments", "GetArguments PACKAGE BODY"},
        {"Package Bodies/K/Referenced By", "GetReferencedBy"},
        {"Packages/K/Arguments", "nothing"},
        // Indexes at the root.
        {"Indexes/I/Columns", "GetIndColumns"},
        {"Indexes/I/Index Script", "nothing"},
    };
    // Each row is named by its path, so a failing row shows the path that broke.
    for (const auto &c : cases)
        QTest::newRow(c.path) << QString::fromLatin1(c.path) << c.action;
}

void TestTreeRules::expansionDispatch()
{
    QFETCH(QString, path);
    QFETCH(QString, action);
    // Splitting on '/' hands expansionFor the texts from the root down, so the same last text can
    // give different actions by context: 'Views/V/References' gives GetReferences while
    // 'Sequences/S/References' gives nothing. A text containing '/' cannot appear in a path here.
    QCOMPARE(describe(expansionFor(path.split(QLatin1Char('/')))), action);
}

void TestTreeRules::pictures_data()
{
    QTest::addColumn<QString>("text");
    // The node's picture before the rule is applied; it is what an unmatched text keeps.
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("image");

    const struct {
        const char *text;
        int image;
    } named[] = {
        {"Tables", 3},          {"TABLE", 3},
        {"Table Data", 3},      {"View Data", 3},
        {"Snapshot Data", 3},   {"Snapshots", 24}, // named twice: the later rule wins
        {"SNAPSHOT", 24},       {"Table Definition", 4},
        {"Application Table Description", 4},
        {"Table Script", 25},   {"Index Script", 25},
        {"Arguments", 26},      {"Objects", 27},
        {"Columns", 5},         {"CONSTRAINT COLUMN", 5},
        {"Application Columns", 5},
        {"Statistics", 6},      {"FUNCTION", 6},
        {"Functions", 6},       {"Application Table Joins", 7},
        {"INDEX", 8},           {"Indexes", 8},
        {"Descriptive Flexfields", 9},
        {"Triggers", 10},       {"TRIGGER", 10},
        {"Constraints", 11},    {"Referenced By", 12},
        {"References", 12},     {"SEQUENCE", 13},
        {"Sequences", 13},      {"Primary Key", 14},
        {"PRIMARY KEY", 14},    {"UNIQUE KEY", 14},
        {"FOREIGN KEY", 14},    {"CHECK CONSTRAINT", 14},
        {"Foreign Key References", 14},
        {"Unique Keys", 14},    {"Foreign Keys", 14},
        {"Views", 15},          {"VIEW", 15},
        {"PROCEDURE", 16},      {"PACKAGE PROCEDURE", 16},
        {"Procedures", 16},     {"PACKAGE BODY", 19},
        {"Package Bodies", 19}, {"PACKAGE", 20},
        {"Packages", 20},       {"TYPE BODY", 21},
        {"Type Bodies", 21},    {"TYPE", 22},
        {"Types", 22},          {"INDEX COLUMN", 23},
    };
    // Every named row starts from picture 0, so a match must replace it.
    for (const auto &c : named)
        QTest::newRow(c.text) << QString::fromLatin1(c.text) << 0 << c.image;
    // No rule names these: the node keeps the picture it has.
    QTest::newRow("unnamed keeps 0") << QStringLiteral("SYNONYM") << 0 << 0;
    // A foreign key node's text, as constraintWithTableText builds it, matches no rule, so picture
    // 16 stays.
    QTest::newRow("unnamed keeps 16") << QStringLiteral("DEPT  (FK_DEPTNO)") << 16 << 16;
    // Matching is case-sensitive: 'tables' does not hit the 'Tables' rule and keeps 7.
    QTest::newRow("case counts") << QStringLiteral("tables") << 7 << 7;
    // Texts are not trimmed, so a trailing space defeats the 'Tables' rule.
    QTest::newRow("no trimming") << QStringLiteral("Tables ") << 0 << 0;
}

void TestTreeRules::pictures()
{
    QFETCH(QString, text);
    QFETCH(int, current);
    QFETCH(int, image);
    // treeImageIndex is the rule on its own: the matched picture, or current when no rule names
    // the text.
    QCOMPARE(treeImageIndex(text, current), image);

    // SetTreeImage gives a node the same picture and icon.
    vdb::Session session;
    vandrel::WorkbenchOptions options;
    QTreeView browser;
    // A real tree is needed for SetTreeImage; the noOwner host keeps it from loading.
    SchemaTree tree(&browser, &session, options, noOwner());
    // A null parent makes a top-level node, created with the row's current picture.
    SchemaNode *node = tree.model().addNode(nullptr, text, current);
    tree.SetTreeImage(node, text);
    // SetTreeImage must land on the same index that treeImageIndex computed for the text.
    QCOMPARE(SchemaTree::imageIndex(node), image);
}

void TestTreeRules::everyPictureIsDrawn()
{
    // Valid picture indices run from 0 up to TreeImageCount minus one.
    for (int index = 0; index < TreeImageCount; ++index) {
        const QImage picture = treePixmap(index).toImage();
        QCOMPARE(picture.size(), QSize(16, 16));
        bool painted = false;
        // The scan stops at the first pixel with nonzero alpha; a fully transparent 16x16 pixmap
        // counts as not drawn.
        for (int y = 0; y < 16 && !painted; ++y)
            for (int x = 0; x < 16 && !painted; ++x)
                painted = qAlpha(picture.pixel(x, y)) > 0;
        QVERIFY2(painted, qPrintable(QStringLiteral("picture %1 is blank").arg(index)));
    }
    // One past the last index yields a null pixmap rather than a picture.
    QVERIFY(treePixmap(TreeImageCount).isNull());
    QVERIFY(!statePixmap(InvalidStateImage).isNull());
    // InvalidStateImage has a state picture and state index 3 has none.
    QVERIFY(statePixmap(3).isNull());
    // An object with a state shows both pictures side by side.
    QVERIFY(treeIconWithState(20, InvalidStateImage).availableSizes().contains(QSize(34, 16)));
}

void TestTreeRules::nodeTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // argumentText right-aligns the position to two characters: '1' becomes ' 1' while '12' fills
    // the field exactly.
    QTest::newRow("argument in") << argumentText("1", "P_ID", "IN", "NUMBER") << QStringLiteral(" 1 - P_ID IN NUMBER");
    QTest::newRow("argument out") << argumentText("2", "P_NAME", "IN OUT", "VARCHAR2")
                                  << QStringLiteral(" 2 - P_NAME IN OUT VARCHAR2");
    // An empty name still keeps the single spaces on both sides of it, hence the double space
    // after the dash.
    QTest::newRow("return value") << argumentText("0", "", "IN OUT", "NUMBER") << QStringLiteral(" 0 -  IN OUT NUMBER");
    QTest::newRow("two digits") << argumentText("12", "P_X", "IN", "DATE") << QStringLiteral("12 - P_X IN DATE");
    // A position longer than two characters is kept whole, not cut to the field width.
    QTest::newRow("three digits not cut") << argumentText("123", "P_X", "IN", "DATE")
                                          << QStringLiteral("123 - P_X IN DATE");
    QTest::newRow("no arguments") << argumentText("1", "", "IN", "") << QStringLiteral(" 1 -  IN ");
    // Percent placeholders in the inputs come through unchanged; they are not replaced by the
    // other arguments.
    QTest::newRow("percent signs stay") << argumentText("1", "P_%2", "IN", "%1") << QStringLiteral(" 1 - P_%2 IN %1");
    // Table and constraint name are joined by two spaces with the constraint in parentheses; this
    // is the text that the 'DEPT  (FK_DEPTNO)' path and picture rows use.
    QTest::newRow("foreign key") << constraintWithTableText("DEPT", "FK_DEPTNO") << QStringLiteral("DEPT  (FK_DEPTNO)");
    QTest::newRow("own object") << dependencyText("TABLE", "SCOTT", "EMP", "SCOTT") << QStringLiteral("TABLE EMP");
    // The owner comparison ignores case: 'scott' still counts as the object's own owner, so no
    // prefix is written.
    QTest::newRow("own object, other case") << dependencyText("TABLE", "SCOTT", "EMP", "scott")
                                            << QStringLiteral("TABLE EMP");
    // An object of another owner is written owner-qualified after its type.
    QTest::newRow("foreign owner") << dependencyText("TABLE", "SYS", "DUAL", "SCOTT") << QStringLiteral("TABLE SYS.DUAL");
    // OwnerPrefix gives the owner and a dot only when it differs from the second argument ignoring
    // case; 'apps' against 'APPS' gives an empty string.
    QTest::newRow("prefix") << OwnerPrefix("AP", "APPS") << QStringLiteral("AP.");
    QTest::newRow("no prefix") << OwnerPrefix("apps", "APPS") << QString();
}

void TestTreeRules::nodeTexts()
{
    // The texts are computed in nodeTexts_data, so this only compares them.
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

void TestTreeRules::objectKinds_data()
{
    QTest::addColumn<QString>("type");
    // The four bool columns are the expected answers of IsCodeObject, IsConstraint, IsColumn and
    // HasSourceText for an item of that type.
    QTest::addColumn<bool>("code");
    QTest::addColumn<bool>("constraint");
    QTest::addColumn<bool>("column");
    QTest::addColumn<bool>("source");

    // Reading across the rows: the nine code types all have source text, CHECK CONSTRAINT is the
    // one constraint with source text, PACKAGE PROCEDURE is neither code nor source, and lowercase
    // 'view' matches nothing, so type names are compared case-sensitively.
    const struct {
        const char *type;
        bool code, constraint, column, source;
    } cases[] = {
        {"FUNCTION", true, false, false, true},
        {"PROCEDURE", true, false, false, true},
        {"PACKAGE", true, false, false, true},
        {"PACKAGE BODY", true, false, false, true},
        {"TYPE", true, false, false, true},
        {"TYPE BODY", true, false, false, true},
        {"TRIGGER", true, false, false, true},
        {"VIEW", true, false, false, true},
        {"SNAPSHOT", true, false, false, true},
        {"TABLE", false, false, false, false},
        {"INDEX", false, false, false, false},
        {"SEQUENCE", false, false, false, false},
        {"PACKAGE PROCEDURE", false, false, false, false},
        {"CHECK CONSTRAINT", false, true, false, true},
        {"FOREIGN KEY", false, true, false, false},
        {"PRIMARY KEY", false, true, false, false},
        {"UNIQUE KEY", false, true, false, false},
        {"COLUMN", false, false, true, false},
        {"CONSTRAINT COLUMN", false, false, true, false},
        {"INDEX COLUMN", false, false, true, false},
        {"view", false, false, false, false},
        {"", false, false, false, false},
    };
    for (const auto &c : cases)
        QTest::newRow(*c.type ? c.type : "empty") << QString::fromLatin1(c.type) << c.code << c.constraint << c.column
                                                  << c.source;
}

void TestTreeRules::objectKinds()
{
    QFETCH(QString, type);
    TExplorerObjects objects;
    // A null node gives an item tied to no tree node; only ObjectType is set before the predicates
    // are asked.
    TExplorerObject *item = TExplorerObject::Create(objects, nullptr);
    item->ObjectType = type;
    QTEST(IsCodeObject(item), "code");
    QTEST(IsConstraint(item), "constraint");
    QTEST(IsColumn(item), "column");
    QTEST(HasSourceText(item), "source");
    // A null item is answered with false by both of these predicates.
    QVERIFY(!IsCodeObject(nullptr) && !HasSourceText(nullptr));
}

void TestTreeRules::clearBrowserGivesTwelveRootFolders()
{
    vdb::Session session;
    vandrel::WorkbenchOptions options;
    QTreeView browser;
    SchemaTree tree(&browser, &session, options, noOwner());
    // A stale node with its own explorer item shows that ClearBrowser discards earlier content:
    // afterwards there are exactly 12 rows and no items.
    TExplorerObject::Create(tree.ExplorerObjects(), tree.model().addNode(nullptr, "stale"));

    tree.ClearBrowser();

    const QStringList expectedTexts{"Tables",   "Views",          "Sequences", "Snapshots", "Functions", "Procedures",
                                    "Packages", "Package Bodies", "Triggers",  "Indexes",   "Types",     "Type Bodies"};
    // Pictures of the twelve folders in the order of expectedTexts; each equals what pictures_data
    // expects for the folder's text.
    const QList<int> expectedImages{3, 15, 13, 24, 6, 16, 20, 19, 10, 8, 22, 21};
    QCOMPARE(browser.model()->rowCount(), 12);
    for (int i = 0; i < 12; ++i) {
        SchemaNode *folder = tree.model().topLevelNode(i);
        QCOMPARE(folder->text(), expectedTexts.at(i));
        QCOMPARE(SchemaTree::imageIndex(folder), expectedImages.at(i));
        QVERIFY(SchemaTree::isUnloaded(folder));
        // An unloaded folder reports children before any are loaded, which is what gives it an
        // expand button.
        QCOMPARE(browser.model()->hasChildren(tree.model().indexOf(folder)), true); // its expand button
        // No root folder carries an explorer item, which agrees with the zero item count checked
        // below.
        QVERIFY(!explorerObject(folder));
        QVERIFY(!tree.isExpanded(folder));
    }
    QCOMPARE(tree.ExplorerObjects().count(), 0);
}

void TestTreeRules::addFoldersLeavesLeafFoldersWithoutChildren()
{
    vdb::Session session;
    vandrel::WorkbenchOptions options;
    QTreeView browser;
    SchemaTree tree(&browser, &session, options, noOwner());
    // A top-level node named like a table receives the folders; AddFolders needs no explorer item
    // on it.
    SchemaNode *table = tree.model().addNode(nullptr, "EMP");

    tree.AddFolders(table, tableFolders());

    // AddFolders adds one child per text, in order: 16 for tableFolders().
    QCOMPARE(table->childCount(), 16);
    // These nine are leaves: they get no children and no expand button, while the other seven stay
    // unloaded so that expanding them can load.
    const QStringList leaves{"Table Data",   "Table Definition",       "Table Script", "Application Table Description",
                             "Application Columns", "Application Table Joins", "Descriptive Flexfields",
                             "Statistics", "Constraints"};
    for (int i = 0; i < 16; ++i) {
        SchemaNode *folder = table->child(i);
        QCOMPARE(folder->text(), tableFolders().at(i));
        if (leaves.contains(folder->text())) {
            QVERIFY2(folder->childCount() == 0 && !SchemaTree::isUnloaded(folder), qPrintable(folder->text()));
            QCOMPARE(browser.model()->hasChildren(tree.model().indexOf(folder)), false); // no expand button
        } else {
            QVERIFY2(SchemaTree::isUnloaded(folder), qPrintable(folder->text()));
        }
    }
    // Every leaf folder text turns a node into a leaf, whatever it held.
    for (const QString &text : leafFolderTexts()) {
        SchemaNode *node = tree.model().addNode(nullptr, text);
        // An empty child and a pending load give the node the state of a folder that would load on
        // expansion.
        tree.model().addNode(node, QString());
        tree.model().setLoadPending(node, true);
        // SetTreeImage does more than pick a picture: for a leaf folder text it removes the
        // children and the pending load, and with them the expand button.
        tree.SetTreeImage(node, text);
        QCOMPARE(node->childCount(), 0);
        QCOMPARE(browser.model()->hasChildren(tree.model().indexOf(node)), false);
    }
}

void TestTreeRules::explorerObjectAndNodeReferToEachOther()
{
    TExplorerObjects objects;
    // A stack node is enough; Create links the item and the node both ways.
    SchemaNode node(QStringLiteral("EMP"));
    TExplorerObject *item = TExplorerObject::Create(objects, &node);
    QCOMPARE(item->Node, &node);
    QCOMPARE(explorerObject(&node), item);
    QCOMPARE(objects.count(), 1);
    QVERIFY(!item->ParentObject);
    // Create given only the list and the node leaves type, owner and name empty and sets no
    // parent.
    QVERIFY(item->ObjectType.isEmpty() && item->Owner.isEmpty() && item->ObjectName.isEmpty());
    // Clearing the list brings its item count to zero.
    objects.clear();
    QCOMPARE(objects.count(), 0);
}

// Nodes point at their items, so an item never moves while others are added; a clear
// ends every item, and the next ones are whole again (here across several chunks).
void TestTreeRules::explorerObjectsStayInPlaceAndAreMadeAgainAfterAClear()
{
    TExplorerObjects objects;
    std::vector<std::unique_ptr<SchemaNode>> nodes;
    for (int round = 0; round < 2; ++round) {
        // The first round makes 700 items and the second 300, so the second round's items are all
        // made after a clear that ended the 700.
        const int count = round == 0 ? 700 : 300;
        // Nodes of the previous round are freed only here, after their items were cleared at the
        // end of that round.
        nodes.clear();
        std::vector<TExplorerObject *> made;
        for (int i = 0; i < count; ++i) {
            nodes.push_back(std::make_unique<SchemaNode>(QStringLiteral("T%1").arg(i)));
            // Every item after the first takes the first as its parent; the owner carries the
            // round number, so values left over from round 0 would show.
            made.push_back(TExplorerObject::Create(objects, nodes.back().get(), QStringLiteral("TABLE"),
                                                   QStringLiteral("APPS%1").arg(round), nodes.back()->text(),
                                                   i > 0 ? made.front() : nullptr));
        }
        QCOMPARE(objects.count(), count);
        for (int i = 0; i < count; ++i) {
            // objects.at(i) must still be the pointer Create returned after all later items were
            // added, so no item moved.
            QCOMPARE(objects.at(i), made[size_t(i)]);
            QCOMPARE(explorerObject(nodes[size_t(i)].get()), made[size_t(i)]);
            QCOMPARE(made[size_t(i)]->ObjectName, QStringLiteral("T%1").arg(i));
            QCOMPARE(made[size_t(i)]->Owner, QStringLiteral("APPS%1").arg(round));
            QCOMPARE(made[size_t(i)]->ObjectType, QStringLiteral("TABLE"));
            QCOMPARE(made[size_t(i)]->ParentObject, i > 0 ? made.front() : nullptr);
        }
        objects.clear();
        QCOMPARE(objects.count(), 0);
    }
}

// Nodes and items are kept for reuse when they are freed, yet a use of one after its
// free (a pane holding a node of a tree that was reset) is reported under
// AddressSanitizer as a use of freed memory would be.
void TestTreeRules::keptNodeOrItemUsedAfterFreeIsReported_data()
{
    QTest::addColumn<bool>("node"); // a schema node, or else an explorer item
    QTest::newRow("schema node") << true;
    QTest::newRow("explorer item") << false;
}

void TestTreeRules::keptNodeOrItemUsedAfterFreeIsReported()
{
    QFETCH(bool, node);
    // Without poisoning of kept memory a use after free is not caught, so the test is skipped.
    if (!vandrel::pool::KeptMemoryIsPoisoned)
        QSKIP("Only AddressSanitizer sees a use of freed memory.");
    // Two runs share this body: the child run performs the use after free, and the other run
    // checks through VERIFY_CHILD_REPORTS_USE_AFTER_FREE that the child reported it.
    if (vandrel::test::inChildRun()) {
        // The use after free: reported, the child ends.
        if (node) {
            // volatile makes the read through freed actually take place after the delete.
            SchemaNode *volatile freed = new SchemaNode(QStringLiteral("EMP"), 3);
            delete freed;
            // The value compared is the one set before the delete; what matters is the read
            // itself, which is to be reported.
            QCOMPARE(freed->imageIndex(), 3);
        } else {
            TExplorerObjects objects;
            TExplorerObject *freed = TExplorerObject::Create(objects, nullptr, QStringLiteral("TABLE"),
                                                             QStringLiteral("APPS"), QStringLiteral("EMP"), nullptr);
            // Clearing ends the item while freed still points at it.
            objects.clear();
            QCOMPARE(freed->ObjectName.size(), 3);
        }
        return;
    }
    VERIFY_CHILD_REPORTS_USE_AFTER_FREE();
}

// The tree's delegate keeps its last row size: whatever it is asked in turn, it answers
// what a delegate asked for the first time answers.
void TestTreeRules::rowSizeIsTheDelegatesOwnAnswer_data()
{
    // rows index the three top-level nodes built below (0 is 'Tables', 1 a long name, 2 'Tables'
    // with the invalid state), and pointSizes gives the font of each step.
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QList<int>>("pointSizes");
    QTest::newRow("the same row again") << QList<int>{0, 0} << QList<int>{9, 9};
    QTest::newRow("a longer text") << QList<int>{0, 1, 0} << QList<int>{9, 9, 9};
    // Asking at 20 points and then at 9 again must give the 9-point answer, not the one kept from
    // the 20-point step.
    QTest::newRow("a larger font") << QList<int>{1, 1, 1} << QList<int>{9, 20, 9};
    // Row 2 has the same text as row 0 but a state picture, so asking for row 0 after it must not
    // keep row 2's width.
    QTest::newRow("a state picture") << QList<int>{0, 2, 0} << QList<int>{9, 9, 9};
}

void TestTreeRules::rowSizeIsTheDelegatesOwnAnswer()
{
    QFETCH(QList<int>, rows);
    QFETCH(QList<int>, pointSizes);
    vdb::Session session;
    vandrel::WorkbenchOptions options;
    QTreeView browser;
    SchemaTree tree(&browser, &session, options, noOwner());
    tree.model().addNode(nullptr, QStringLiteral("Tables"), 3);
    tree.model().addNode(nullptr, QStringLiteral("XX_AP_INVOICE_DISTRIBUTIONS_INTERFACE_ALL"), 3);
    SchemaNode *invalid = tree.model().addNode(nullptr, QStringLiteral("Tables"), 3);
    tree.setStateIndex(invalid, InvalidStateImage);
    // The delegate the tree installed on the view is asked at every step, so anything it keeps
    // carries over between steps.
    QAbstractItemDelegate *kept = browser.itemDelegate();
    QVERIFY(qobject_cast<TreeItemDelegate *>(kept));

    for (int step = 0; step < rows.size(); ++step) {
        QStyleOptionViewItem option;
        option.initFrom(&browser);
        option.widget = &browser;
        option.font.setPointSize(pointSizes.at(step));
        option.decorationSize = QSize(16, 16);
        option.features = QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
        const QModelIndex index = browser.model()->index(rows.at(step), 0);
        // A new delegate at each step has nothing kept, so its answer is the reference.
        TreeItemDelegate fresh;
        QCOMPARE(kept->sizeHint(option, index), fresh.sizeHint(option, index));
    }
}

// What a user sees of it: a larger font in the tree gives taller rows at once.
void TestTreeRules::rowHeightFollowsTheFont()
{
    vdb::Session session;
    vandrel::WorkbenchOptions options;
    QTreeView browser;
    // Sized and shown so that rows get real visual rects.
    browser.resize(300, 400);
    SchemaTree tree(&browser, &session, options, noOwner());
    // ClearBrowser supplies the twelve root folders, so row 0 exists.
    tree.ClearBrowser();
    browser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&browser));
    const QModelIndex first = browser.model()->index(0, 0);
    QFont font = browser.font();
    font.setPointSize(8);
    browser.setFont(font);
    // QTRY_VERIFY waits for the view to lay out again after the font change.
    QTRY_VERIFY(browser.visualRect(first).height() > 0);
    const int small = browser.visualRect(first).height();
    font.setPointSize(30);
    browser.setFont(font);
    // The row at 30 points must come out taller than at 8.
    QTRY_VERIFY(browser.visualRect(first).height() > small);
}

void TestTreeRules::treeViewOutlivingTheTreeIsEmptied()
{
    vdb::Session session;
    vandrel::WorkbenchOptions options;
    QTreeView browser;
    {
        SchemaTree tree(&browser, &session, options, noOwner());
        tree.ClearBrowser();
        // An item is attached to a root folder before the tree is destroyed.
        TExplorerObject::Create(tree.ExplorerObjects(), tree.model().topLevelNode(0));
    }
    // No node is left pointing at an item of the tree that is gone.
    QVERIFY(!browser.model() || browser.model()->rowCount() == 0);
}

// Supplies main(), creating the application object that QTreeView and the event loop need.
QTEST_MAIN(TestTreeRules)
#include "test_tree_rules.moc"
