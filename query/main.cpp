#include "DataModule.h"
#include "QueryCommandLine.h"
#include "SQLForm.h"

#include "apperror/GuardedApplication.h"

int main(int argc, char *argv[])
{
    // Every exception that leaves an event handler reaches the window's HandleExcepts.
    vandrel::GuardedApplication app(argc, argv);
    // The application name is the title of message boxes and the task bar. It is not set
    // as the display name, which Qt would append to every window caption.
    QApplication::setApplicationName(QStringLiteral("Query Vandrel"));

    // Qt has taken its own options out of argv; what is left is the suite's command line.
    query::QueryCommandLine commandLine = query::QueryCommandLine::fromProgramArguments(app.arguments().mid(1));
    const bool passwordArgument = commandLine.hasLogon && !commandLine.password.isEmpty();
    query::takePasswordFromEnvironment(commandLine);
    if (passwordArgument && argc > 2)
        query::scrubArgument(argv[2]); // no longer shown in the process list

    query::TdmMain dataModule; // dmMain for the whole run
    query::TSQLForm sqlForm(dataModule, commandLine); // SQLForm, the main window
    commandLine.password.clear();
    sqlForm.show();
    return app.exec();
}
