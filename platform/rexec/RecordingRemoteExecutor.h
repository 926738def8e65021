#pragma once
#include "RemoteExecutor.h"

#include <QList>

namespace vandrel::rexec {

// An executor for tests: it records each request and runs nothing; the test plays the
// host's part by calling the emit helpers (or sets a scripted answer for the next start).
class RecordingRemoteExecutor : public RemoteExecutor {
    Q_OBJECT
public:
    using RemoteExecutor::RemoteExecutor;

    void start(const RemoteRequest &request) override;
    // Recorded; the host's answers the test plays afterwards still arrive, as a late
    // answer to a request the window has given up on.
    void cancel() override
    {
        ++cancelled;
        m_busy = false;
    }
    int cancelled = 0;
    bool isBusy() const override { return m_busy; }
    QString lastError() const override { return m_lastError; }

    QList<RemoteRequest> requests;

    // Answers of the host: each ends or advances the current request.
    void connectOk();
    void refuse(int code, const QString &description);
    void sendStdout(const QStringList &lines);
    void sendStderr(const QStringList &lines);
    void fail(int code, const QString &description);
    void finish(int exitStatus);

    // When set, start() answers at once: connected, these output lines, exit status.
    struct Script {
        QStringList stdoutLines;
        QStringList stderrLines;
        int exitStatus = 0;
    };
    void setScript(const Script &script) { m_script = script; m_scripted = true; }

private:
    bool m_busy = false;
    bool m_scripted = false;
    Script m_script;
    QString m_lastError;
};

} // namespace vandrel::rexec
