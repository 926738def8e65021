/*
 * Turns each fixed tool's settings value into a runnable program and its arguments. fixedToolValue
 * names the value, and defaultFixedToolCommand gives a fallback built from programs found on the
 * PATH. fixedToolCommand splits the text and checks that its first word exists; otherwise it
 * leaves the program empty and gives a reason. readFixedToolCommands runs this over AllFixedTools,
 * reading values only when the settings key opens.
 */
#include "FixedTools.h"

#include "launch/SqlPlusStart.h"
#include "settings/OpenKeyGuard.h"
#include "settings/SettingsRoutines.h"
#include "settings/SettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace hub {

namespace {

// The first of the programs found on the PATH, or empty.
QString firstOnPath(const QStringList &programs)
{
    // The list is in order of preference, and the name comes back as given, not as the full path
    // that was found.
    for (const QString &program : programs)
        if (!QStandardPaths::findExecutable(program).isEmpty())
            return program;
    return {};
}

// Keeps a path with spaces as one word when splitCommand later reads it: a home of /home/a b stays
// one argument to xdg-open.
QString quoted(const QString &path) { return QLatin1Char('"') + path + QLatin1Char('"'); }

// The terminal without its "run this" word: the terminal's own window.
QString terminalOnly()
{
    QStringList words = QProcess::splitCommand(vandrel::defaultTerminalCommand());
    // Only an exact last word "-e" is dropped, so "xterm -e" becomes "xterm", and a terminal
    // command without it is kept whole.
    if (!words.isEmpty() && words.last() == QLatin1String("-e"))
        words.removeLast();
    return words.join(QLatin1Char(' '));
}

struct ToolInfo {
    FixedTool tool;
    const char *value;
};
// Looked up linearly; a tool missing from this table gets an empty value name.
const ToolInfo Tools[] = {
    {FixedTool::Regedit, "RegeditCommand"},
    {FixedTool::Winipcfg, "WinipcfgCommand"},
    {FixedTool::TaskManager, "TaskManagerCommand"},
    {FixedTool::Explorer, "ExplorerCommand"},
    {FixedTool::DosWindow, "DosWindowCommand"},
    {FixedTool::Netscape, "NetscapeCommand"},
    {FixedTool::InternetExplorer, "InternetExplorerCommand"},
    {FixedTool::Winzip, "WinzipCommand"},
    {FixedTool::Calculator, "CalculatorCommand"},
};

} // namespace

QString fixedToolValue(FixedTool tool)
{
    for (const ToolInfo &info : Tools)
        if (info.tool == tool)
            return QString::fromLatin1(info.value);
    return {};
}

QString defaultFixedToolCommand(FixedTool tool)
{
    switch (tool) {
    case FixedTool::Regedit: {
        // The suite's settings in a text editor.
        const QString editor = firstOnPath({"gedit", "kate", "mousepad", "pluma", "xed", "featherpad", "leafpad"});
        return editor.isEmpty() ? QString() : editor + QLatin1Char(' ') + quoted(vandrel::settingsFilePath());
    }
    // The empty text makes fixedToolCommand report that no program is set.
    case FixedTool::Winipcfg: return {}; // no network-settings tool of its kind here
    case FixedTool::TaskManager: return vandrel::defaultTerminalCommand() + QStringLiteral(" top");
    case FixedTool::Explorer: return QStringLiteral("xdg-open ") + quoted(QDir::homePath());
    case FixedTool::DosWindow: return terminalOnly();
    case FixedTool::Netscape:
    case FixedTool::InternetExplorer: return QStringLiteral("x-www-browser");
    case FixedTool::Winzip: return firstOnPath({"file-roller", "ark", "engrampa", "xarchiver"});
    case FixedTool::Calculator: return firstOnPath({"gnome-calculator", "kcalc", "galculator", "mate-calc", "xcalc"});
    }
    // Reached only for a value outside the enum.
    return {};
}

FixedToolCommand fixedToolCommand(FixedTool tool, const QString &commandText)
{
    FixedToolCommand command;
    // Quotes group words; empty or blank text gives no words.
    QStringList words = QProcess::splitCommand(commandText);
    if (words.isEmpty()) {
        command.reason = QStringLiteral("No program is set for it (the value \"%1\").").arg(fixedToolValue(tool));
        return command;
    }
    const QString program = words.takeFirst();
    // An absolute path must be executable itself; a bare name must be found on the PATH.
    const bool found = QFileInfo(program).isAbsolute() ? QFileInfo(program).isExecutable()
                                                       : !QStandardPaths::findExecutable(program).isEmpty();
    if (!found) {
        command.reason = QStringLiteral("The program \"%1\" was not found (the value \"%2\").").arg(program, fixedToolValue(tool));
        return command;
    }
    command.program = program;
    command.arguments = words;
    return command;
}

QList<FixedToolCommand> readFixedToolCommands(const QString &settingsKey)
{
    QList<FixedToolCommand> commands;
    OpenKeyGuard key(settingsKey);
    for (FixedTool tool : AllFixedTools) {
        QString text = defaultFixedToolCommand(tool);
        // When the key does not open, every tool keeps its default.
        if (key.isOpen())
            ReadSetting(fixedToolValue(tool), text, text);
        // Every tool gets an entry, in AllFixedTools order, even when it has no program.
        commands << fixedToolCommand(tool, text);
    }
    return commands;
}

} // namespace hub
