#pragma once
#include <QString>
#include <QStringList>

// The everyday tools of the Miscellaneous page (and the task list of the tool bar and
// the View menu). Each is a value of the workbench's settings key: one command, split
// into words as a command line is (quotes group, no shell ever reads it), with a default
// that suits the desktop. A tool whose program is missing has no command to run; its
// button is hidden and the tool tip says why.
namespace hub {

enum class FixedTool { Regedit, Winipcfg, TaskManager, Explorer, DosWindow, Netscape, InternetExplorer, Winzip, Calculator };

struct FixedToolCommand {
    QString program;     // empty: none to run
    QStringList arguments;
    QString reason;      // why there is none
    bool available() const { return !program.isEmpty(); }
};

// The settings value that names the tool's command ("CalculatorCommand", ...).
QString fixedToolValue(FixedTool tool);
// The command used when the value is missing.
QString defaultFixedToolCommand(FixedTool tool);
// The command of a value's text: its first word is the program, looked up on the PATH.
FixedToolCommand fixedToolCommand(FixedTool tool, const QString &commandText);
// Every tool's command from the key (the defaults when the key does not open).
QList<FixedToolCommand> readFixedToolCommands(const QString &settingsKey);

inline const QList<FixedTool> AllFixedTools = {
    FixedTool::Regedit,  FixedTool::Winipcfg,         FixedTool::TaskManager, FixedTool::Explorer,  FixedTool::DosWindow,
    FixedTool::Netscape, FixedTool::InternetExplorer, FixedTool::Winzip,      FixedTool::Calculator,
};

} // namespace hub
