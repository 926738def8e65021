#include "DataModule.h"
#include "SQLForm.h"

#include "shell/ProgramProfiles.h"
#include "shell/ProgramShell.h"

int main(int argc, char *argv[])
{
    vandrel::ProgramShell shell(vandrel::queryEditorProfile(), argc, argv);
    query::TdmMain dataModule;                                  // dmMain for the whole run
    query::TSQLForm sqlForm(dataModule, shell.takeCommandLine()); // SQLForm, the main window
    return shell.run(sqlForm);
}
