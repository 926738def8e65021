// Pictures of the workbench logged on to the demo database, for a look at the window:
//   xvfb-run -a build/tests/workbench_demo_shot <folder>
// writes <folder>/workbench-owners.png (the owner box's list) and
// <folder>/workbench-tables.png (the tables and views of APPLSYS, a view chosen).
// Run it on a display (Xvfb): the drop-down lists are windows of their own, so the
// pictures are taken of the whole screen.
#include "LookupCombo.h"
#include "MainForm.h"
#include "MainFormUi.h"
#include "OwnerTableChooser.h"
#include "apperror/GuardedApplication.h"
#include "db/DataSet.h"
#include "db/Session.h"
#include "dbwidgets/LogonDialog.h"
#include "WorkbenchConnection.h"

#include <QDir>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

namespace {

bool saveScreen(const QString &path)
{
    QTest::qWait(400);
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    return !screen.isNull() && screen.save(path);
}

int fail(const char *what)
{
    qCritical("workbench_demo_shot: %s", what);
    return 1;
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
    window.setGeometry(10, 10, 1000, 660);
    window.show();
    QTest::qWait(300);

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
    form.dbcbOwner->setFocus();
    form.dbcbOwner->showPopup();
    if (!saveScreen(out.filePath(QStringLiteral("workbench-owners.png"))))
        return fail("the owners picture could not be written");
    form.dbcbOwner->hidePopup();

    form.dbcbOwner->setEditText(QStringLiteral("APPLSYS"));
    window.dbcbOwnerExit(); // leaving the owner box lists the owner's tables and views
    vdb::DataSet *tables = window.ownerTable().tableList();
    tables->fetchAll();
    const int type = tables->fieldIndex(QStringLiteral("OBJECT_TYPE"));
    const int name = tables->fieldIndex(QStringLiteral("TABLE_NAME"));
    for (int row = 0; row < tables->recordCount(); ++row) {
        if (tables->text(row, type) == QLatin1String("VIEW")) {
            form.dbcbTable->setCurrentIndex(form.dbcbTable->findText(tables->text(row, name)));
            break;
        }
    }
    form.dbcbTable->setFocus();
    form.dbcbTable->showPopup();
    if (!saveScreen(out.filePath(QStringLiteral("workbench-tables.png"))))
        return fail("the tables picture could not be written");
    form.dbcbTable->hidePopup();
    qInfo("caption: %s; type field: %s", qPrintable(window.windowTitle()), qPrintable(form.wwDBEdit1->text()));
    return 0;
}
