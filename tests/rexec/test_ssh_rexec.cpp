#include "LocalSshServer.h"
#include "support/MachineSkip.h"
#include "rexec/SshRemoteExecutor.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

using vandrel::rexec::RemoteRequest;
using vandrel::rexec::SshRemoteExecutor;

namespace {

// Everything one request reported, in order, as "Event(args)" texts.
struct Recorder {
    explicit Recorder(SshRemoteExecutor &executor)
    {
        QObject::connect(&executor, &SshRemoteExecutor::Connected, [this](int code, const QString &text) {
            events << QStringLiteral("Connected(%1)").arg(code);
            connectedText = text;
            if (code != 0)
                ended = true;
        });
        QObject::connect(&executor, &SshRemoteExecutor::Stdout, [this](const QString &line) { events << "Stdout(" + line + ")"; });
        QObject::connect(&executor, &SshRemoteExecutor::Stderr, [this](const QString &line) { events << "Stderr(" + line + ")"; });
        QObject::connect(&executor, &SshRemoteExecutor::Error, [this](int code, const QString &text) {
            events << QStringLiteral("Error(%1,%2)").arg(code).arg(text);
        });
        QObject::connect(&executor, &SshRemoteExecutor::Disconnected, [this](int code, const QString &text) {
            events << QStringLiteral("Disconnected(%1,%2)").arg(code).arg(text);
            ended = true;
        });
    }
    QStringList events;
    QString connectedText;
    bool ended = false;
};

} // namespace

// The SSH executor against a server of the test's own: output and exit status, the host
// key check, refused logins, and one request at a time.
class TestSshRexec : public QObject {
    Q_OBJECT
    vandrel::testing::LocalSshServer m_server;

    RemoteRequest request(const QString &command) const
    {
        RemoteRequest r;
        r.host = m_server.hostText();
        r.user = m_server.user();
        r.command = command;
        r.sshDirectory = m_server.sshDirectory();
        return r;
    }

    // Runs one request to its end.
    QStringList runToEnd(const RemoteRequest &r, QString *connectedText = nullptr)
    {
        SshRemoteExecutor executor;
        Recorder recorder(executor);
        executor.start(r);
        if (!QTest::qWaitFor([&] { return recorder.ended; }, 30000))
            recorder.events << QStringLiteral("(no end)");
        QCoreApplication::processEvents(); // nothing may follow the end
        if (connectedText)
            *connectedText = recorder.connectedText;
        return recorder.events;
    }

private slots:
    void initTestCase()
    {
        qunsetenv("SSH_AUTH_SOCK"); // the test's own key, not an agent's
        if (!m_server.start())
            SKIP_FOR_THE_MACHINE(m_server.why());
    }
    void init() { m_server.trustHostKey(); }

    void outputAndExitStatus_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("lines on both streams, last without LF")
            << "printf 'one\\r\\ntwo\\n'; echo oops >&2; printf 'last'"
            << QStringList{"Connected(0)", "Stdout(one)", "Stdout(two)", "Stderr(oops)", "Stdout(last)",
                           "Disconnected(0,exit status 0)"};
        QTest::newRow("non-zero exit") << "echo partial; exit 3"
                                       << QStringList{"Connected(0)", "Stdout(partial)", "Disconnected(3,exit status 3)"};
        QTest::newRow("runs in the login's folder with the tools on the PATH")
            << "pwd | sed 's|.*/||'" << QStringList{"Connected(0)", "Stdout(home)", "Disconnected(0,exit status 0)"};
    }
    void outputAndExitStatus()
    {
        QFETCH(QString, command);
        QFETCH(QStringList, events);
        QStringList got = runToEnd(request(command));
        // The two streams are separate channels: stderr lines may come before or after
        // stdout lines, but each stream keeps its order.
        auto only = [](const QStringList &list, const QString &prefix) {
            QStringList kept;
            for (const QString &e : list)
                if (e.startsWith(prefix))
                    kept << e;
            return kept;
        };
        QCOMPARE(only(got, "Stdout"), only(events, "Stdout"));
        QCOMPARE(only(got, "Stderr"), only(events, "Stderr"));
        QCOMPARE(got.first(), events.first());
        QCOMPARE(got.last(), events.last());
        QCOMPARE(got.size(), events.size());
    }

    void manyLinesInChunks()
    {
        const QStringList got = runToEnd(request("seq 1 20000"));
        QCOMPARE(got.size(), 20002);
        QCOMPARE(got.at(1), QStringLiteral("Stdout(1)"));
        QCOMPARE(got.at(20000), QStringLiteral("Stdout(20000)"));
    }

    void refused_data()
    {
        QTest::addColumn<int>("hostKeys"); // 0 trusted, 1 unknown, 2 changed
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("closedPort");
        QTest::addColumn<int>("code");
        QTest::addColumn<QStringList>("mentions");
        QTest::newRow("unknown host key") << 1 << QString() << false << int(SshRemoteExecutor::HostKeyUnknown)
                                          << QStringList{"127.0.0.1", "SHA256:", "ssh -p "};
        QTest::newRow("changed host key") << 2 << QString() << false << int(SshRemoteExecutor::HostKeyChanged)
                                          << QStringList{"127.0.0.1", "CHANGED", "SHA256:", "ssh-keygen -R 127.0.0.1"};
        QTest::newRow("wrong user") << 0 << "no_such_user_here" << false << int(SshRemoteExecutor::LoginRefused)
                                    << QStringList{"no_such_user_here", "refused"};
        QTest::newRow("nobody listening") << 0 << QString() << true << int(SshRemoteExecutor::ConnectFailed)
                                          << QStringList{"cannot reach 127.0.0.1"};
    }
    void refused()
    {
        QFETCH(int, hostKeys);
        QFETCH(QString, user);
        QFETCH(bool, closedPort);
        QFETCH(int, code);
        QFETCH(QStringList, mentions);
        if (hostKeys == 1)
            m_server.forgetHostKey();
        if (hostKeys == 2)
            m_server.replaceHostKey();
        RemoteRequest r = request(QStringLiteral("echo never"));
        r.password = QStringLiteral("pw-that-must-not-show");
        if (!user.isEmpty())
            r.user = user;
        if (closedPort) {
            QTcpServer probe; // a port that was free a moment ago, closed again
            QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
            const quint16 port = probe.serverPort();
            probe.close();
            r.host = QStringLiteral("127.0.0.1:%1").arg(port);
        }
        QString text;
        const QStringList got = runToEnd(r, &text);
        QCOMPARE(got, QStringList{QStringLiteral("Connected(%1)").arg(code)});
        for (const QString &mention : mentions)
            QVERIFY2(text.contains(mention), qPrintable(text));
        QVERIFY(!text.contains(r.password));
    }

    // A new start supersedes the request before: nothing of the old one arrives.
    void oneRequestAtATime()
    {
        SshRemoteExecutor executor;
        Recorder recorder(executor);
        executor.start(request(QStringLiteral("sleep 1; echo old")));
        QVERIFY(executor.isBusy());
        executor.start(request(QStringLiteral("echo new")));
        QVERIFY(QTest::qWaitFor([&] { return recorder.ended; }, 30000));
        QTest::qWait(1500);
        QCOMPARE(recorder.events, (QStringList{"Connected(0)", "Stdout(new)", "Disconnected(0,exit status 0)"}));
        QVERIFY(!executor.isBusy());
    }

    // The executor may go while its request runs; the window never waits for the host.
    void destroyedWhileRunning()
    {
        auto executor = std::make_unique<SshRemoteExecutor>();
        QSignalSpy connected(executor.get(), &SshRemoteExecutor::Connected);
        // A command that runs until its connection goes (a write then ends it).
        executor->start(request(QStringLiteral("while :; do echo waiting; sleep 1; done")));
        QVERIFY(connected.wait(30000)); // the command runs on the host
        QCOMPARE(connected.first().first().toInt(), 0);
        executor.reset(); // returns at all: it does not wait for the command's end
    }
};

QTEST_GUILESS_MAIN(TestSshRexec)
#include "test_ssh_rexec.moc"
