#pragma once
#include "ProgramProfile.h"
#include "dbwidgets/LogonDialog.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QWidget;

namespace vdb {
class Session;
struct LogonValues;
}

namespace vandrel {

// A program's connection: its logon dialog over the window's session (the retries and
// the automatic logon as the profile gives them) and the captions that tell whether, and
// how, the window is connected.
//
// A failed or cancelled logon while connected changes nothing: the session keeps its
// connection and its logon values until a new logon has succeeded (LogonDialog).
class LogonController : public QObject {
    Q_OBJECT
public:
    // The dialog belongs to the window (centred on it), or to the controller when there is
    // no window yet (a data module's logon).
    LogonController(const ProgramProfile &profile, vdb::Session *session, QObject *owner, QWidget *window = nullptr);
    ~LogonController() override;

    const ProgramProfile &profile() const { return m_profile; }
    vdb::Session *session() const { return m_session; }
    LogonDialog *logonDialog() const { return m_logon; } // MainLogon, Logon

    // How the dialog is put to the user; by default it is shown modally. Tests fill its
    // fields and press its OK without showing it. The prompt returns whether it logged on.
    using LogonPrompt = std::function<bool(LogonDialog &dialog)>;
    void setLogonPrompt(LogonPrompt prompt);
    // The prompt of every controller that has none of its own (tests of a window that
    // asks for the logon while it is being created); empty restores the dialog.
    static void setDefaultLogonPrompt(LogonPrompt prompt);

    // Shows the logon dialog pre-filled with the session's user name and database (and a
    // password only when the session holds one from this run); the dialog connects the
    // session. Returns whether a logon succeeded: false after a refused or cancelled one,
    // also when the session is still connected from before (and then unchanged).
    bool logOn();

    QString connectedCaption(const vdb::LogonValues &logon) const { return m_profile.connectedCaptionFor(logon); }
    QString notConnectedCaption() const { return m_profile.notConnectedCaption; }
    // The caption for the session as it is now.
    QString caption() const;

private:
    const ProgramProfile &m_profile;
    vdb::Session *m_session;
    QPointer<LogonDialog> m_logon;
    LogonPrompt m_prompt;
};

} // namespace vandrel
