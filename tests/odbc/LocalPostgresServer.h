#pragma once
#include "db/Types.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace vandrel::testing {

// A PostgreSQL server of the caller's own: a cluster made by initdb in a temporary
// folder, listening on a free port of 127.0.0.1 only, stopped and thrown away with this
// object. Its owner logs on with a password of its own (never a fixed one, so a test can
// look for it where it must not be). PostgreSQL refuses to run as root: a root caller
// runs the server as the system's "postgres" user, which owns the folder.
//
// It is reached through psqlODBC by a DSN-less connection string. The driver fetches
// with a cursor, a few rows per round trip, as a client of a real server does: a long
// result then streams instead of being read whole at execute.
class LocalPostgresServer {
public:
    LocalPostgresServer();
    ~LocalPostgresServer();
    LocalPostgresServer(const LocalPostgresServer &) = delete;
    LocalPostgresServer &operator=(const LocalPostgresServer &) = delete;

    // Makes the cluster on the first call and starts the server; false with why() when
    // the server or the driver is missing or the server does not come up. Started again
    // after stop(), it listens on the same port with the same data.
    bool start();
    // Fast shutdown: every client connection is ended at once, as when the server goes away.
    void stop();
    bool isRunning() const { return m_server.state() != QProcess::NotRunning; }
    QString why() const { return m_why; }

    int port() const { return m_port; }
    QString user() const { return QStringLiteral("scott"); }
    QString password() const { return m_password; }
    // The connection string without UID and PWD (the logon adds them).
    QString connectionString() const;
    vdb::LogonValues logon() const { return {user(), password(), connectionString()}; }
    // What the server wrote to its log so far.
    QString serverLog();

    // The file of psqlODBC's Unicode driver; empty when it is missing.
    static QString driver();

private:
    bool makeCluster();
    bool runServer();
    bool runTool(const QString &tool, const QStringList &arguments);
    QStringList asServerUser(const QString &program, const QStringList &arguments, QString *runner) const;
    bool giveToServerUser(const QString &path) const;

    QTemporaryDir m_dir;
    QProcess m_server;
    QString m_password;
    QString m_log;
    int m_port = 0;
    bool m_clusterMade = false;
    QString m_why;
};

} // namespace vandrel::testing
