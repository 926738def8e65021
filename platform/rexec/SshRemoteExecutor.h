#pragma once
#include "RemoteExecutor.h"

#include <memory>
#include <vector>

namespace vandrel::rexec {

// The executor over libssh: an SSH exec channel per request, run by a worker thread so
// the window never waits on the network. The worker hands its events to the executor's
// thread; events of a superseded request are dropped there.
//
// - The host key must be in known_hosts: an unknown or changed key refuses the request
//   with a message that names the host, the key's fingerprint and how to accept it
//   with ssh.
// - The login: the SSH agent and the user's keys first, then the password when one was
//   given.
// - Output is cut into lines per stream (LineSplitter).
// - The destructor stops the workers and waits for them (a connect gives up after
//   ConnectTimeoutSeconds).
class SshRemoteExecutor : public RemoteExecutor {
    Q_OBJECT
public:
    explicit SshRemoteExecutor(QObject *parent = nullptr);
    ~SshRemoteExecutor() override;

    void start(const RemoteRequest &request) override;
    void cancel() override;
    bool isBusy() const override { return m_busy; }
    // The folder of known_hosts and keys for requests that name none (a test's own).
    void setSshDirectory(const QString &directory) { m_sshDirectory = directory; }
    QString lastError() const override { return m_lastError; }

    static constexpr long ConnectTimeoutSeconds = 15;

    // Status codes of the Connected and Error events.
    enum Code : int {
        ConnectFailed = 1,
        HostKeyUnknown = 2,
        HostKeyChanged = 3,
        LoginRefused = 4,
        TransferFailed = 5,
    };

    struct Worker; // the state one worker shares with the executor

private:
    // Runs in the executor's thread.
    void deliver(quint64 request, const std::function<void()> &event);
    void reapFinishedWorkers();

    std::vector<std::shared_ptr<Worker>> m_workers;
    QString m_sshDirectory;
    quint64 m_current = 0;
    bool m_busy = false;
    QString m_lastError;
    friend struct Worker;
};

} // namespace vandrel::rexec
