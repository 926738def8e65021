/*
 * Builds the program's logon dialog from the profile and runs it through the first prompt
 * available: the controller's own, then the shared default, then the dialog's own execute. It
 * reports success only while the session is connected.
 */
#include "LogonController.h"

#include "db/Session.h"
#include "dbwidgets/LogonDialog.h"

namespace vandrel {

namespace {
LogonController::LogonPrompt &defaultPrompt()
{
    // Shared by every controller in the program; it stays empty until setDefaultLogonPrompt fills
    // it.
    static LogonController::LogonPrompt prompt;
    return prompt;
}
} // namespace

LogonController::LogonController(const ProgramProfile &profile, vdb::Session *session, QObject *owner, QWidget *window)
    : QObject(owner), m_profile(profile), m_session(session), m_logon(new LogonDialog(session, window))
{
    m_logon->setObjectName(QStringLiteral("MainLogon"));
    m_logon->setRetries(profile.logonRetries);
    m_logon->setAutomatic(profile.automaticLogon);
}

// The QPointer is null when the window that owns the dialog has already destroyed it, and deleting
// null does nothing.
LogonController::~LogonController() { delete m_logon; }

void LogonController::setLogonPrompt(LogonPrompt prompt) { m_prompt = std::move(prompt); }

void LogonController::setDefaultLogonPrompt(LogonPrompt prompt) { defaultPrompt() = std::move(prompt); }

bool LogonController::logOn()
{
    bool succeeded = false;
    if (m_prompt)
        succeeded = m_prompt(*m_logon);
    else if (defaultPrompt())
        succeeded = defaultPrompt()(*m_logon);
    else
        succeeded = m_logon->execute();
    // A session that stayed connected through a refused or cancelled logon is no new logon.
    return succeeded && m_session->isConnected();
}

QString LogonController::caption() const
{
    return m_session->isConnected() ? connectedCaption(m_session->logon()) : notConnectedCaption();
}

} // namespace vandrel

#include "moc_LogonController.cpp"
