#pragma once
#include <QObject>
#include <QString>
#include <functional>

namespace vandrel::rexec {

// What one remote command needs. The password is used for the logon only: never stored,
// never logged, never part of a message.
struct RemoteRequest {
    QString host;     // name or address; "host:port" picks another port than 22
    QString user;
    QString password; // tried after the SSH agent and the user's keys, when not empty
    QString command;  // one line of shell text, run by the login's shell
    // The folder of known_hosts and the user's keys; empty: the user's ~/.ssh (and the
    // user's SSH configuration is read).
    QString sshDirectory;
};

// Runs one command on a remote host and reports it through events, all delivered in the
// thread that owns the executor (the window's). A start is one request: starting again
// supersedes the request before, whose events are dropped from then on.
//
// Events of a request, in order:
// - Connected(0, ...) once the host is reached, its key accepted and the login taken;
//   Connected(code, description) with a non-zero code when that failed (unreachable
//   host, unknown or changed host key, refused login), which ends the request;
// - Stdout(line) and Stderr(line), each a whole line (CR dropped; a last line without
//   LF at the end);
// - Error(code, description) when the transfer breaks off;
// - Disconnected(status, description) at the end: status is the command's exit status
//   ("exit status 0" for success), or -1 when the transfer broke off.
class RemoteExecutor : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~RemoteExecutor() override = default;

    virtual void start(const RemoteRequest &request) = 0;
    // Ends the request under way: nothing of it is reported from then on, and the remote
    // command is left to end on its own.
    virtual void cancel() = 0;
    // Whether a request is under way (started and not yet ended).
    virtual bool isBusy() const = 0;
    // The description of the last error of the last request; empty when there was none.
    virtual QString lastError() const = 0;

signals:
    void Connected(int statusCode, const QString &description);
    void Disconnected(int statusCode, const QString &description);
    void Error(int errorCode, const QString &description);
    void Stdout(const QString &line);
    void Stderr(const QString &line);
};

// Makes the executor a window uses: the SSH executor, unless a test installed another.
using RemoteExecutorFactory = std::function<RemoteExecutor *(QObject *parent)>;
RemoteExecutor *createRemoteExecutor(QObject *parent);
// Installs a factory (an empty one restores the SSH executor).
void setRemoteExecutorFactory(RemoteExecutorFactory factory);

} // namespace vandrel::rexec
