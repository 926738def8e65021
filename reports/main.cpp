#include "ReportListForm.h"

#include "shell/ProgramProfiles.h"
#include "shell/ProgramShell.h"

int main(int argc, char *argv[])
{
    // The report runner sets no title of its own: the program name stands for it.
    vandrel::ProgramShell shell(vandrel::reportRunnerProfile(), argc, argv);
    reports::TForm1 form1;
    if (!form1.FormCreate(reports::logonOf(shell.takeCommandLine())))
        return 1; // the logon was refused: its error has been shown
    return shell.run(form1);
}
