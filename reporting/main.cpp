#include "ReportingVandrel.h"

#include "shell/ProgramProfiles.h"
#include "shell/ProgramShell.h"

// Runs the reporting browser's shell around its main window and returns the shell's exit code.
int main(int argc, char *argv[])
{
    vandrel::ProgramShell shell(vandrel::reportingBrowserProfile(), argc, argv);
    reporting::TReportingVandrel reportingVandrel;
    return shell.run(reportingVandrel);
}
