#pragma once
#include <QString>
#include <QStringList>

// The receiving side of the suite's command line: "user password database [file]".
//
// Arguments are separated by blanks (a run of blanks counts as one); a double-quoted part
// may contain blanks and its quotes are removed, so "" is an empty argument. With at
// least three arguments and a non-empty first one they are the logon; a non-empty fourth
// names a file to load (the query editor's SQL file; the other programs ignore it). With
// fewer, the command line is ignored.
//
// A password on a command line can be read by other users of the machine, so the
// programs that start another one leave the password argument empty and put the password
// into the environment variable VANDREL_PASSWORD of the started program. The started
// program takes it out of its environment before anything else runs (ProgramShell), so
// that nothing it starts later inherits it.
namespace vandrel {

inline constexpr char PasswordVariable[] = "VANDREL_PASSWORD";

struct ProgramCommandLine {
    bool hasLogon = false; // the first three arguments are the logon
    QString username;
    QString password;
    QString database;
    QString sqlFile;       // empty: no file to load

    // Reads arguments that are already separated and unquoted.
    static ProgramCommandLine fromArguments(const QStringList &arguments);
    // Reads the program's arguments (without its own name) as the system separated them;
    // an argument still wrapped in double quotes (a sender that quoted a file name with
    // blanks inside an argument list) loses them.
    static ProgramCommandLine fromProgramArguments(const QStringList &arguments);
    // The same for a command line given as one text.
    static ProgramCommandLine fromText(const QString &commandLine);
};

// Splits a command line text by the rules above.
QStringList splitCommandLine(const QString &commandLine);
// Removes a pair of double quotes around a whole argument that arrived separated.
QString unquoteArgument(const QString &argument);

// Takes VANDREL_PASSWORD out of the environment and returns its value (empty when it is
// not set): the text is wiped where it lies and the variable removed. The environment is
// shared by every thread of the process, so this runs before the application object
// exists (it may start threads of its own).
QString takePasswordVariable();
// Gives a command line that has the logon with an empty password the password taken from
// the environment.
void useEnvironmentPassword(ProgramCommandLine &commandLine, const QString &environmentPassword);
// Both in one, for a command line read before any thread exists.
void takePasswordFromEnvironment(ProgramCommandLine &commandLine);

// Overwrites the process's own copy of an argument (what other users see in the process
// list) once it has been read; used for a password given on the command line.
void scrubArgument(char *argument);

} // namespace vandrel
