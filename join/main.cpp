/*
 * Builds the program shell from the join builder's profile and the arguments, and returns the exit
 * code of running the join form in it.
 */
#include "JoinForm.h"

#include "shell/ProgramProfiles.h"
#include "shell/ProgramShell.h"

int main(int argc, char *argv[])
{
    vandrel::ProgramShell shell(vandrel::joinBuilderProfile(), argc, argv);
    join::TJoinForm joinForm;
    return shell.run(joinForm);
}
