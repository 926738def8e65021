// Pictures of the workbench's dialogs and of the shared ones on the demo database:
//   xvfb-run -a -s '-screen 0 1280x1024x24' build/shots/dialogs_demo_shot <folder>
// writes options-workbench.png, options-editor.png, multiorg-workbench.png,
// multiorg-editor.png and help-window.png into the folder (whole-screen pictures).
#include "MainForm.h"
#include "MainFormUi.h"
#include "WorkbenchCommands.h"
#include "WorkbenchShots.h"
#include "db/DataSet.h"
#include "dbwidgets/LookupCombo.h"
#include "multiorg/MultiOrgForm.h"
#include "multiorg/MultiOrgFormUi.h"
#include "options/OptionsForm.h"
#include "options/OptionsRec.h"

#include <QDialog>
#include <QScreen>
#include <QTimer>
#include <QTest>

namespace {

// main sets this folder, and saveScreen reads it, including when saveScreen runs from the timer
// callbacks.
QDir out;

void saveScreen(const QString &name)
{
    QTest::qWait(500);
    // grabWindow(0) takes the whole screen, so the picture shows the modal dialogs over the main
    // window.
    QGuiApplication::primaryScreen()->grabWindow(0).save(out.filePath(name));
}

// Pictures the modal dialog the command shows, then closes it.
void shootModal(const QString &name, const std::function<void()> &command)
{
    // The timer is armed before the command, because the command blocks inside the modal dialog's
    // event loop. The timer fires inside that loop, takes the picture, and rejects the dialog so
    // that command() can return.
    QTimer::singleShot(700, [name] {
        saveScreen(name);
        // If no modal dialog is active when the timer fires, the picture is still taken and
        // nothing is closed.
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    command();
}

} // namespace

int main(int argc, char *argv[])
{
    vandrel::shots::ShotApplication app(argc, argv);
    out = app.outputFolder();

    hub::TfrmMainForm window;
    // If the logon fails, main prints the reason and exits with code 1 before any picture is
    // taken.
    if (!vandrel::shots::showLoggedOn(window, QRect(10, 10, 1100, 720), 300))
        return vandrel::shots::fail("dialogs_demo_shot", "the logon to the demo database failed");
    auto &form = window.form();

    shootModal(QStringLiteral("options-workbench.png"), [&] { form.sbOptions->click(); });
    query::OptionsRec editorOptions;
    shootModal(QStringLiteral("options-editor.png"),
               [&] { vandrel::showOptionsDialog(vandrel::OptionsHost::queryEditor(editorOptions)); });

    form.tbMultiOrg->click();
    // The dialog pointer may be null, and then no multiorg-workbench.png is written.
    if (vandrel::TMultiOrgForm *dialog = window.commands().multiOrgForm()) {
        dialog->move(300, 200);
        // If findText finds no entry, it returns -1, and setCurrentIndex(-1) leaves the lookup
        // with no current item.
        dialog->form().OrgLookup->setCurrentIndex(dialog->form().OrgLookup->findText("204 - Vision Operations"));
        saveScreen(QStringLiteral("multiorg-workbench.png"));
        dialog->close();
    }
    {
        // The editor's dialog lives only in this block, and the error handler passed to it ignores
        // every exception.
        vandrel::TMultiOrgForm editorDialog(
            vandrel::MultiOrgHost::queryEditor(window.commands().OrgFilterQry, [](const std::exception &) {}));
        editorDialog.move(300, 200);
        editorDialog.show();
        editorDialog.form().OrgLookup->setFocus();
        // The popup is opened so that the list appears in the picture, and it is hidden again
        // before the dialog closes.
        editorDialog.form().OrgLookup->showPopup();
        saveScreen(QStringLiteral("multiorg-editor.png"));
        editorDialog.form().OrgLookup->hidePopup();
        editorDialog.close();
    }

    form.ExplainPlan1->trigger();
    saveScreen(QStringLiteral("help-window.png"));
    // Each top-level window named frmHelp is closed, so that no window from the command stays open
    // when main returns.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("frmHelp"))
            widget->close();

    return 0;
}
