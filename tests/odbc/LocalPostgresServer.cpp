#include "LocalPostgresServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QThread>
#include <csignal>
#include <pwd.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace vandrel::testing {

namespace {

const QString ServerBin = QStringLiteral("/usr/lib/postgresql/15/bin");
const QString ServerUser = QStringLiteral("postgres"); // the package's own, for a root caller
constexpr int StartWaitMs = 30000;
constexpr int BindAttempts = 5;

int freePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

QString randomPassword()
{
    QString text = QStringLiteral("Pw-");
    for (int i = 0; i < 16; ++i)
        text += QChar(u'a' + QRandomGenerator::global()->bounded(26));
    return text;
}

} // namespace

// A folder name without blanks, so the server's socket path stays a plain word.
LocalPostgresServer::LocalPostgresServer()
    : m_dir(QDir::tempPath() + QStringLiteral("/vandrel-pg-XXXXXX")), m_password(randomPassword())
{
    m_server.setProcessChannelMode(QProcess::MergedChannels);
    // A caller that dies without stopping the server (a crashed test) takes it along: the
    // server gets a fast shutdown when the thread that started it ends.
    m_server.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGINT); });
}

LocalPostgresServer::~LocalPostgresServer()
{
    stop();
}

QString LocalPostgresServer::driverPath()
{
    return QStringLiteral("/usr/lib/x86_64-linux-gnu/odbc/psqlodbcw.so");
}

QString LocalPostgresServer::connectionString() const
{
    return QStringLiteral("Driver=%1;Server=127.0.0.1;Port=%2;Database=postgres;UseDeclareFetch=1;Fetch=100")
        .arg(driverPath())
        .arg(m_port);
}

QStringList LocalPostgresServer::asServerUser(const QString &program, const QStringList &arguments,
                                              QString *runner) const
{
    if (::getuid() != 0) {
        *runner = program;
        return arguments;
    }
    // setpriv runs the program itself in its place (no child in between), so a signal to
    // the process reaches the server. The parent-death signal is set after the change of
    // user, which clears an earlier one.
    *runner = QStringLiteral("/usr/bin/setpriv");
    return QStringList{QStringLiteral("--reuid=") + ServerUser, QStringLiteral("--regid=") + ServerUser,
                       QStringLiteral("--init-groups"), QStringLiteral("--pdeathsig=INT"), program}
        + arguments;
}

bool LocalPostgresServer::giveToServerUser(const QString &path) const
{
    if (::getuid() != 0)
        return true;
    const passwd *entry = ::getpwnam(ServerUser.toLocal8Bit().constData());
    return entry && ::chown(QFile::encodeName(path).constData(), entry->pw_uid, entry->pw_gid) == 0;
}

bool LocalPostgresServer::runTool(const QString &tool, const QStringList &arguments)
{
    QString runner;
    const QStringList runnerArguments = asServerUser(ServerBin + u'/' + tool, arguments, &runner);
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(runner, runnerArguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        m_why = tool + QStringLiteral(" failed: ") + QString::fromLocal8Bit(process.readAll());
        return false;
    }
    return true;
}

bool LocalPostgresServer::makeCluster()
{
    if (!QFile::exists(ServerBin + QStringLiteral("/initdb"))) {
        m_why = QStringLiteral("PostgreSQL 15 is not installed (Debian package postgresql)");
        return false;
    }
    if (!QFile::exists(driverPath())) {
        m_why = QStringLiteral("psqlODBC is not installed (Debian package odbc-postgresql)");
        return false;
    }
    if (!m_dir.isValid() || !giveToServerUser(m_dir.path())) {
        m_why = QStringLiteral("no temporary folder for the server (or no user %1 to own it)").arg(ServerUser);
        return false;
    }
    const QString passwordFile = m_dir.filePath(QStringLiteral("password"));
    {
        QFile file(passwordFile);
        if (!file.open(QIODevice::WriteOnly) || file.write(m_password.toUtf8() + '\n') < 0) {
            m_why = QStringLiteral("the password file could not be written");
            return false;
        }
    }
    giveToServerUser(passwordFile);
    const bool made = runTool(QStringLiteral("initdb"),
                              {QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data")), QStringLiteral("-U"), user(),
                               QStringLiteral("--pwfile=") + passwordFile, QStringLiteral("--auth=scram-sha-256"),
                               QStringLiteral("--encoding=UTF8"), QStringLiteral("--locale=C.UTF-8"),
                               QStringLiteral("--no-sync")});
    QFile::remove(passwordFile);
    return made;
}

bool LocalPostgresServer::runServer()
{
    m_log.clear();
    QString runner;
    const QStringList arguments = asServerUser(
        ServerBin + QStringLiteral("/postgres"),
        {QStringLiteral("-D"), m_dir.filePath(QStringLiteral("data")), QStringLiteral("-p"), QString::number(m_port),
         QStringLiteral("-k"), m_dir.path(), QStringLiteral("-c"), QStringLiteral("listen_addresses=127.0.0.1"),
         // A throw-away cluster: nothing needs to survive a crash of the machine.
         QStringLiteral("-c"), QStringLiteral("fsync=off"), QStringLiteral("-c"), QStringLiteral("synchronous_commit=off"),
         QStringLiteral("-c"), QStringLiteral("full_page_writes=off"), QStringLiteral("-c"),
         QStringLiteral("shared_buffers=16MB"), QStringLiteral("-c"), QStringLiteral("max_connections=20")},
        &runner);
    m_server.start(runner, arguments);
    if (!m_server.waitForStarted()) {
        m_why = QStringLiteral("the server did not start: ") + m_server.errorString();
        return false;
    }
    QDeadlineTimer deadline(StartWaitMs);
    while (!deadline.hasExpired()) {
        if (m_server.state() == QProcess::NotRunning)
            break;
        if (serverLog().contains(QLatin1String("ready to accept connections")))
            return true;
        m_server.waitForReadyRead(100);
    }
    serverLog();
    m_why = QStringLiteral("the server did not come up: ") + m_log;
    if (m_server.state() != QProcess::NotRunning) {
        m_server.kill();
        m_server.waitForFinished(5000);
    }
    return false;
}

bool LocalPostgresServer::start()
{
    if (isRunning())
        return true;
    if (!m_clusterMade) {
        if (!makeCluster())
            return false;
        m_clusterMade = true;
    }
    const bool restart = m_port != 0;
    for (int attempt = 0; attempt < BindAttempts; ++attempt) {
        if (!restart)
            m_port = freePort();
        if (runServer())
            return true;
        if (!m_log.contains(QLatin1String("could not bind")) && !m_log.contains(QLatin1String("could not create")))
            return false;
        QThread::msleep(200); // someone took the port meanwhile: another one, or the same once free
    }
    return false;
}

void LocalPostgresServer::stop()
{
    if (!isRunning())
        return;
    ::kill(pid_t(m_server.processId()), SIGINT); // fast shutdown
    if (!m_server.waitForFinished(20000)) {
        m_server.kill();
        m_server.waitForFinished(5000);
    }
    serverLog();
}

QString LocalPostgresServer::serverLog()
{
    m_log += QString::fromLocal8Bit(m_server.readAll());
    return m_log;
}

} // namespace vandrel::testing
