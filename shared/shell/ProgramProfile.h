#pragma once
#include <QString>

namespace vdb {
struct LogonValues;
}

// What sets one program's start-up apart from another's, as data: the shell
// (ProgramShell, LogonController, ErrorReporter) does the rest the same way for all.
// The six programs' profiles are in ProgramProfiles.h.
namespace vandrel {

enum class CommandLineUse {
    None,         // the program takes no arguments
    Logon,        // user password database
    LogonAndFile, // user password database [file]
};

struct ProgramProfile {
    // The application name: the title of message boxes and the task bar (empty: the
    // program's own file name stands for it).
    QString title;
    // The settings sub-key the program reads at start, and the one it writes at close
    // (the join builder starts from the reporting browser's last logon).
    QString settingsKey;
    QString writtenSettingsKey;

    CommandLineUse commandLine = CommandLineUse::None;

    // Captions: "%1" is the logon database, "%2" the user name. Empty: the program
    // writes none (the caption stays as it was).
    QString connectedCaption;
    QString notConnectedCaption;

    // The logon dialog: its retries after a failed try, whether it logs on without being
    // shown when the session already has a user name and a password, and whether the
    // program shows it at start whatever its command line says.
    int logonRetries = 2;
    bool automaticLogon = false;
    bool logonAtStart = false;

    // The program's own error handler (HandleExcepts) and whether it plays the error
    // sounds; a program without one leaves failures to the standard error box.
    bool errorHandler = false;
    bool errorSounds = false;

    QString connectedCaptionFor(const vdb::LogonValues &logon) const;
};

} // namespace vandrel
