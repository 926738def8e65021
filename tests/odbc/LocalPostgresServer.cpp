#include "LocalPostgresServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTcpServer>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <pwd.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace vandrel::testing {

namespace {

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

// What a tool prints; empty when it is missing or fails.
QString toolOutput(const QString &tool, const QStringList &arguments)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return {};
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

bool holdsServer(const QString &folder)
{
    return !folder.isEmpty() && QFileInfo(folder + QStringLiteral("/initdb")).isExecutable()
           && QFileInfo(folder + QStringLiteral("/postgres")).isExecutable();
}

// The folder of initdb and postgres, whatever the release and architecture: the one
// pg_config names, else the newest of the servers installed side by side
// (/usr/lib/postgresql/<major>/bin), else the one on the PATH. Empty without a server.
QString findServerBin()
{
    if (const QString named = toolOutput(QStringLiteral("pg_config"), {QStringLiteral("--bindir")}).trimmed();
        holdsServer(named))
        return named;
    const QDir versions(QStringLiteral("/usr/lib/postgresql"));
    QStringList majors = versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(majors.begin(), majors.end(), [](const QString &a, const QString &b) { return a.toDouble() > b.toDouble(); });
    for (const QString &major : majors) {
        if (const QString folder = versions.filePath(major + QStringLiteral("/bin")); holdsServer(folder))
            return folder;
    }
    if (const QString initdb = QStandardPaths::findExecutable(QStringLiteral("initdb")); !initdb.isEmpty()) {
        if (const QString folder = QFileInfo(initdb).canonicalPath(); holdsServer(folder))
            return folder;
    }
    return {};
}

const QString &serverBin()
{
    static const QString folder = findServerBin();
    return folder;
}

// The Unicode driver's file, whatever the release and architecture: the one of the
// package, else the one the driver manager has registered under the driver's name (a
// full path on systems without dpkg). Empty without the driver. The file, not the
// registered name, goes into the connection string, so that the registration's options
// (such as its communication log) do not apply.
QString findDriver()
{
    const QStringList packageFiles =
        toolOutput(QStringLiteral("dpkg"), {QStringLiteral("-L"), QStringLiteral("odbc-postgresql")}).split(u'\n');
    for (const QString &file : packageFiles) {
        if (file.endsWith(QLatin1String("/psqlodbcw.so")) && QFile::exists(file))
            return file;
    }
    const QStringList registration = toolOutput(QStringLiteral("odbcinst"), {QStringLiteral("-q"), QStringLiteral("-d"),
                                                                             QStringLiteral("-n"),
                                                                             QStringLiteral("PostgreSQL Unicode")})
                                         .split(u'\n');
    for (const QString &line : registration) {
        const QString file = line.section(u'=', 1).trimmed();
        if ((line.startsWith(QLatin1String("Driver=")) || line.startsWith(QLatin1String("Driver64=")))
            && QFileInfo(file).isAbsolute() && QFile::exists(file))
            return file;
    }
    return {};
}

} // namespace

QString LocalPostgresServer::driver()
{
    static const QString found = findDriver();
    return found;
}

namespace {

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

QString LocalPostgresServer::connectionString() const
{
    return QStringLiteral("Driver=%1;Server=127.0.0.1;Port=%2;Database=postgres;UseDeclareFetch=1;Fetch=100")
        .arg(driver())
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
    const QStringList runnerArguments = asServerUser(serverBin() + u'/' + tool, arguments, &runner);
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
    if (serverBin().isEmpty()) {
        m_why = QStringLiteral("no PostgreSQL server (initdb and postgres) is installed (Debian package postgresql)");
        return false;
    }
    if (driver().isEmpty()) {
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
        serverBin() + QStringLiteral("/postgres"),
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
