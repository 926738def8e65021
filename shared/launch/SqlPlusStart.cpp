/*
 * Builds and launches the terminal command that runs the SQL*Plus relay with a logon.
 * sqlPlusLogonProblem checks the logon values first, and the relay calls it again before writing
 * the lines built by sqlPlusConnectLine and sqlPlusScriptLine. sqlPlusStart assembles the
 * command's words and puts the password in the environment. startSqlPlusOrSay turns any Error from
 * either step into a message.
 */
#include "SqlPlusStart.h"

#include "SuitePrograms.h"
#include "core/Errors.h"
#include "db/Types.h"
#include "settings/OpenKeyGuard.h"
#include "settings/SettingsRoutines.h"
#include "shell/ProgramCommandLine.h"
#include "widgets/Messages.h"

#include <QProcess>

namespace vandrel {

namespace {
bool holdsLineBreak(const QString &text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}
} // namespace

QString defaultTerminalCommand()
{
#ifdef Q_OS_WIN
    return {};
#else
    return QStringLiteral("x-terminal-emulator -e");
#endif
}

// The default is set first so that it stands when the key does not open; inside the key,
// ReadSetting gets the same default for a missing value.
QString readTerminalSetting(const QString &settingsKey)
{
    QString terminal = defaultTerminalCommand();
    OpenKeyGuard key(settingsKey);
    if (key.isOpen())
        ReadSetting(TerminalValue, defaultTerminalCommand(), terminal);
    return terminal;
}

QString sqlPlusConnectLine(const vdb::LogonValues &logon)
{
    // A logon without a database connects to SQL*Plus's default one: no "@" then.
    const QString line = QStringLiteral("CONNECT %1/\"%2\"").arg(logon.username, logon.password);
    // With user hr, password pw and database db the line is CONNECT hr/"pw"@db; with no database
    // it ends after the closing quote.
    return logon.database.isEmpty() ? line : line + QLatin1Char('@') + logon.database;
}

QString sqlPlusScriptLine(const QString &file) { return QStringLiteral("@\"%1\"").arg(file); }

QString sqlPlusLogonProblem(const vdb::LogonValues &logon)
{
    // The password sits between double quotes on a single input line, so a quote would end it
    // early and a line break would split the command; user name and database are not quoted, so
    // only line breaks matter for them.
    if (logon.password.contains(QLatin1Char('"')) || holdsLineBreak(logon.password))
        return QStringLiteral("The password holds a double quote or a line break, which SQL*Plus cannot take "
                              "in its CONNECT command. Log on in SQL*Plus yourself.");
    if (holdsLineBreak(logon.username) || holdsLineBreak(logon.database))
        return QStringLiteral("The user name or the database holds a line break, which SQL*Plus cannot take "
                              "in its CONNECT command.");
    return {};
}

ProgramStart sqlPlusStart(const QString &terminal, const QString &sqlPlus, const vdb::LogonValues &logon,
                          const QString &scriptFile)
{
    const QString problem = sqlPlusLogonProblem(logon);
    if (!problem.isEmpty())
        throw Error(problem);
    if (holdsLineBreak(scriptFile))
        throw Error(QStringLiteral("The script file's name holds a line break."));

    // Example: the default terminal "x-terminal-emulator -e" splits into two words, so the
    // terminal becomes the program and "-e" its first argument; an empty terminal (Windows) leaves
    // the relay's own path as the program.
    QStringList words = QProcess::splitCommand(terminal);
    const QStringList relay = {programBesideUs(SqlPlusRelayProgram), sqlPlus, logon.username, logon.database};
    words += relay;
    if (!scriptFile.isEmpty())
        words << scriptFile;

    ProgramStart start;
    start.program = words.takeFirst();
    start.arguments = words;
    if (!logon.password.isEmpty())
        start.environment.insert(QString::fromLatin1(PasswordVariable), logon.password);
    return start;
}

bool startSqlPlusOrSay(QWidget *parent, const QString &terminal, const QString &sqlPlus,
                       const vdb::LogonValues &logon, const QString &scriptFile)
{
    try {
        processLauncher().start(sqlPlusStart(terminal, sqlPlus, logon, scriptFile));
        return true;
    } catch (const Error &error) {
        showPlainMessage(parent, error.message());
        return false;
    }
}

} // namespace vandrel
