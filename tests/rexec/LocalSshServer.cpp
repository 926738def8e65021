#include "LocalSshServer.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QDeadlineTimer>
#include <QTcpServer>
#include <unistd.h>
#include <pwd.h>

namespace vandrel::testing {

namespace {
const QString Sshd = QStringLiteral("/usr/sbin/sshd");
constexpr int StartWaitMs = 10000;
constexpr int StartAttempts = 5;

bool writeFile(const QString &path, const QByteArray &text, bool executable = false)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text);
    file.close();
    if (executable)
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup);
    return true;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int freePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}
} // namespace

// A folder name without blanks: sshd's configuration takes paths as plain words.
LocalSshServer::LocalSshServer() : m_dir(QDir::tempPath() + QStringLiteral("/vandrel-sshd-XXXXXX")) {}

LocalSshServer::~LocalSshServer()
{
    if (m_sshd.state() != QProcess::NotRunning) {
        m_sshd.terminate();
        m_sshd.waitForFinished(5000);
    }
}

QString LocalSshServer::user() const
{
    const passwd *entry = ::getpwuid(::getuid());
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString();
}

QString LocalSshServer::hostText() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }

bool LocalSshServer::run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(20000) || process.exitCode() != 0) {
        m_why = program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
        return false;
    }
    return true;
}

void LocalSshServer::addTool(const QString &name, const QByteArray &script) const
{
    writeFile(bin() + QLatin1Char('/') + name, script, true);
}

void LocalSshServer::trustHostKey() const
{
    const QList<QByteArray> key = readFile(root() + QStringLiteral("/host_key.pub")).trimmed().split(' ');
    writeFile(sshDirectory() + QStringLiteral("/known_hosts"),
              QStringLiteral("[127.0.0.1]:%1 ").arg(m_port).toUtf8() + key.value(0) + ' ' + key.value(1) + '\n');
}

void LocalSshServer::forgetHostKey() const { writeFile(sshDirectory() + QStringLiteral("/known_hosts"), {}); }

void LocalSshServer::replaceHostKey() const
{
    const QList<QByteArray> key = readFile(root() + QStringLiteral("/other_key.pub")).trimmed().split(' ');
    writeFile(sshDirectory() + QStringLiteral("/known_hosts"),
              QStringLiteral("[127.0.0.1]:%1 ").arg(m_port).toUtf8() + key.value(0) + ' ' + key.value(1) + '\n');
}

bool LocalSshServer::start()
{
    const QString keygen = QStandardPaths::findExecutable(QStringLiteral("ssh-keygen"));
    if (!QFile::exists(Sshd) || keygen.isEmpty()) {
        m_why = QStringLiteral("sshd or ssh-keygen is not installed (openssh-server)");
        return false;
    }
    if (!m_dir.isValid()) {
        m_why = QStringLiteral("no temporary folder");
        return false;
    }
    QDir(root()).mkpath(QStringLiteral("ssh"));
    QDir(root()).mkpath(QStringLiteral("home"));
    QDir(root()).mkpath(QStringLiteral("bin"));
    for (const QString &key : {QStringLiteral("/host_key"), QStringLiteral("/other_key"), QStringLiteral("/ssh/id_ed25519")})
        if (!run(keygen, {QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("ed25519"), QStringLiteral("-N"),
                          QString(), QStringLiteral("-f"), root() + key}))
            return false;
    writeFile(root() + QStringLiteral("/authorized_keys"), readFile(root() + QStringLiteral("/ssh/id_ed25519.pub")));
    // Every command runs in home() with the fake tools first on the PATH.
    writeFile(root() + QStringLiteral("/wrapper"),
              QStringLiteral("#!/bin/sh\ncd '%1' || exit 99\nPATH='%2':\"$PATH\"; export PATH\n"
                             "exec /bin/sh -c \"$SSH_ORIGINAL_COMMAND\"\n")
                  .arg(home(), bin())
                  .toUtf8(),
              true);
    writeFile(root() + QStringLiteral("/sshd_config"),
              QStringLiteral("HostKey %1/host_key\nAuthorizedKeysFile %1/authorized_keys\nPidFile none\nUsePAM no\n"
                             "StrictModes no\nPermitRootLogin prohibit-password\nPasswordAuthentication no\n"
                             "KbdInteractiveAuthentication no\nForceCommand %1/wrapper\nListenAddress 127.0.0.1\nUseDNS no\n"
                             // Its "Server listening" line tells that the server is up.
                             "LogLevel INFO\n"
                             // The login shell reads no start-up files of the real home.
                             "SetEnv HOME=%1/home\n")
                  .arg(root())
                  .toUtf8());
    if (::getuid() == 0)
        QDir().mkpath(QStringLiteral("/run/sshd")); // the privilege separation folder sshd needs as root

    // The port is free when freePort() looks, but another process may take it before sshd
    // binds it: sshd then stops at once, and another port is tried.
    for (int attempt = 1; attempt <= StartAttempts; ++attempt) {
        if (listenOnFreePort())
            return true;
    }
    return false;
}

bool LocalSshServer::listenOnFreePort()
{
    m_port = freePort();
    m_sshd.setProcessChannelMode(QProcess::MergedChannels);
    m_sshd.start(Sshd, {QStringLiteral("-D"), QStringLiteral("-e"), QStringLiteral("-f"), root() + QStringLiteral("/sshd_config"),
                        QStringLiteral("-p"), QString::number(m_port)});
    if (!m_sshd.waitForStarted()) {
        m_why = QStringLiteral("sshd did not start");
        return false;
    }
    // Up when sshd itself says it listens on the port: a connection alone could reach
    // another program that took the port first, while sshd stops at once on its failed
    // bind. Waiting on the process sees either within a moment.
    const QByteArray listening = QStringLiteral("Server listening on 127.0.0.1 port %1.").arg(m_port).toLatin1();
    QByteArray output;
    QDeadlineTimer deadline(StartWaitMs);
    while (!deadline.hasExpired()) {
        const bool ended = m_sshd.waitForFinished(100);
        output += m_sshd.readAll();
        if (ended)
            break;
        if (output.contains(listening)) {
            trustHostKey();
            return true;
        }
    }
    m_why = QStringLiteral("sshd did not come up on port %1: ").arg(m_port) + QString::fromLocal8Bit(output);
    if (m_sshd.state() != QProcess::NotRunning) {
        m_sshd.kill();
        m_sshd.waitForFinished(5000);
    }
    return false;
}

} // namespace vandrel::testing
