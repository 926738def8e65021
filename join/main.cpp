#include "JoinForm.h"

#include "shell/ProgramProfiles.h"
#include "shell/ProgramShell.h"

int main(int argc, char *argv[])
{
    // The join builder installs no error handler: a failure that leaves a handler shows
    // in the standard error box and the action stops there.
    vandrel::ProgramShell shell(vandrel::joinBuilderProfile(), argc, argv);
    join::TJoinForm JoinForm(shell.takeCommandLine());
    return shell.run(JoinForm);
}
