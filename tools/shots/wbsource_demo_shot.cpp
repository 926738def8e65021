// Pictures of the workbench's property list and source pane on the demo database:
//   QT_QPA_PLATFORM=offscreen build/shots/wbsource_demo_shot <folder>
// writes <folder>/wbsource-table-columns.png (SCOTT.EMP selected in the tree: its columns),
// <folder>/wbsource-table-script.png (the CREATE script of SCOTT.EMP in the source pane) and
// <folder>/wbsource-package-errors.png (an invalid package body with its compile errors).
// The window's schema tree is driven here by a SchemaTree over the window's tree widget.
#include "MainForm.h"
#include "MainFormUi.h"
#include "SchemaTree.h"
#include "WorkbenchShots.h"
#include "db/Session.h"
#include "options/OptionsRec.h"

#include <QTreeWidget>

namespace {

int fail(const char *what) { return vandrel::shots::fail("wbsource_demo_shot", what); }

QTreeWidgetItem *child(QTreeWidgetItem *node, const QString &text)
{
    for (int i = 0; i < node->childCount(); ++i)
        if (node->child(i)->text(0) == text)
            return node->child(i);
    return nullptr;
}

QTreeWidgetItem *root(QTreeWidget *tree, const QString &text)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(0) == text)
            return tree->topLevelItem(i);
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
    hub::SchemaTreeHost host;
    host.owner = [&owner] { return owner; };
    hub::SchemaTree tree(form.Browser, window.MainSession1, hub::Options, host);
    tree.ClearBrowser();

    // A table: its columns in the property list.
    QTreeWidgetItem *tables = root(form.Browser, QStringLiteral("Tables"));
    form.Browser->expandItem(tables);
    QTreeWidgetItem *emp = child(tables, QStringLiteral("EMP"));
    if (!emp)
        return fail("SCOTT.EMP is not in the tree");
    form.Browser->setCurrentItem(emp);
    if (!vandrel::shots::saveWindow(window, out.filePath(QStringLiteral("wbsource-table-columns.png"))))
        return fail("the columns picture could not be written");

    // Its "Table Script" folder: the script in the source pane, as the folder's click shows it.
    form.Browser->expandItem(emp);
    QTreeWidgetItem *script = child(emp, QStringLiteral("Table Script"));
    if (!script)
        return fail("the table has no Table Script folder");
    form.Browser->setCurrentItem(script);
    window.QuerySource(QStringLiteral("Table Script"), owner, emp->text(0));
    if (!vandrel::shots::saveWindow(window, out.filePath(QStringLiteral("wbsource-table-script.png"))))
        return fail("the script picture could not be written");

    // An invalid package body: its source and its compile errors.
    owner = QStringLiteral("APPS");
    tree.ClearBrowser();
    QTreeWidgetItem *bodies = root(form.Browser, QStringLiteral("Package Bodies"));
    form.Browser->expandItem(bodies);
    QTreeWidgetItem *body = child(bodies, QStringLiteral("XX_PO_UTIL"));
    if (!body)
        return fail("APPS.XX_PO_UTIL is not in the tree");
    form.Browser->setCurrentItem(body);
    if (!vandrel::shots::saveWindow(window, out.filePath(QStringLiteral("wbsource-package-errors.png"))))
        return fail("the package picture could not be written");
    return 0;
}
