/*
 * These are helpers for the picture tools. ShotApplication first points the settings file into a
 * temporary folder through its ScratchSettings base, then takes the output folder from argv[1].
 * showLoggedOn places the main window and logs on through a prompt answered automatically.
 * saveWindow grabs a widget after a short wait, and fail reports an error and returns exit code 1.
 */
#include "WorkbenchShots.h"

#include "MainForm.h"
#include "shell/LogonController.h"
#include "db/Session.h"
#include "dbwidgets/LogonDialog.h"
#include "support/DemoLogon.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <cstdio>

namespace vandrel::shots {

ScratchSettings::ScratchSettings()
{
    // m_folder is already constructed before this body runs, so the path lies inside an existing
    // temporary folder.
    qputenv("VANDREL_SETTINGS_FILE", m_folder.filePath(QStringLiteral("settings.reg")).toLocal8Bit());
}

ShotApplication::ShotApplication(int &argc, char **argv)
    : GuardedApplication(argc, argv),
      m_out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath())
{
    setApplicationName(QStringLiteral("SQL Vandrel"));
}

bool showLoggedOn(hub::TfrmMainForm &window, const QRect &geometry, int settleMs)
{
    window.setWindowState(Qt::WindowNoState);
    window.setGeometry(geometry);
    window.show();
    if (settleMs > 0)
        QTest::qWait(settleMs);
    // The prompt is installed before BtnConnectClick, so the logon dialog that the click raises is
    // filled in without a user.
    window.connection().setLogonPrompt([](vandrel::LogonDialog &dialog) {
        return vandrel::testing::answerLogon(dialog, QStringLiteral("APPS"));
    });
    window.BtnConnectClick();
    return window.MainSession1->isConnected();
}

bool saveWindow(QWidget &window, const QString &path)
{
    QTest::qWait(200);
    return window.grab().save(path);
}

int fail(const char *tool, const char *what)
{
    std::fprintf(stderr, "%s: %s\n", tool, what);
    return 1;
}

} // namespace vandrel::shots
