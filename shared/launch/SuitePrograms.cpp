/*
 * Locates the suite's sibling executables, builds their launch with a logon, and starts them,
 * turning a failed start into a message.
 */
#include "SuitePrograms.h"

#include "core/Errors.h"
#include "db/Types.h"
#include "shell/ProgramCommandLine.h"
#include "widgets/Messages.h"

#include <QCoreApplication>
#include <QDir>

namespace vandrel {

QString programBesideUs(const QString &name)
{
#ifdef Q_OS_WIN
    const QString fileName = name + QStringLiteral(".exe");
#else
    const QString fileName = name;
#endif
    return QDir(QCoreApplication::applicationDirPath()).filePath(fileName);
}

ProgramStart suiteProgramStart(const QString &name, const vdb::LogonValues &logon, const QStringList &moreArguments)
{
    ProgramStart start;
    start.program = programBesideUs(name);
    // The empty second argument keeps the password's place while the password itself travels only
    // in the environment; for user hr and no database the list starts hr, "", "".
    start.arguments = QStringList{logon.username, QString(), logon.database} + moreArguments;
    if (!logon.password.isEmpty())
        start.environment.insert(QString::fromLatin1(PasswordVariable), logon.password);
    return start;
}

bool startProgramOrSay(QWidget *parent, const ProgramStart &start)
{
    try {
        processLauncher().start(start);
        return true;
    } catch (const Error &error) {
        showPlainMessage(parent, error.message());
        return false;
    }
}

} // namespace vandrel
