/*
 * Keeps the window's logon dialog and builds the captions that report the connection; logOn shows
 * the dialog through a replaceable prompt and returns the session's state afterwards, not the
 * prompt's result.
 */
#include "WorkbenchConnection.h"

#include "db/Session.h"
#include "dbwidgets/LogonDialog.h"

namespace hub {

WorkbenchConnection::WorkbenchConnection(vdb::Session *session, QWidget *window)
    : QObject(window), m_session(session), m_logon(new vandrel::LogonDialog(session, window))
{
    m_logon->setObjectName(QStringLiteral("MainLogon"));
    m_logon->setRetries(LogonRetries);
    m_prompt = [](vandrel::LogonDialog &dialog) { return dialog.execute(); };
}

void WorkbenchConnection::setLogonPrompt(LogonPrompt prompt)
{
    // An empty prompt is ignored, so m_prompt always holds a callable.
    if (prompt)
        m_prompt = std::move(prompt);
}

bool WorkbenchConnection::logOn()
{
    m_prompt(*m_logon);
    return m_session->isConnected();
}

QString WorkbenchConnection::connectedCaption(const vdb::LogonValues &logon)
{
    return QStringLiteral("SQL Vandrel - Connected to ") + logon.database + QStringLiteral(" as ") + logon.username
           + QStringLiteral(".");
}

QString WorkbenchConnection::notConnectedCaption() { return QStringLiteral("SQL Vandrel - Not Connected"); }

} // namespace hub
