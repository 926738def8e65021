#pragma once
#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace vdb {
class Session;
struct LogonValues;
}
namespace vandrel {
class LogonDialog;
}

namespace hub {

// The workbench's connection: its logon dialog over the window's session and the
// window captions that tell whether (and how) the window is connected.
class WorkbenchConnection : public QObject {
    Q_OBJECT
public:
    static constexpr int LogonRetries = 2;

    WorkbenchConnection(vdb::Session *session, QWidget *window);

    vandrel::LogonDialog *logonDialog() const { return m_logon; } // MainLogon

    // How the dialog is put to the user; by default it is shown modally. Tests fill its
    // fields and press its OK without showing it.
    using LogonPrompt = std::function<bool(vandrel::LogonDialog &dialog)>;
    void setLogonPrompt(LogonPrompt prompt);

    // Shows the logon dialog pre-filled with the session's user name and database (and a
    // password only when the session holds one from this run); the dialog connects the
    // session and allows two retries. Returns whether the session is connected afterwards.
    bool logOn();

    static QString connectedCaption(const vdb::LogonValues &logon);
    static QString notConnectedCaption();

private:
    vdb::Session *m_session;
    vandrel::LogonDialog *m_logon;
    LogonPrompt m_prompt;
};

} // namespace hub
