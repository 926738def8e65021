// Pictures of the workbench's property list and source pane on the demo database:
//   QT_QPA_PLATFORM=offscreen build/shots/wbsource_demo_shot <folder>
// writes <folder>/wbsource-table-columns.png (SCOTT.EMP selected in the tree: its columns),
// <folder>/wbsource-table-script.png (the CREATE script of SCOTT.EMP in the source pane) and
// <folder>/wbsource-package-errors.png (an invalid package body with its compile errors).
// The window's own schema tree is driven here, with the owner typed into the owner box.
#include "MainForm.h"
#include "MainFormUi.h"
#include "SchemaTree.h"
#include "WorkbenchShots.h"
#include "db/Session.h"
#include "options/OptionsRec.h"

#include <QComboBox>

namespace {

int fail(const char *what) { return vandrel::shots::fail("wbsource_demo_shot", what); }

hub::SchemaNode *child(hub::SchemaNode *node, const QString &text)
{
    for (int i = 0; node && i < node->childCount(); ++i)
        if (node->child(i)->text() == text)
            return node->child(i);
    return nullptr;
}

hub::SchemaNode *root(hub::SchemaTree &tree, const QString &text)
{
    for (int i = 0; i < tree.model().topLevelCount(); ++i)
        if (tree.model().topLevelNode(i)->text() == text)
            return tree.model().topLevelNode(i);
    return nullptr;
}

} // namespace

int main(int argc, char *argv[])
{
    vandrel::shots::ShotApplication app(argc, argv); // a first run, which writes nothing anywhere else
    const QDir &out = app.outputFolder();

    hub::TfrmMainForm window;
    if (!vandrel::shots::showLoggedOn(window, QRect(10, 10, 1100, 700), 200))
        return fail("the logon to the demo database failed");

    auto &form = window.form();
    QString owner = QStringLiteral("SCOTT");
    form.dbcbOwner->setEditText(owner);
    hub::SchemaTree &tree = window.schemaTree();
    tree.ClearBrowser();

    // A table: its columns in the property list.
    hub::SchemaNode *tables = root(tree, QStringLiteral("Tables"));
    tree.setExpanded(tables, true);
    hub::SchemaNode *emp = child(tables, QStringLiteral("EMP"));
    if (!emp)
        return fail("SCOTT.EMP is not in the tree");
    tree.setCurrentNode(emp);
    if (!vandrel::shots::saveWindow(window, out.filePath(QStringLiteral("wbsource-table-columns.png"))))
        return fail("the columns picture could not be written");

    // Its "Table Script" folder: the script in the source pane, as the folder's click shows it.
    tree.setExpanded(emp, true);
    hub::SchemaNode *script = child(emp, QStringLiteral("Table Script"));
    if (!script)
        return fail("the table has no Table Script folder");
    tree.setCurrentNode(script);
    window.QuerySource(QStringLiteral("Table Script"), owner, emp->text());
    if (!vandrel::shots::saveWindow(window, out.filePath(QStringLiteral("wbsource-table-script.png"))))
        return fail("the script picture could not be written");

    // An invalid package body: its source and its compile errors.
    owner = QStringLiteral("APPS");
    form.dbcbOwner->setEditText(owner);
    tree.ClearBrowser();
    hub::SchemaNode *bodies = root(tree, QStringLiteral("Package Bodies"));
    tree.setExpanded(bodies, true);
    hub::SchemaNode *body = child(bodies, QStringLiteral("XX_PO_UTIL"));
    if (!body)
        return fail("APPS.XX_PO_UTIL is not in the tree");
    tree.setCurrentNode(body);
    if (!vandrel::shots::saveWindow(window, out.filePath(QStringLiteral("wbsource-package-errors.png"))))
        return fail("the package picture could not be written");
    return 0;
}
