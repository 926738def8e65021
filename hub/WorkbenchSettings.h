#pragma once
#include "options/OptionsRec.h"
#include "shell/ProgramProfiles.h"

#include <QRect>
#include <QString>
#include <Qt>
#include <functional>

class QMainWindow;

namespace vdb {
class DataSet;
class Session;
}

// The values the workbench's main window keeps under its settings key "SQL Vandrel": read
// at creation (and again by File "Connect"), written at close. The password is never
// among them; the logon dialog asks for it.
namespace hub {

inline const QString WorkbenchSettingsKey = vandrel::workbenchProfile().settingsKey;

// What the values reach. Null pointers and empty functions are skipped.
struct WorkbenchSettingsTargets {
    QMainWindow *window = nullptr;
    vdb::Session *session = nullptr; // logon user name and database, SQL trace, optimizer goal
    vdb::DataSet *grid = nullptr;    // the grid data set: fetch buffer and data-set flags
    OptionsRec *options = nullptr;
    std::function<void(int)> applyBrowserWidth; // the tree panel and the tree bar
    std::function<int()> browserWidth;          // the tree panel's current width (default)
    std::function<void(quint32)> applyColor;    // the window colour, a $BBGGRR number
};

// Opens the key and reads every value in the window's order, applying each as it is read
// (so when a stored value of the wrong type raises vandrel::Error, the values before it
// stay applied). The stored user name and database reach the session only while it is
// not connected. Returns false, changing nothing, when the key does not open.
bool readWorkbenchSettings(const WorkbenchSettingsTargets &targets);

// Writes the values at close: the window rectangle only while the window is in the
// normal state. Returns false, writing nothing, when the key does not open.
bool writeWorkbenchSettings(const WorkbenchSettingsTargets &targets);

// Writes the eight stored tool paths at once (a path named in the path dialog), so that
// a later File > Connect, which reads the settings again, finds them.
bool writeToolPathSettings(const OptionsRec &options);

} // namespace hub
