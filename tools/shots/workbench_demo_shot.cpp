// Pictures of the workbench logged on to the demo database, for a look at the window:
//   xvfb-run -a build/shots/workbench_demo_shot <folder>
// writes <folder>/workbench-owners.png (the owner box's list) and
// <folder>/workbench-tables.png (the tables and views of APPLSYS, a view chosen).
// Run it on a display (Xvfb): the drop-down lists are windows of their own, so the
// pictures are taken of the whole screen.
#include "dbwidgets/LookupCombo.h"
#include "MainForm.h"
#include "MainFormUi.h"
#include "OwnerTableChooser.h"
#include "db/DataSet.h"
#include "db/Session.h"
#include "WorkbenchShots.h"

#include <QScreen>
#include <QTest>

namespace {

bool saveScreen(const QString &path)
{
    QTest::qWait(400);
    const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
    return !screen.isNull() && screen.save(path);
}

int fail(const char *what) { return vandrel::shots::fail("workbench_demo_shot", what); }

} // namespace

int main(int argc, char *argv[])
{
    vandrel::shots::ShotApplication app(argc, argv); // a first run, which writes nothing anywhere else
    const QDir &out = app.outputFolder();

    hub::TfrmMainForm window;
    if (!vandrel::shots::showLoggedOn(window, QRect(10, 10, 1000, 660), 300))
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
