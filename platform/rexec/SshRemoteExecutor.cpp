/*
 * Runs each request on its own std::thread, held by a Worker. The worker's run creates the libssh
 * session, logOn checks the host key and logs in, and transfer executes the command and cuts both
 * output streams into lines. Workers never touch the executor directly: post queues a lambda to
 * the executor's thread, where deliver runs it only if the worker's id still equals m_current.
 * Workers share atomic cancelled/done flags with the executor; start reaps finished workers and
 * supersedes running ones, and the destructor cancels and joins every worker.
 */
#include "SshRemoteExecutor.h"

#include "LineSplitter.h"

#include <QDir>
#include <QMetaObject>
#include <atomic>
#include <libssh/libssh.h>
#include <thread>

namespace vandrel::rexec {

namespace {

constexpr int DefaultPort = 22;
// Upper bound of one stdout wait in the transfer loop, which keeps a cancel from going unseen for
// longer than about this.
constexpr int ReadWaitMs = 50;
constexpr int ChunkBytes = 64 * 1024;

struct HostAndPort {
    QString host;
    int port = DefaultPort;
};

// "host" or "host:port" (an address with more than one colon is taken whole).
HostAndPort splitHost(const QString &text)
{
    // "db1:2222" gives host "db1" and port 2222; "::1" has two colons and is kept whole on port
    // 22; "db1:x" or "db1:0" is kept whole on port 22.
    const QString trimmed = text.trimmed();
    if (trimmed.count(QLatin1Char(':')) == 1) {
        bool ok = false;
        const int port = trimmed.section(QLatin1Char(':'), 1).toInt(&ok);
        if (ok && port > 0 && port < 65536)
            return {trimmed.section(QLatin1Char(':'), 0, 0), port};
    }
    return {trimmed, DefaultPort};
}

QString sshCommandFor(const RemoteRequest &request, const HostAndPort &target)
{
    // Builds the command quoted in host-key messages, e.g. user "ops", host "db1", port 2222 gives
    // "ssh -p 2222 ops@db1"; on port 22 the -p part is left out.
    QString command = QStringLiteral("ssh ");
    if (target.port != DefaultPort)
        command += QStringLiteral("-p %1 ").arg(target.port);
    return command + request.user + QLatin1Char('@') + target.host;
}

QString serverFingerprint(ssh_session session)
{
    ssh_key key = nullptr;
    // Any failure along the way yields "(unknown)", so the message can still be built; the key and
    // the hash are freed on every path that got them.
    if (ssh_get_server_publickey(session, &key) != SSH_OK)
        return QStringLiteral("(unknown)");
    unsigned char *hash = nullptr;
    size_t length = 0;
    QString fingerprint = QStringLiteral("(unknown)");
    if (ssh_get_publickey_hash(key, SSH_PUBLICKEY_HASH_SHA256, &hash, &length) == SSH_OK) {
        char *text = ssh_get_fingerprint_hash(SSH_PUBLICKEY_HASH_SHA256, hash, length);
        if (text) {
            fingerprint = QString::fromLatin1(text);
            ssh_string_free_char(text);
        }
        ssh_clean_pubkey_hash(&hash);
    }
    ssh_key_free(key);
    return fingerprint;
}

// Frees the libssh objects of one request, whatever way it ends.
struct SshHandles {
    // ssh_new can return null, which run checks before use; the destructor closes the channel
    // before it disconnects and frees the session.
    ssh_session session = ssh_new();
    ssh_channel channel = nullptr;
    ~SshHandles()
    {
        if (channel) {
            ssh_channel_close(channel);
            ssh_channel_free(channel);
        }
        if (session) {
            ssh_disconnect(session);
            ssh_free(session);
        }
    }
};

} // namespace

struct SshRemoteExecutor::Worker {
    SshRemoteExecutor *executor = nullptr;
    quint64 id = 0;
    RemoteRequest request;
    // Set from the executor's thread and read by the worker's, hence atomic; done is read by
    // reapFinishedWorkers to know which threads can be joined.
    std::atomic<bool> cancelled{false};
    std::atomic<bool> done{false};
    std::thread thread;

    void post(std::function<void()> event)
    {
        // Two checks drop stale events: this one stops a cancelled worker from queueing more, and
        // deliver's id check drops those already queued before the cancel.
        if (cancelled)
            return;
        // Copied into locals so the queued lambda captures values, not the Worker, and does not
        // depend on the Worker still existing when it runs.
        SshRemoteExecutor *target = executor;
        const quint64 request = id;
        QMetaObject::invokeMethod(
            target, [target, request, event = std::move(event)] { target->deliver(request, event); },
            Qt::QueuedConnection);
    }
    void connected(int code, const QString &description)
    {
        SshRemoteExecutor *target = executor;
        post([target, code, description] {
            // A non-zero code ends the request, so the busy flag and the error are set here, in
            // the executor's thread, before listeners see the event.
            if (code != 0) {
                target->m_busy = false;
                target->m_lastError = description;
            }
            emit target->Connected(code, description);
        });
    }
    void lines(bool standardError, const QStringList &lines)
    {
        // A chunk with no LF completes no line, and then nothing is queued.
        if (lines.isEmpty())
            return;
        SshRemoteExecutor *target = executor;
        post([target, standardError, lines] {
            for (const QString &line : lines) {
                if (standardError)
                    emit target->Stderr(line);
                else
                    emit target->Stdout(line);
            }
        });
    }
    void failed(int code, const QString &description)
    {
        SshRemoteExecutor *target = executor;
        post([target, code, description] {
            target->m_lastError = description;
            emit target->Error(code, description);
        });
    }
    void disconnected(int status, const QString &description)
    {
        SshRemoteExecutor *target = executor;
        post([target, status, description] {
            target->m_busy = false;
            emit target->Disconnected(status, description);
        });
    }

    // The password is not kept beyond the logon.
    void forgetPassword()
    {
        // Overwrites the characters before clearing, so the text does not stay in the buffer.
        request.password.fill(QLatin1Char(' '));
        request.password.clear();
    }
    void run();
    bool logOn(ssh_session session, const HostAndPort &target);
    void transfer(ssh_session session, ssh_channel channel);
};

bool SshRemoteExecutor::Worker::logOn(ssh_session session, const HostAndPort &target)
{
    const QByteArray host = target.host.toUtf8();
    const QByteArray user = request.user.toUtf8();
    const int port = target.port;
    const long timeout = ConnectTimeoutSeconds;
    ssh_options_set(session, SSH_OPTIONS_HOST, host.constData());
    ssh_options_set(session, SSH_OPTIONS_PORT, &port);
    ssh_options_set(session, SSH_OPTIONS_USER, user.constData());
    ssh_options_set(session, SSH_OPTIONS_TIMEOUT, &timeout);
    if (!request.sshDirectory.isEmpty()) {
        const QByteArray directory = QDir::toNativeSeparators(request.sshDirectory).toUtf8();
        const QByteArray knownHosts = QDir::toNativeSeparators(request.sshDirectory + QStringLiteral("/known_hosts")).toUtf8();
        // With an explicit folder, the user's SSH configuration is not read, so only that folder's
        // known_hosts and keys apply.
        const bool processConfig = false;
        ssh_options_set(session, SSH_OPTIONS_SSH_DIR, directory.constData());
        ssh_options_set(session, SSH_OPTIONS_KNOWNHOSTS, knownHosts.constData());
        ssh_options_set(session, SSH_OPTIONS_PROCESS_CONFIG, &processConfig);
    }

    if (ssh_connect(session) != SSH_OK) {
        connected(ConnectFailed, QStringLiteral("cannot reach %1: %2").arg(target.host, QString::fromUtf8(ssh_get_error(session))));
        return false;
    }

    // Compares the server's key with the known_hosts chosen above; only an exact match goes on to
    // the login.
    switch (ssh_session_is_known_server(session)) {
    case SSH_KNOWN_HOSTS_OK: break;
    case SSH_KNOWN_HOSTS_CHANGED:
    // OTHER means known_hosts holds a key of another type for this host; it is refused the same
    // way as a changed key.
    case SSH_KNOWN_HOSTS_OTHER:
        connected(HostKeyChanged,
                  QStringLiteral("the host key of %1 has CHANGED (its key now: %2), refused. If the change is expected, "
                                 "remove the old key with ssh-keygen -R %1 and accept the new one with %3")
                      .arg(target.host, serverFingerprint(session), sshCommandFor(request, target)));
        return false;
    // Covers a host not found in known_hosts, a missing known_hosts file and a lookup error alike.
    default:
        connected(HostKeyUnknown,
                  QStringLiteral("the host key of %1 is not known (fingerprint %2), refused. "
                                 "To accept it, connect once with %3 and answer yes")
                      .arg(target.host, serverFingerprint(session), sshCommandFor(request, target)));
        return false;
    }

    // The agent and the user's keys, then the password when one was typed.
    int auth = ssh_userauth_none(session, nullptr);
    if (auth != SSH_AUTH_SUCCESS)
        auth = ssh_userauth_publickey_auto(session, nullptr, nullptr);
    // The password is tried only after none and publickey_auto have both failed, and only when one
    // was given.
    if (auth != SSH_AUTH_SUCCESS && !request.password.isEmpty()) {
        QByteArray password = request.password.toUtf8();
        auth = ssh_userauth_password(session, nullptr, password.constData());
        // The UTF-8 copy is zeroed as soon as libssh has used it.
        password.fill('\0');
    }
    // Reached whatever the login result; the early returns above skip it, and run's own
    // forgetPassword covers them.
    forgetPassword();
    if (auth != SSH_AUTH_SUCCESS) {
        connected(LoginRefused, QStringLiteral("login of %1 refused by %2").arg(request.user, target.host));
        return false;
    }
    connected(0, QStringLiteral("connected to %1").arg(target.host));
    return true;
}

void SshRemoteExecutor::Worker::transfer(ssh_session session, ssh_channel channel)
{
    const QByteArray command = request.command.toUtf8();
    // Connected(0) has already been queued, so a failure here is reported as Error followed by
    // Disconnected(-1), and nothing is run.
    if (ssh_channel_open_session(channel) != SSH_OK || ssh_channel_request_exec(channel, command.constData()) != SSH_OK) {
        failed(TransferFailed, QString::fromUtf8(ssh_get_error(session)));
        disconnected(-1, QStringLiteral("command not started"));
        return;
    }
    LineSplitter out;
    LineSplitter err;
    // One buffer serves both streams; feed keeps only copies of the bytes, so the next read can
    // overwrite it.
    QByteArray buffer(ChunkBytes, Qt::Uninitialized);
    // Waits for output on stdout (a short while, so a cancel is seen), then takes what
    // either stream holds; ends when both streams have ended and are empty.
    auto take = [&](bool standardError, LineSplitter &splitter) {
        const int bytes = ssh_channel_read_nonblocking(channel, buffer.data(), ChunkBytes, standardError ? 1 : 0);
        if (bytes > 0)
            lines(standardError, splitter.feed(QByteArrayView(buffer.constData(), bytes)));
        return bytes;
    };
    while (!cancelled) {
        // Returns SSH_EOF once stdout has ended, otherwise the number of bytes waiting, or 0 after
        // ReadWaitMs.
        const int outReady = ssh_channel_poll_timeout(channel, ReadWaitMs, 0);
        if (outReady == SSH_ERROR)
            break;
        if (outReady > 0 && take(false, out) == SSH_ERROR)
            break;
        // stderr is polled without waiting; the stdout wait above paces the loop.
        const int errReady = ssh_channel_poll(channel, 1);
        if (errReady == SSH_ERROR)
            break;
        if (errReady > 0 && take(true, err) == SSH_ERROR)
            break;
        if (outReady == SSH_EOF && errReady == SSH_EOF)
            break;
    }
    // A cancelled request ends silently: no last lines, no Disconnected.
    if (cancelled)
        return;
    // Flushes each stream's last line that has no LF, stdout before stderr.
    lines(false, out.finish());
    lines(true, err.finish());
    // The loop also ends on SSH_ERROR; if the channel has neither reached EOF nor closed, the
    // transfer is reported as broken off.
    if (!ssh_channel_is_eof(channel) && !ssh_channel_is_closed(channel)) {
        failed(TransferFailed, QString::fromUtf8(ssh_get_error(session)));
        disconnected(-1, QStringLiteral("transfer broken off"));
        return;
    }
    ssh_channel_send_eof(channel);
    const int status = ssh_channel_get_exit_status(channel);
    disconnected(status, QStringLiteral("exit status %1").arg(status));
}

void SshRemoteExecutor::Worker::run()
{
    SshHandles ssh;
    // Reported as ConnectFailed; done is still set so the thread can be reaped.
    if (!ssh.session) {
        connected(ConnectFailed, QStringLiteral("no SSH session could be created"));
        done = true;
        return;
    }
    const HostAndPort target = splitHost(request.host);
    // The channel is created only after a successful login; SshHandles frees it with the session
    // when run returns.
    if (logOn(ssh.session, target)) {
        ssh.channel = ssh_channel_new(ssh.session);
        transfer(ssh.session, ssh.channel);
    }
    forgetPassword();
    // Set before SshHandles is destroyed, so a join after it may still wait for the disconnect.
    done = true;
}

SshRemoteExecutor::SshRemoteExecutor(QObject *parent) : RemoteExecutor(parent) {}

// All workers are flagged first so they wind down together, then joined; a worker inside
// ssh_connect may hold the join for up to ConnectTimeoutSeconds.
SshRemoteExecutor::~SshRemoteExecutor()
{
    for (const auto &worker : m_workers)
        worker->cancelled = true;
    for (const auto &worker : m_workers)
        if (worker->thread.joinable())
            worker->thread.join();
}

void SshRemoteExecutor::reapFinishedWorkers()
{
    // Keeps unfinished workers; finished ones are joined and dropped, so m_workers does not grow
    // with every request.
    std::erase_if(m_workers, [](const std::shared_ptr<Worker> &worker) {
        if (!worker->done)
            return false;
        if (worker->thread.joinable())
            worker->thread.join();
        return true;
    });
}

void SshRemoteExecutor::start(const RemoteRequest &request)
{
    reapFinishedWorkers();
    for (const auto &worker : m_workers)
        worker->cancelled = true; // superseded: ends at its next read, reports nothing
    auto worker = std::make_shared<Worker>();
    worker->executor = this;
    // Ids start at 1, so the initial m_current of 0 matches no worker; a second start gives id 2,
    // and the queued events of id 1 fail deliver's check.
    worker->id = ++m_current;
    worker->request = request;
    // The request's own folder wins; otherwise the executor's. Both empty leaves libssh on the
    // user's ~/.ssh.
    if (worker->request.sshDirectory.isEmpty())
        worker->request.sshDirectory = m_sshDirectory;
    m_busy = true;
    m_lastError.clear();
    Worker *running = worker.get();
    // The thread gets a raw pointer; the shared_ptr kept in m_workers holds the Worker until its
    // thread has been joined.
    worker->thread = std::thread([running] { running->run(); });
    m_workers.push_back(std::move(worker));
}

void SshRemoteExecutor::cancel()
{
    for (const auto &worker : m_workers)
        worker->cancelled = true;
    // Any later start takes a still higher id, so nothing from before the cancel matches again.
    ++m_current; // what the cancelled worker still hands over is dropped
    m_busy = false;
}

void SshRemoteExecutor::deliver(quint64 request, const std::function<void()> &event)
{
    // Runs through the queued invoke in the executor's thread, so the lambdas may touch m_busy and
    // m_lastError without locking.
    if (request != m_current)
        return;
    event();
}

} // namespace vandrel::rexec

#include "moc_SshRemoteExecutor.cpp"
