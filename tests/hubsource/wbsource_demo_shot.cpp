// Pictures of the workbench's property list and source pane on the demo database:
//   QT_QPA_PLATFORM=offscreen build/tests/wbsource_demo_shot <folder>
// writes <folder>/wbsource-table-columns.png (SCOTT.EMP selected in the tree: its columns),
// <folder>/wbsource-table-script.png (the CREATE script of SCOTT.EMP in the source pane) and
// <folder>/wbsource-package-errors.png (an invalid package body with its compile errors).
// The window's schema tree is driven here by a SchemaTree over the window's tree widget.
#include "MainForm.h"
#include "MainFormUi.h"
#include "SchemaTree.h"
#include "WorkbenchConnection.h"
#include "apperror/GuardedApplication.h"
#include "db/Session.h"
#include "dbwidgets/LogonDialog.h"
#include "options/OptionsRec.h"

#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

namespace {

int fail(const char *what)
{
    qCritical("wbsource_demo_shot: %s", what);
    return 1;
}

bool save(QWidget &window, const QString &path)
{
    QTest::qWait(200);
    return window.grab().save(path);
}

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
    QTemporaryDir settings; // a first run, which writes nothing anywhere else
    qputenv("VANDREL_SETTINGS_FILE", settings.filePath(QStringLiteral("settings.reg")).toLocal8Bit());
    vandrel::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("SQL Vandrel"));
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());

    hub::TfrmMainForm window;
    window.setWindowState(Qt::WindowNoState);
    window.setGeometry(10, 10, 1100, 700);
    window.show();
    QTest::qWait(200);

    window.connection().setLogonPrompt([](vandrel::LogonDialog &dialog) {
        dialog.usernameEdit()->setText(QStringLiteral("APPS"));
        dialog.passwordEdit()->setText(QStringLiteral("apps"));
        dialog.databaseCombo()->setEditText(QStringLiteral("demo"));
        return dialog.attemptLogon();
    });
    window.BtnConnectClick();
    if (!window.MainSession1->isConnected())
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
    if (!save(window, out.filePath(QStringLiteral("wbsource-table-columns.png"))))
        return fail("the columns picture could not be written");

    // Its "Table Script" folder: the script in the source pane, as the folder's click shows it.
    form.Browser->expandItem(emp);
    QTreeWidgetItem *script = child(emp, QStringLiteral("Table Script"));
    if (!script)
        return fail("the table has no Table Script folder");
    form.Browser->setCurrentItem(script);
    window.QuerySource(QStringLiteral("Table Script"), owner, emp->text(0));
    if (!save(window, out.filePath(QStringLiteral("wbsource-table-script.png"))))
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
    if (!save(window, out.filePath(QStringLiteral("wbsource-package-errors.png"))))
        return fail("the package picture could not be written");
    return 0;
}
