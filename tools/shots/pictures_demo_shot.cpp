// Pictures of the workbench's pictures at work, for a look: logged on to the demo database
// as APPS, a root folder of every kind opened with the folders of a table, a function
// and a package below them, and a table's data in the grid with its navigator.
//   xvfb-run -a -s '-screen 0 2600x2100x24' build/shots/pictures_demo_shot <folder>
// writes <folder>/workbench-pictures.png (the window), workbench-toolbar-<n>.png (each
// page of the tool bars) and workbench-tree.png (the whole tree); run it with QT_SCALE_FACTOR=2 as well to see the pictures at a device
// pixel ratio of 2.
#include "MainForm.h"
#include "MainFormUi.h"
#include "dbwidgets/LookupCombo.h"
#include "WorkbenchShots.h"

#include "SchemaTree.h"
#include <QTreeView>
#include <QTest>

namespace {

int fail(const char *what) { return vandrel::shots::fail("pictures_demo_shot", what); }

hub::SchemaNode *childNamed(hub::SchemaTree &tree, hub::SchemaNode *node, const QString &text)
{
    const int count = node ? node->childCount() : tree.model().topLevelCount();
    for (int i = 0; i < count; ++i) {
        hub::SchemaNode *child = node ? node->child(i) : tree.model().topLevelNode(i);
        if (child->text() == text)
            return child;
    }
    return nullptr;
}

// Opens the nodes of a path from a root folder down; the last one reached.
hub::SchemaNode *open(hub::SchemaTree &tree, const QStringList &path)
{
    hub::SchemaNode *node = nullptr;
    for (const QString &text : path) {
        hub::SchemaNode *next = childNamed(tree, node, text);
        if (!next) {
            qWarning("no node \"%s\"", qPrintable(text));
            return node;
        }
        node = next;
        tree.setExpanded(node, true);
        QCoreApplication::processEvents();
    }
    return node;
}

} // namespace

int main(int argc, char *argv[])
{
    vandrel::shots::ShotApplication app(argc, argv);
    const QDir &out = app.outputFolder();

    hub::TfrmMainForm window;
    if (!vandrel::shots::showLoggedOn(window, QRect(10, 10, 1240, 1000), 300))
        return fail("the logon to the demo database failed");
    auto &form = window.form();
    form.dbcbOwner->setEditText(QStringLiteral("APPS"));
    window.dbcbOwnerExit(); // the tree lists the chosen owner's objects
    hub::SchemaTree &tree = window.schemaTree();

    const QList<QStringList> paths{
        {"Tables", "XX_INVOICE_APPROVALS", "Unique Keys", "XX_INVOICE_APPROVALS_UK1", "Columns"},
        {"Tables", "XX_INVOICE_APPROVALS", "Indexes", "XX_INVOICE_APPROVALS_PK", "Columns"},
        {"Tables", "XX_INVOICE_APPROVALS", "Referenced By"},
        {"Views"}, {"Sequences"}, {"Snapshots"},
        {"Functions", "XX_FORMAT_ACCOUNT", "Arguments"},
        {"Procedures"},
        {"Packages", "XX_INVOICE_UTIL", "Objects", "NEXT_INVOICE_NUM", "Arguments"},
        {"Package Bodies", "XX_PO_UTIL", "References"},
        {"Triggers"}, {"Indexes"}, {"Types"}, {"Type Bodies"},
    };
    for (const QStringList &path : paths)
        open(tree, path);

    // A table chosen in the table box fills the data tab's grid and brings its navigator
    // to life.
    form.dbcbTable->setCurrentIndex(form.dbcbTable->findText(QStringLiteral("XX_INVOICE_APPROVALS")));
    window.dbcbTableCloseUp();
    QTest::qWait(1500);
    form.Browser->scrollToTop();
    if (!vandrel::shots::saveWindow(window, out.filePath(QStringLiteral("workbench-pictures.png"))))
        return fail("the window's picture could not be written");

    // The tool bars, page by page.
    for (int page = 0; page < form.PageControl1->count(); ++page) {
        form.PageControl1->setCurrentIndex(page);
        if (!vandrel::shots::saveWindow(*form.PageControl1, out.filePath(QStringLiteral("workbench-toolbar-%1.png").arg(page))))
            return fail("a tool bar's picture could not be written");
    }

    // The whole tree, every node unfolded as above, at its full height.
    QTreeView &view = *form.Browser;
    view.resize(view.width(), 40 + view.sizeHintForRow(0) * 140);
    if (!vandrel::shots::saveWindow(view, out.filePath(QStringLiteral("workbench-tree.png"))))
        return fail("the tree's picture could not be written");
    return 0;
}
