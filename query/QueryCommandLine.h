#pragma once
#include <QString>
#include <QStringList>

// The receiving side of the suite's command line: "user password database [sqlfile]".
//
// Arguments are separated by blanks (a run of blanks counts as one); a double-quoted part
// may contain blanks and its quotes are removed, so "" is an empty argument. With at
// least three arguments and a non-empty first one they are the logon; a non-empty fourth
// names a SQL file to load. With fewer, the command line is ignored.
//
// A password on a command line can be read by other users of the machine, so the
// programs that start the query editor leave the password argument empty and put the
// password into the environment variable VANDREL_PASSWORD of the started program. The
// editor reads it there and removes it from its environment, so that nothing it starts
// later inherits it.
namespace query {

inline constexpr char PasswordVariable[] = "VANDREL_PASSWORD";

struct QueryCommandLine {
    bool hasLogon = false; // the first three arguments are the logon
    QString username;
    QString password;
    QString database;
    QString sqlFile;       // empty: no file to load

    // Reads arguments that are already separated and unquoted.
    static QueryCommandLine fromArguments(const QStringList &arguments);
    // Reads the program's arguments (without its own name) as the system separated them;
    // an argument still wrapped in double quotes (a sender that quoted a file name with
    // blanks inside an argument list) loses them.
    static QueryCommandLine fromProgramArguments(const QStringList &arguments);
    // The same for a command line given as one text.
    static QueryCommandLine fromText(const QString &commandLine);
};

// Splits a command line text by the rules above.
QStringList splitCommandLine(const QString &commandLine);
// Removes a pair of double quotes around a whole argument that arrived separated.
QString unquoteArgument(const QString &argument);

// Takes the password from VANDREL_PASSWORD when the command line gave the logon with an
// empty password. The variable is removed from the environment in every case, so that no
// program started later inherits it.
void takePasswordFromEnvironment(QueryCommandLine &commandLine);

// Overwrites the process's own copy of an argument (what other users see in the process
// list) once it has been read; used for a password given on the command line.
void scrubArgument(char *argument);

} // namespace query
