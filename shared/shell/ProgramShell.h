#pragma once
#include "ProgramCommandLine.h"
#include "ProgramProfile.h"

#include <memory>

class QApplication;
class QWidget;

namespace vandrel {

// A program's start, the same for every program with its differences in its profile:
//
//   int main(int argc, char *argv[])
//   {
//       vandrel::ProgramShell shell(vandrel::queryEditorProfile(), argc, argv);
//       query::TdmMain dataModule;
//       query::TSQLForm sqlForm(dataModule, shell.takeCommandLine());
//       return shell.run(sqlForm);
//   }
//
// The constructor, in this order: takes the password variable out of the environment
// (before the application object exists, so no other thread can be reading the
// environment while it changes); creates the application object, under which every
// failure that leaves an event reaches the program's error handler or, for a program
// without one, the standard error box; sets the application name; reads the command line
// and scrubs a password given on it from the process list.
class ProgramShell {
public:
    ProgramShell(const ProgramProfile &profile, int &argc, char **argv);
    ~ProgramShell();
    ProgramShell(const ProgramShell &) = delete;
    ProgramShell &operator=(const ProgramShell &) = delete;

    const ProgramProfile &profile() const { return m_profile; }
    QApplication &application() const { return *m_application; }

    // The command line (empty for a program that takes none), the password taken from
    // the environment when the argument was empty. The shell keeps no copy of the
    // password once it has been handed over.
    ProgramCommandLine takeCommandLine();

    // Shows the main window and runs the message loop until the program ends.
    int run(QWidget &mainWindow);

private:
    const ProgramProfile &m_profile;
    QString m_environmentPassword; // taken before the application object exists
    std::unique_ptr<QApplication> m_application;
    ProgramCommandLine m_commandLine;
};

} // namespace vandrel
