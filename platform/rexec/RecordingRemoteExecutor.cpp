/*
 * A test executor whose start records each request. When a script is set, start plays the whole
 * answer synchronously: Connected(0), the stdout lines, the stderr lines, then Disconnected with
 * the exit status, all before start returns.
 */
#include "RecordingRemoteExecutor.h"

namespace vandrel::rexec {

void RecordingRemoteExecutor::start(const RemoteRequest &request)
{
    requests.append(request);
    m_busy = true;
    m_lastError.clear();
    // m_scripted is never reset, so after one setScript every later start answers with that same
    // script.
    if (!m_scripted)
        return;
    connectOk();
    sendStdout(m_script.stdoutLines);
    sendStderr(m_script.stderrLines);
    finish(m_script.exitStatus);
}

void RecordingRemoteExecutor::connectOk() { emit Connected(0, QStringLiteral("Connected")); }

void RecordingRemoteExecutor::refuse(int code, const QString &description)
{
    m_busy = false;
    m_lastError = description;
    emit Connected(code, description);
}

void RecordingRemoteExecutor::sendStdout(const QStringList &lines)
{
    for (const QString &line : lines)
        emit Stdout(line);
}

void RecordingRemoteExecutor::sendStderr(const QStringList &lines)
{
    for (const QString &line : lines)
        emit Stderr(line);
}

// Only refuse and finish clear the busy flag; fail records the error and leaves the request busy
// until finish is played.
void RecordingRemoteExecutor::fail(int code, const QString &description)
{
    m_lastError = description;
    emit Error(code, description);
}

void RecordingRemoteExecutor::finish(int exitStatus)
{
    m_busy = false;
    emit Disconnected(exitStatus, QStringLiteral("exit status %1").arg(exitStatus));
}

} // namespace vandrel::rexec

#include "moc_RecordingRemoteExecutor.cpp"
