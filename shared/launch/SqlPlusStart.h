#pragma once
#include "process/ProcessLauncher.h"

#include <QString>

class QWidget;

namespace vdb {
struct LogonValues;
}

// SQL*Plus with a logon, in a terminal: the terminal (the settings value "Terminal", a
// command split into words, never given to a shell) runs the relay program built beside
// the suite's programs, which starts SQL*Plus with /nolog, writes the CONNECT line and
// the script line to its input and then passes on what the user types. The password
// reaches the relay in its VANDREL_PASSWORD only, never in an argument.
//
// The relay's arguments: the SQL*Plus program, user name, database and, when chosen, the
// script file.
namespace vandrel {

inline const QString TerminalValue = QStringLiteral("Terminal");
inline const QString SqlPlusRelayProgram = QStringLiteral("SqlPlusRelay");

// "x-terminal-emulator -e" (empty on Windows, where the relay opens its own console).
QString defaultTerminalCommand();
// The host's "Terminal" value (the default when it is missing or the key does not open).
QString readTerminalSetting(const QString &settingsKey);

// What the relay writes to SQL*Plus: CONNECT user/"password"@database, and @"file".
QString sqlPlusConnectLine(const vdb::LogonValues &logon);
QString sqlPlusScriptLine(const QString &file);
// Why a logon cannot be written into the CONNECT line (a password with a double quote or
// a line break, a user name or database with a line break); empty when it can.
QString sqlPlusLogonProblem(const vdb::LogonValues &logon);

// The start of the relay in the terminal. Raises vandrel::Error when the logon cannot be
// handed over (sqlPlusLogonProblem) or the terminal command is not closed properly.
ProgramStart sqlPlusStart(const QString &terminal, const QString &sqlPlus, const vdb::LogonValues &logon,
                          const QString &scriptFile);

// Starts it through the launcher in force; a refusal or a failed start is shown in a
// plain message. Returns whether it started.
bool startSqlPlusOrSay(QWidget *parent, const QString &terminal, const QString &sqlPlus,
                       const vdb::LogonValues &logon, const QString &scriptFile);

} // namespace vandrel
