/*
 * Builds the program shell from the workbench profile, creates the main form and runs it until the
 * program exits.
 */
#include "MainForm.h"

#include "shell/ProgramProfiles.h"
#include "shell/ProgramShell.h"

int main(int argc, char *argv[])
{
    vandrel::ProgramShell shell(vandrel::workbenchProfile(), argc, argv);
    hub::TfrmMainForm mainForm; // frmMainForm for the whole run
    return shell.run(mainForm);
}
