// Pictures of the installer's three steps on the demo database, for review: the pages
// with their lists filled, step 1 refused by the demo, step 2 writing the batch file with
// its grant refused, and a value refused by its field's name, each message box as it
// shows. Not a test: run it by hand with an output folder, on a display:
//
//   xvfb-run -a -s '-screen 0 1280x1024x24' build/tests/installer_screenshots /tmp/shots
#include "InstallerRig.h"

#include "apperror/GuardedApplication.h"
#include "widgets/Messages.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTest>

namespace {

QString g_folder;

void shootScreen(const QString &name)
{
    QTest::qWait(300);
    const QString path = QDir(g_folder).filePath(name);
    if (!QGuiApplication::primaryScreen()->grabWindow(0).save(path))
        qWarning("installer_screenshots: cannot write %s", qPrintable(path));
}

// Shows each message in a real box, photographs the screen and closes the box.
class ShootingMessages : public vandrel::MessageService {
public:
    QMessageBox::StandardButton show(QWidget *parent, Kind kind, const QString &title, const QString &text,
                                     QMessageBox::StandardButtons buttons,
                                     QMessageBox::StandardButton defaultButton) override
    {
        QMessageBox box(kind == Kind::Error ? QMessageBox::Critical : QMessageBox::Information, title, text, buttons,
                        parent);
        box.setDefaultButton(defaultButton);
        box.show();
        shootScreen(QStringLiteral("message-%1.png").arg(++m_count));
        box.close();
        return defaultButton;
    }

private:
    int m_count = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    vandrel::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vandrel Administrator"));
    g_folder = argc > 1 ? QDir(QString::fromLocal8Bit(argv[1])).absolutePath() : QDir::currentPath();
    QDir().mkpath(g_folder);

    InstallerRig rig;
    ShootingMessages messages;
    vandrel::setMessageService(&messages);
    Ui::TfrmAdministrator &ui = rig.ui();
    QTest::qWait(300);

    chooseFromList(ui.cbArvenmoorUser, QStringLiteral("KRV"));
    chooseFromList(ui.cbIndxTblSpace, QStringLiteral("KRVX"));
    chooseFromList(ui.cbDataTblSpace, QStringLiteral("KRVD"));
    chooseFromList(ui.cbTempTblSpace, QStringLiteral("TEMP"));
    shootScreen(QStringLiteral("1-account.png"));
    clickButton(ui.btnCreateUser); // refused by the demo: message-1

    clickButton(ui.RightButton1);
    QTest::keyClicks(ui.edAppsPassword, QStringLiteral("apps"));
    QTest::keyClicks(ui.edImpExeFile, QStringLiteral("C:\\Program Files\\Oracle\\bin\\imp.exe"));
    shootScreen(QStringLiteral("2-objects.png"));
    clickButton(ui.btnCreateObjects); // batch file written, grant refused: message-2

    typeInto(ui.cbAppsUser, QStringLiteral("APPS X"));
    clickButton(ui.btnCreateObjects); // refused by its field's name: message-3
    typeInto(ui.cbAppsUser, QStringLiteral("APPS"));

    clickButton(ui.RightButton2);
    chooseFromList(ui.cbQueryUser, QStringLiteral("SCOTT"));
    shootScreen(QStringLiteral("3-query-account.png"));

    vandrel::setMessageService(&rig.messages);
    QFile batch(QDir(rig.sqlFolder()).filePath(QStringLiteral("import_krv.bat")));
    if (batch.open(QIODevice::ReadOnly))
        QFile::copy(batch.fileName(), QDir(g_folder).filePath(QStringLiteral("import_krv.bat")));
    return 0;
}
