#include "ProgramCommandLine.h"

#include <QtGlobal>
#include <cstdlib>
#include <cstring>

namespace vandrel {

QStringList splitCommandLine(const QString &commandLine)
{
    QStringList arguments;
    QString current;
    bool inArgument = false; // a quoted "" counts as an argument although it adds no character
    bool quoted = false;
    for (const QChar c : commandLine) {
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            inArgument = true;
        } else if (!quoted && (c == QLatin1Char(' ') || c == QLatin1Char('\t'))) {
            if (inArgument)
                arguments.append(current);
            current.clear();
            inArgument = false;
        } else {
            current.append(c);
            inArgument = true;
        }
    }
    if (inArgument)
        arguments.append(current); // a quote left open runs to the end of the text
    return arguments;
}

QString unquoteArgument(const QString &argument)
{
    // Only a pair around the whole argument: a quote inside (a password may hold one) stays.
    const QChar quote = QLatin1Char('"');
    if (argument.size() >= 2 && argument.startsWith(quote) && argument.endsWith(quote))
        return argument.mid(1, argument.size() - 2);
    return argument;
}

ProgramCommandLine ProgramCommandLine::fromArguments(const QStringList &arguments)
{
    ProgramCommandLine commandLine;
    const QStringList &plain = arguments;
    if (plain.size() < 3 || plain.at(0).isEmpty())
        return commandLine;
    commandLine.hasLogon = true;
    commandLine.username = plain.at(0);
    commandLine.password = plain.at(1);
    commandLine.database = plain.at(2);
    if (plain.size() > 3)
        commandLine.sqlFile = plain.at(3);
    return commandLine;
}

ProgramCommandLine ProgramCommandLine::fromProgramArguments(const QStringList &arguments)
{
    QStringList plain;
    for (const QString &argument : arguments)
        plain.append(unquoteArgument(argument));
    return fromArguments(plain);
}

ProgramCommandLine ProgramCommandLine::fromText(const QString &commandLine)
{
    return fromArguments(splitCommandLine(commandLine));
}

QString takePasswordVariable()
{
    const QString value = qEnvironmentVariable(PasswordVariable);
    // The text is wiped where it lies before the variable goes, so the process's initial
    // environment (which the system keeps readable to the same user) no longer holds it.
    if (char *text = std::getenv(PasswordVariable))
        std::memset(text, 0, std::strlen(text));
    qunsetenv(PasswordVariable);
    return value;
}

void useEnvironmentPassword(ProgramCommandLine &commandLine, const QString &environmentPassword)
{
    if (commandLine.hasLogon && commandLine.password.isEmpty())
        commandLine.password = environmentPassword;
}

void takePasswordFromEnvironment(ProgramCommandLine &commandLine)
{
    useEnvironmentPassword(commandLine, takePasswordVariable());
}

void scrubArgument(char *argument)
{
    if (argument)
        std::memset(argument, 0, std::strlen(argument));
}

} // namespace vandrel
