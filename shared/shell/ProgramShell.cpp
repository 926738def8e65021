#include "ProgramShell.h"

#include "apperror/GuardedApplication.h"

#include <QWidget>

namespace vandrel {

ProgramShell::ProgramShell(const ProgramProfile &profile, int &argc, char **argv)
    : m_profile(profile), m_environmentPassword(takePasswordVariable()),
      m_application(std::make_unique<GuardedApplication>(argc, argv))
{
    // The application name is the title of message boxes and the task bar. It is not set
    // as the display name, which Qt would append to every window caption.
    if (!profile.title.isEmpty())
        QApplication::setApplicationName(profile.title);
    if (profile.commandLine == CommandLineUse::None) {
        m_environmentPassword.clear();
        return;
    }
    // Qt has taken its own options out of argv; what is left is the suite's command line.
    m_commandLine = ProgramCommandLine::fromProgramArguments(m_application->arguments().mid(1));
    if (profile.commandLine == CommandLineUse::Logon)
        m_commandLine.sqlFile.clear();
    const bool passwordArgument = m_commandLine.hasLogon && !m_commandLine.password.isEmpty();
    useEnvironmentPassword(m_commandLine, m_environmentPassword);
    m_environmentPassword.clear();
    if (passwordArgument && argc > 2)
        scrubArgument(argv[2]); // no longer shown in the process list
}

ProgramShell::~ProgramShell() = default;

ProgramCommandLine ProgramShell::takeCommandLine()
{
    ProgramCommandLine commandLine = m_commandLine;
    m_commandLine.password.clear();
    return commandLine;
}

int ProgramShell::run(QWidget &mainWindow)
{
    mainWindow.show();
    return m_application->exec();
}

} // namespace vandrel
