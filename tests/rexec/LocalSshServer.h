#pragma once
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace vandrel::testing {

// An SSH server of the test's own on a free port of 127.0.0.1, run as the test's user
// with a throw-away host key; the test's user logs on with a throw-away key of its own.
// Commands run by /bin/sh in the folder home(), with bin() first on the PATH (for fake
// tools). sshDirectory() holds known_hosts (listing the server's key) and the user's
// key, for the client.
class LocalSshServer {
public:
    LocalSshServer();
    ~LocalSshServer();

    // Starts the server, on another free port when sshd cannot listen on the first (up to
    // five); false with why() when sshd or ssh-keygen is missing or the server does not
    // come up.
    bool start();
    QString why() const { return m_why; }

    int port() const { return m_port; }
    QString hostText() const; // "127.0.0.1:port"
    QString user() const;
    QString root() const { return m_dir.path(); }
    QString sshDirectory() const { return root() + QStringLiteral("/ssh"); }
    QString home() const { return root() + QStringLiteral("/home"); }
    QString bin() const { return root() + QStringLiteral("/bin"); }

    // Writes an executable script into bin().
    void addTool(const QString &name, const QByteArray &script) const;
    // known_hosts without the server, or with another key for it.
    void forgetHostKey() const;
    void replaceHostKey() const;
    void trustHostKey() const;

private:
    bool run(const QString &program, const QStringList &arguments);
    bool listenOnFreePort();
    QTemporaryDir m_dir;
    QProcess m_sshd;
    int m_port = 0;
    QString m_why;
};

} // namespace vandrel::testing
