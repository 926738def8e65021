#include "AdministratorForm.h"

#include "shell/ProgramProfiles.h"
#include "shell/ProgramShell.h"

int main(int argc, char *argv[])
{
    vandrel::ProgramShell shell(vandrel::installerProfile(), argc, argv);
    installer::TfrmAdministrator frmAdministrator;
    return shell.run(frmAdministrator);
}
