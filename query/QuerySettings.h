#pragma once
#include "options/OptionsRec.h"

#include <QString>
#include <Qt>
#include <functional>

class QCheckBox;
class QLineEdit;
class QMainWindow;
class QTimer;

namespace vdb {
class DataSet;
class Session;
}

// The values the query editor's main window keeps under its settings key "Query Vandrel":
// read at creation, written at close. No password is ever among them: neither the
// database's (the logon dialog or the command line gives it) nor the Unix password of
// the TkProf page.
namespace query {

inline const QString QuerySettingsKey = QStringLiteral("Query Vandrel");

// What the values reach. Null pointers and empty functions are skipped.
struct QuerySettingsTargets {
    QMainWindow *window = nullptr;
    vdb::Session *session = nullptr;      // SQLSession: logon user and database, SQL trace, optimizer goal
    vdb::Session *traceSession = nullptr; // SessionTrace: optimizer goal
    vdb::DataSet *grid = nullptr;         // dmMain.dbsetGrid: query options
    vdb::DataSet *resultGrid = nullptr;   // dbsetGrid2, the result on screen: query options
    vdb::DataSet *trace = nullptr;        // dbsetTrace: fetch buffer, query-all-records
    OptionsRec *options = nullptr;
    QTimer *statisticsTimer = nullptr;    // Timer1, the live statistics graph
    QLineEdit *tkHost = nullptr;          // edHost
    QLineEdit *tkUser = nullptr;          // edUser
    QCheckBox *tkUnix = nullptr;          // cbUnix
    QLineEdit *tkOracleSid = nullptr;     // edOracleSid: the instance on the TkProf host
    std::function<void(quint32)> applyColor; // the SQL editor's background, a $BBGGRR number
    std::function<quint32()> editorColor;    // the same, for writing
    // Takes the command line; runs after the logon values are read (so it replaces them)
    // and before the options. An exception from it ends the reading there.
    std::function<void()> takeCommandLine;
};

// The groups of values start-up has read. Close writes only these: a start cut short
// (a command-line file that cannot be read, a stored value of the wrong type) must not
// put the defaults in place of the values it never read.
struct QuerySettingsRead {
    bool logon = false;   // "SQLExeFile", "Username", "Database"
    bool options = false; // the option flags and the statistics mode
    bool color = false;   // "Color"
    bool tkProf = false;  // "tkHost", "tkUser", "tkUnix", "tkOracleSid"
    bool window = false;  // "SQLState" and the window rectangle
};

// Opens the key and reads every value in the window's order, applying each as it is read
// and marking each group in `read` once it is read whole (a stored value of the wrong
// type raises vandrel::Error, and the values before it stay applied). Returns false,
// changing nothing and not taking the command line, when the key does not open.
bool readQuerySettings(const QuerySettingsTargets &targets, QuerySettingsRead &read);

// Writes at close the values of the groups start-up read: the window rectangle only
// while the window is in the normal state. Returns false, writing nothing, when the key
// does not open.
bool writeQuerySettings(const QuerySettingsTargets &targets, const QuerySettingsRead &read);

} // namespace query
