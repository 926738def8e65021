#pragma once
// What the workbench's picture tools (the *_demo_shot programs) share: a first run with
// its settings in a temporary folder, the window logged on to the demo database, and
// the pictures written into the folder named on the command line.
#include "apperror/GuardedApplication.h"

#include <QDir>
#include <QRect>
#include <QString>
#include <QTemporaryDir>

class QWidget;

namespace hub {
class TfrmMainForm;
}

namespace vandrel::shots {

// Points VANDREL_SETTINGS_FILE into a temporary folder, so that the run writes nothing
// anywhere else. A base of ShotApplication, so that it is in place before the application.
class ScratchSettings {
public:
    ScratchSettings();

private:
    QTemporaryDir m_folder;
};

// The application of a picture tool, named as the workbench; the pictures go to the
// folder given as the first argument, or to the current one.
class ShotApplication : private ScratchSettings, public vandrel::GuardedApplication {
public:
    ShotApplication(int &argc, char **argv);
    const QDir &outputFolder() const { return m_out; }

private:
    QDir m_out;
};

// Shows the window in the normal state at the geometry, waits settleMs for it to settle,
// then logs on as APPS to the demo database through the window's logon prompt. Returns
// whether the session is connected.
bool showLoggedOn(hub::TfrmMainForm &window, const QRect &geometry, int settleMs);

// Waits a moment for the window to paint, then writes its picture.
bool saveWindow(QWidget &window, const QString &path);

// Says on the error output why the tool stopped, and returns the exit code 1.
int fail(const char *tool, const char *what);

} // namespace vandrel::shots
