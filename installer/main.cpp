#include "AdministratorForm.h"

#include "shell/ProgramProfiles.h"
#include "shell/ProgramShell.h"

int main(int argc, char *argv[])
{
    // No error handler of its own: failures show in the standard error box.
    vandrel::ProgramShell shell(vandrel::installerProfile(), argc, argv);
    installer::TfrmAdministrator frmAdministrator;
    // Without a logon the program ends before its window is shown.
    if (!frmAdministrator.started())
        return 1;
    return shell.run(frmAdministrator);
}
