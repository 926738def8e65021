#pragma once
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

class QObject;
class QProcess;
class QUrl;

// Every start of another program, and every document or address handed to the desktop,
// goes through this interface, so that tests can record them instead.
//
// A program is started from its name or path and an argument vector, handed over as it
// is: no command interpreter ever sees it, so no argument can change what runs. Secrets
// (a password) travel in the extra environment only, never in the arguments, which
// other users of the machine can read in the process list.
//
// A start that fails raises vandrel::Error naming the program and the reason; nothing
// fails silently.
namespace vandrel {

struct ProgramStart {
    QString program;                    // a path, or a name looked up on the PATH
    QStringList arguments;              // one entry per argument, blanks and quotes included
    QMap<QString, QString> environment; // added to (or replacing) what the program inherits
    // Text written to its standard input (UTF-8), then closed. A detached program reads it
    // from a pipe (never from a file, since it may hold a logon); the start returns once
    // the program has taken what does not fit into the pipe.
    std::optional<QString> standardInput;
    QString workingFolder;              // empty: ours
    QString outputFile;                 // empty: its output goes where ours goes; else written there
    bool detached = true;               // true: it outlives us; false: owned (see start())
    bool interactive = false;           // owned only: its output goes straight to ours and its
                                        // standard input stays open for the caller to write
};

class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;

    // Starts the program. A detached program outlives the caller; the result is null. An
    // owned program runs as a QProcess child of owner (required), returned so that the
    // caller can follow it (finished, its exit code); it ends when the owner goes.
    virtual QProcess *start(const ProgramStart &program, QObject *owner = nullptr) = 0;

    // Hands a file to the desktop's application for its type, and an address (a web
    // page, a mail address) to the desktop's browser or mail program. Only http, https
    // and mailto addresses are opened: an address from a text (a summary's link) must not
    // reach the files of the machine or a program's own scheme, so any other raises
    // vandrel::Error with refusedAddressText().
    virtual void openDocument(const QString &path) = 0;
    virtual void openAddress(const QUrl &address) = 0;
};

// The launcher in force: the system's unless a test installed another.
ProcessLauncher &processLauncher();
// Installs a launcher (not owned); nullptr restores the system's.
void setProcessLauncher(ProcessLauncher *launcher);

// The failure texts, the same for every launcher.
QString startFailureText(const QString &program, const QString &reason);
QString openFailureText(const QString &what);
QString refusedAddressText(const QUrl &address);

// Raises vandrel::Error with refusedAddressText() unless the address is http, https or mailto.
void checkAddressScheme(const QUrl &address);

} // namespace vandrel
