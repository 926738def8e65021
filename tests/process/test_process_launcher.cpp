// Starting other programs: arguments arrive as given (no command interpreter sees them),
// the extra environment reaches the program and only it, standard input and the output
// file, the working folder, detached and owned starts, failures that name the program,
// and the recorder tests install.
#include "core/Errors.h"
#include "process/ProcessLauncher.h"
#include "process/RecordingProcessLauncher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using vandrel::ProgramStart;

namespace {

QString readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<unreadable>");
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
}

} // namespace

class TestProcessLauncher : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    QString output() const { return m_dir.filePath(QStringLiteral("out.txt")); }

    // Starts the program owned and waits for its end; returns its output file's text.
    QString runOwned(ProgramStart program)
    {
        program.detached = false;
        program.outputFile = output();
        QObject owner;
        QProcess *process = vandrel::processLauncher().start(program, &owner);
        if (!process || !process->waitForFinished(10000))
            return QStringLiteral("<did not finish>");
        return readFile(output());
    }

private slots:
    void init() { QFile::remove(output()); }

    void ownedStarts_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // Blanks, quotes and what a command interpreter would expand stay one argument each.
        QTest::newRow("arguments as given")
            << "printf" << QStringList{"%s|\n", "a b", "$(echo no)", "'quoted'", "x;y", ""} << QString()
            << "a b|\n$(echo no)|\n'quoted'|\nx;y|\n|\n";
        QTest::newRow("standard input") << "cat" << QStringList{} << "select *\nfrom dual;\n"
                                        << "select *\nfrom dual;\n";
        QTest::newRow("errors into the same file") << "ls" << QStringList{"/no/such/folder"} << QString()
                                                   << "<contains>/no/such/folder";
    }
    void ownedStarts()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(QString, input);
        QFETCH(QString, expected);
        ProgramStart start;
        start.program = program;
        start.arguments = arguments;
        if (!input.isEmpty())
            start.standardInput = input;
        const QString text = runOwned(start);
        if (expected.startsWith(QLatin1String("<contains>")))
            QVERIFY2(text.contains(expected.mid(10)), qPrintable(text));
        else
            QCOMPARE(text, expected);
    }

    // The password travels in the started program's environment only: ours has no copy.
    void environmentReachesTheProgramOnly()
    {
        ProgramStart start;
        start.program = QStringLiteral("env");
        start.environment.insert(QStringLiteral("VANDREL_PASSWORD"), QStringLiteral("s3cret"));
        const QString text = runOwned(start);
        QVERIFY(text.split(u'\n').contains(QStringLiteral("VANDREL_PASSWORD=s3cret")));
        QVERIFY(text.contains(QStringLiteral("PATH="))); // the rest is inherited
        QVERIFY(!qEnvironmentVariableIsSet("VANDREL_PASSWORD"));
    }

    void workingFolder()
    {
        ProgramStart start;
        start.program = QStringLiteral("pwd");
        start.workingFolder = m_dir.path();
        QCOMPARE(runOwned(start).trimmed(), QDir(m_dir.path()).canonicalPath());
    }

    // A detached program outlives the start and still gets its input and its output file.
    void detachedStart()
    {
        ProgramStart start;
        start.program = QStringLiteral("cat");
        start.standardInput = QStringLiteral("line one\nline two\n");
        start.outputFile = output();
        QCOMPARE(vandrel::processLauncher().start(start), nullptr);
        QTRY_COMPARE_WITH_TIMEOUT(readFile(output()), QStringLiteral("line one\nline two\n"), 10000);
        // The input's temporary file is gone once the program has started.
        QVERIFY(QDir::temp().entryList({QStringLiteral("vandrel-input-*")}).isEmpty());
    }

#ifdef Q_OS_UNIX
    // The input of a detached program (it may hold a logon) comes through a pipe, never a
    // file; a text larger than the pipe holds arrives whole; a program that ends without
    // reading its input costs us nothing.
    void detachedInputComesThroughAPipe_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("pipe") << "if [ -p /dev/stdin ]; then echo pipe; else echo other; fi; cat"
                              << "connect scott/tiger\n" << "pipe\nconnect scott/tiger\n";
        const QString large = QString(200000, u'x') + u'\n';
        QTest::newRow("larger than the pipe") << "wc -c" << large << QString::number(large.size()) + u'\n';
        QTest::newRow("never read") << "echo ended" << "ignored\n" << "ended\n";
    }
    void detachedInputComesThroughAPipe()
    {
        QFETCH(QString, command);
        QFETCH(QString, input);
        QFETCH(QString, expected);
        ProgramStart start;
        start.program = QStringLiteral("sh");
        start.arguments = {QStringLiteral("-c"), command};
        start.standardInput = input;
        start.outputFile = output();
        QCOMPARE(vandrel::processLauncher().start(start), nullptr);
        QTRY_COMPARE_WITH_TIMEOUT(readFile(output()).trimmed(), expected.trimmed(), 10000);
    }
#endif

    void failedStartsNameTheProgram_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("detached");
        QTest::newRow("missing program, detached") << "no-such-program-vandrel" << "" << true;
        QTest::newRow("missing program, owned") << "no-such-program-vandrel" << "" << false;
        QTest::newRow("missing folder") << "pwd" << "/no/such/folder" << true;
        QTest::newRow("missing program by path") << "/no/such/folder/program" << "" << true;
        // Found, but nothing the system can run: the start itself fails.
        for (const bool detached : {true, false}) {
            const char *how = detached ? ", detached" : ", owned";
            QTest::newRow(qPrintable(QStringLiteral("a folder as the program") + how))
                << m_dir.filePath(QStringLiteral("folder")) << "" << detached;
            QTest::newRow(qPrintable(QStringLiteral("a file that is no program") + how))
                << m_dir.filePath(QStringLiteral("not-a-program")) << "" << detached;
        }
    }
    void failedStartsNameTheProgram()
    {
        QFETCH(QString, program);
        QFETCH(QString, folder);
        QFETCH(bool, detached);
        QDir(m_dir.path()).mkdir(QStringLiteral("folder"));
        const QString notAProgram = m_dir.filePath(QStringLiteral("not-a-program"));
        writeFile(notAProgram, QByteArray("\x7F" "ELF but not really\n"));
        QFile::setPermissions(notAProgram, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ProgramStart start;
        start.program = program;
        start.workingFolder = folder;
        start.detached = detached;
        QObject owner;
        // Its log: none made, and an earlier one (of the last run) kept as it was.
        const QString earlier = m_dir.filePath(QStringLiteral("earlier.log"));
        writeFile(earlier, QByteArray("the last run's lines\n"));
        for (const QString &log : {output(), earlier}) {
            start.outputFile = log;
            try {
                vandrel::processLauncher().start(start, &owner);
                QFAIL("the start did not fail");
            } catch (const vandrel::Error &error) {
                QVERIFY2(error.message().startsWith(program + QStringLiteral(" could not be started: ")),
                         qPrintable(error.message()));
            }
        }
        QVERIFY(owner.findChildren<QProcess *>().isEmpty()); // nothing left behind
        QCOMPARE(readFile(earlier), QStringLiteral("the last run's lines\n"));
        QVERIFY(!QFileInfo::exists(output()));
        QCOMPARE(QDir(m_dir.path()).entryList({QStringLiteral("*.log.*"), QStringLiteral("out.txt*")}, QDir::Files),
                 QStringList());
    }

    void missingDocumentIsReported()
    {
        QVERIFY_THROWS_EXCEPTION(vandrel::Error, vandrel::processLauncher().openDocument(m_dir.filePath("none.pdf")));
    }

    // The recorder replaces the system's launcher while installed and fails like it.
    // An address from a text (a summary's link) opens only when it is a web page or a mail
    // address; the files of the machine and other programs' schemes are refused by every
    // launcher, the system's before it hands anything to the desktop.
    void onlyWebAndMailAddressesOpen_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opens");
        QTest::newRow("http") << "http://example.com/po" << true;
        QTest::newRow("https") << "https://example.com/po?id=1" << true;
        QTest::newRow("mailto") << "mailto:dba@example.com" << true;
        QTest::newRow("scheme in capitals") << "HTTPS://EXAMPLE.COM" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("file with a host") << "file://server/share/run.exe" << false;
        QTest::newRow("network share") << "smb://server/share" << false;
        QTest::newRow("a program's own scheme") << "vandrel-admin:install" << false;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        QTest::newRow("no scheme") << "notes/readme.txt" << false;
    }

    void onlyWebAndMailAddressesOpen()
    {
        QFETCH(QString, address);
        QFETCH(bool, opens);
        const QUrl url(address);
        if (!opens) {
            try {
                vandrel::processLauncher().openAddress(url);
                QFAIL("the system's launcher opened the address");
            } catch (const vandrel::Error &error) {
                QCOMPARE(error.message(), vandrel::refusedAddressText(url));
                QVERIFY(error.message().contains(url.toDisplayString()));
            }
        }
        vandrel::RecordingProcessScope recording;
        if (opens) {
            vandrel::processLauncher().openAddress(url);
            QCOMPARE(recording.launcher.addresses, QList<QUrl>{url});
        } else {
            QVERIFY_THROWS_EXCEPTION(vandrel::Error, vandrel::processLauncher().openAddress(url));
            QVERIFY(recording.launcher.addresses.isEmpty());
        }
    }

    void recorderStandsIn()
    {
        {
            vandrel::RecordingProcessScope recording;
            recording.launcher.failingPrograms << QStringLiteral("sqlplus");
            ProgramStart start;
            start.program = QStringLiteral("Query_Vandrel");
            start.arguments = QStringList{"APPS", "", "demo"};
            start.environment.insert(QStringLiteral("VANDREL_PASSWORD"), QStringLiteral("pw"));
            vandrel::processLauncher().start(start);
            start.program = QStringLiteral("sqlplus");
            QVERIFY_THROWS_EXCEPTION(vandrel::Error, vandrel::processLauncher().start(start));

            start.program = QStringLiteral("tkprof");
            start.detached = false;
            QObject owner;
            QProcess *process = vandrel::processLauncher().start(start, &owner);
            QVERIFY(process);
            QSignalSpy finished(process, &QProcess::finished);
            recording.launcher.finish(0, 3);
            QCOMPARE(finished.size(), 1);
            QCOMPARE(finished.first().first().toInt(), 3);

            vandrel::processLauncher().openAddress(QUrl(QStringLiteral("mailto:dba@example.com")));
            QCOMPARE(recording.launcher.started.size(), 2);
            QCOMPARE(recording.launcher.started[0].arguments, (QStringList{"APPS", "", "demo"}));
            QCOMPARE(recording.launcher.started[0].environment.value("VANDREL_PASSWORD"), QStringLiteral("pw"));
            QCOMPARE(recording.launcher.addresses.size(), 1);
        }
        QVERIFY(dynamic_cast<vandrel::RecordingProcessLauncher *>(&vandrel::processLauncher()) == nullptr);
    }
};

QTEST_GUILESS_MAIN(TestProcessLauncher)
#include "test_process_launcher.moc"
