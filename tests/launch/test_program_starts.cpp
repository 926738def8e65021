// How the suite starts its programs and SQL*Plus: arguments, environment and never the
// password in an argument; the relay that logs SQL*Plus on; a real start of the query
// editor whose process never shows the password.
#include "core/Errors.h"
#include "db/Types.h"
#include "launch/SqlPlusStart.h"
#include "launch/SuitePrograms.h"
#include "process/SystemProcessLauncher.h"
#include "support/ProgramFixture.h"
#include "support/TestPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using vandrel::ProgramStart;

namespace {

// The one password every case uses; the tests search arguments, messages, environments and /proc
// entries for this exact text to show that it never leaks.
const QString Password = QStringLiteral("tiger-secret");

// Matches substrings, so a password buried inside a longer argument or the program path still
// counts. An empty text would match everything, which is why callers skip the check when the
// password is empty.
bool argumentsHold(const ProgramStart &start, const QString &text)
{
    for (const QString &argument : start.arguments)
        if (argument.contains(text))
            return true;
    return start.program.contains(text);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // An unreadable or absent file gives the marker "<missing>" rather than empty bytes, so an
    // exact comparison against expected content fails instead of passing by accident.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A stand-in for SQL*Plus that records its arguments, its environment and its input.
QString writeFakeSqlPlus(const QTemporaryDir &folder, int exitCode)
{
    const QString path = folder.filePath(QStringLiteral("sqlplus"));
    QFile script(path);
    script.open(QIODevice::WriteOnly);
    // printf puts each argument on its own line, env dumps the environment it was handed, and cat
    // copies standard input until end of stream. QString::arg fills only %1, because '%s' is no Qt
    // placeholder. With record ".../rec" the script writes rec.args, rec.env and rec.input, so
    // RECORD must be set in its environment.
    script.write(QStringLiteral("#!/bin/sh\n"
                                "printf '%s\\n' \"$@\" > \"$RECORD.args\"\n"
                                "env > \"$RECORD.env\"\n"
                                "cat > \"$RECORD.input\"\n"
                                "exit %1\n")
                     .arg(exitCode)
                     .toUtf8());
    script.close();
    // Without owner execute permission the relay could not run the script.
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    return path;
}

// Starts the relay on the stand-in with the password in its environment; the stand-in
// records under `record`.
void startRelay(QProcess &relay, const QString &password, const QString &record, const QStringList &arguments)
{
    // Starting from the system environment keeps PATH and the rest. The password and the record
    // prefix are added on top of it.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VANDREL_PASSWORD"), password);
    environment.insert(QStringLiteral("RECORD"), record);
    relay.setProcessEnvironment(environment);
    // The relay binary comes from the VANDREL_BIN_DIR test path. start returns at once, so callers
    // must call waitForStarted.
    relay.start(vandrel::test::testPath("VANDREL_BIN_DIR") + QStringLiteral("/SqlPlusRelay"), arguments);
}

} // namespace

class TestProgramStarts : public QObject {
    Q_OBJECT
private slots:
    void suitePrograms_data();
    void suitePrograms();
    void failedStartIsSaid();
    void sqlPlusStarts_data();
    void sqlPlusStarts();
    void sqlPlusRefusals_data();
    void sqlPlusRefusals();
    void terminalSetting();
    void relayLogsSqlPlusOn();
    void relayRefusesAPasswordItCannotQuote();
    void queryEditorNeverShowsThePassword();
};

void TestProgramStarts::suitePrograms_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QStringList>("more");
    QTest::addColumn<QStringList>("arguments");
    // The expected arguments show the convention: user, then an empty argument where the password
    // would sit, then the database and any extras. The password itself travels only in the
    // environment.
    QTest::newRow("query editor") << vandrel::QueryEditorProgram << "APPS" << Password << "demo" << QStringList{}
                                  << QStringList{"APPS", "", "demo"};
    QTest::newRow("empty password keeps its place") << vandrel::ReportingProgram << "APPS" << "" << "demo"
                                                    << QStringList{} << QStringList{"APPS", "", "demo"};
    QTest::newRow("no logon at all") << vandrel::JoinBuilderProgram << "" << "" << "" << QStringList{}
                                     << QStringList{"", "", ""};
    // A path containing a blank must reach the program as one element, not split in two.
    QTest::newRow("file with blanks is one argument")
        << vandrel::QueryEditorProgram << "APPS" << Password << "my db" << QStringList{"/tmp/a b/x.sql"}
        << QStringList{"APPS", "", "my db", "/tmp/a b/x.sql"};
    QTest::newRow("report runner") << vandrel::ReportRunnerProgram << "SCOTT" << Password << "demo" << QStringList{}
                                   << QStringList{"SCOTT", "", "demo"};
}

void TestProgramStarts::suitePrograms()
{
    QFETCH(QString, program);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, database);
    QFETCH(QStringList, more);
    QFETCH(QStringList, arguments);
    vandrel::testing::ProgramFixture fixture(QStringLiteral("SQL Vandrel"));
    // With a null parent the call reports success. The fixture's launcher records the start, and
    // the test inspects that record.
    QVERIFY(vandrel::startProgramOrSay(nullptr, vandrel::suiteProgramStart(program, {user, password, database}, more)));
    QCOMPARE(fixture.processes.started.size(), 1);
    const ProgramStart &start = fixture.processes.started.first();
    // The program is resolved next to the running executable, so the expected path is built the
    // same way.
    QCOMPARE(start.program, QDir(QCoreApplication::applicationDirPath()).filePath(program));
    QCOMPARE(start.arguments, arguments);
    QVERIFY(start.detached);
    // An empty password adds no environment entry at all; otherwise there is exactly one,
    // VANDREL_PASSWORD.
    if (password.isEmpty())
        QVERIFY(start.environment.isEmpty());
    else
        QCOMPARE(start.environment, (QMap<QString, QString>{{QStringLiteral("VANDREL_PASSWORD"), password}}));
    if (!password.isEmpty())
        QVERIFY(!argumentsHold(start, password));
    // A successful start shows no message.
    QVERIFY(fixture.messages.texts().isEmpty());
}

void TestProgramStarts::failedStartIsSaid()
{
    vandrel::testing::ProgramFixture fixture(QStringLiteral("SQL Vandrel"));
    const ProgramStart start = vandrel::suiteProgramStart(vandrel::ReportingProgram, {"APPS", Password, "demo"});
    // Listing the program as failing makes the recording launcher refuse it. The message must then
    // say RepVandrel and must not echo the password.
    fixture.processes.failingPrograms << start.program;
    QVERIFY(!vandrel::startProgramOrSay(nullptr, start));
    QCOMPARE(fixture.messages.shown.size(), 1);
    QCOMPARE(fixture.messages.shown[0].kind, vandrel::MessageService::Kind::Plain);
    QVERIFY2(fixture.messages.shown[0].text.contains(QStringLiteral("RepVandrel")),
             qPrintable(fixture.messages.shown[0].text));
    QVERIFY(!fixture.messages.shown[0].text.contains(Password));
}

void TestProgramStarts::sqlPlusStarts_data()
{
    QTest::addColumn<QString>("terminal");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("leading");
    // The terminal setting is split like a shell command: quoted words stay whole and lose their
    // quotes. The first word becomes the program and the rest lead the arguments.
    QTest::newRow("default terminal, no file") << "x-terminal-emulator -e" << "" << "x-terminal-emulator"
                                               << QStringList{"-e"};
    QTest::newRow("terminal with quoted words, file with blanks")
        << "\"/opt/my term/xterm\" -T \"SQL Plus\" -e" << "/home/u/my scripts/run.sql" << "/opt/my term/xterm"
        << QStringList{"-T", "SQL Plus", "-e"};
    // An empty setting starts the relay itself as the program.
    QTest::newRow("no terminal: the relay itself") << "" << "" << "<relay>" << QStringList{};
}

void TestProgramStarts::sqlPlusStarts()
{
    QFETCH(QString, terminal);
    QFETCH(QString, file);
    QFETCH(QString, program);
    QFETCH(QStringList, leading);
    const QString relay = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("SqlPlusRelay"));
    const ProgramStart start = vandrel::sqlPlusStart(terminal, QStringLiteral("/usr/bin/sqlplus"),
                                                     {QStringLiteral("APPS"), Password, QStringLiteral("PROD")}, file);
    // The relay path follows the terminal's words only when a terminal is in front. For the second
    // row this yields -T, SQL Plus, -e, relay, /usr/bin/sqlplus, APPS, PROD, /home/u/my
    // scripts/run.sql.
    QStringList expected = leading;
    if (program != QLatin1String("<relay>"))
        expected << relay;
    expected << QStringLiteral("/usr/bin/sqlplus") << QStringLiteral("APPS") << QStringLiteral("PROD");
    if (!file.isEmpty())
        expected << file;
    QCOMPARE(start.program, program == QLatin1String("<relay>") ? relay : program);
    QCOMPARE(start.arguments, expected);
    QCOMPARE(start.environment.value(QStringLiteral("VANDREL_PASSWORD")), Password);
    QVERIFY(!argumentsHold(start, Password));
}

void TestProgramStarts::sqlPlusRefusals_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("file");
    // Each row holds a character that would break the single typed CONNECT line or its quoted
    // password: a double quote, or a line break in the user, password or file.
    QTest::newRow("quote in password") << "APPS" << "ti\"ger" << "";
    QTest::newRow("line break in password") << "APPS" << "ti\nger" << "";
    QTest::newRow("line break in user") << "AP\rPS" << "tiger" << "";
    QTest::newRow("line break in file") << "APPS" << "tiger" << "a\nb.sql";
}

void TestProgramStarts::sqlPlusRefusals()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, file);
    vandrel::testing::ProgramFixture fixture(QStringLiteral("SQL Vandrel"));
    // The refusal comes before any launch: nothing is started and one message is shown, and that
    // message must not contain the password.
    QVERIFY(!vandrel::startSqlPlusOrSay(nullptr, QStringLiteral("x-terminal-emulator -e"),
                                         QStringLiteral("/usr/bin/sqlplus"), {user, password, "PROD"}, file));
    QVERIFY(fixture.processes.started.isEmpty());
    QCOMPARE(fixture.messages.shown.size(), 1);
    QVERIFY(!fixture.messages.shown[0].text.contains(password));
}

void TestProgramStarts::terminalSetting()
{
    vandrel::testing::ProgramFixture fixture(QStringLiteral("SQL Vandrel"));
    // With nothing stored the default comes back. Once the fixture stores Terminal under the same
    // application name, the stored text wins.
    QCOMPARE(vandrel::readTerminalSetting(QStringLiteral("SQL Vandrel")), QStringLiteral("x-terminal-emulator -e"));
    fixture.storeString(QStringLiteral("Terminal"), QStringLiteral("xterm -e"));
    QCOMPARE(vandrel::readTerminalSetting(QStringLiteral("SQL Vandrel")), QStringLiteral("xterm -e"));
}

void TestProgramStarts::relayLogsSqlPlusOn()
{
    // This is a real process run. Exit code 3 is chosen so that passing on SQL*Plus's code cannot
    // be confused with success or with the relay's own failure code 1.
    QTemporaryDir folder;
    const QString fake = writeFakeSqlPlus(folder, 3);
    const QString record = folder.filePath(QStringLiteral("rec"));
    QProcess relay;
    startRelay(relay, Password, record,
               {fake, QStringLiteral("APPS"), QStringLiteral("PROD"), QStringLiteral("/tmp/my scripts/run.sql")});
    QVERIFY(relay.waitForStarted());
    relay.write("select 1 from dual;\nexit\n");
    // Closing the write channel lets the script's cat reach end of input and finish.
    relay.closeWriteChannel();
    QVERIFY(relay.waitForFinished(20000));
    QCOMPARE(relay.exitCode(), 3); // SQL*Plus's own exit code

    // SQL*Plus gets only /nolog as its argument. The logon arrives as the first input line,
    // CONNECT user/"password"@database, then @"file", then whatever the test wrote.
    QCOMPARE(readFile(record + QStringLiteral(".args")), QByteArray("/nolog\n"));
    QCOMPARE(readFile(record + QStringLiteral(".input")),
             QByteArray("CONNECT APPS/\"tiger-secret\"@PROD\n@\"/tmp/my scripts/run.sql\"\nselect 1 from dual;\nexit\n"));
    const QByteArray sqlPlusEnvironment = readFile(record + QStringLiteral(".env"));
    // RECORD is passed through, which shows the environment is forwarded, while the password
    // variable is removed before SQL*Plus starts.
    QVERIFY(sqlPlusEnvironment.contains("RECORD="));
    QVERIFY(!sqlPlusEnvironment.contains("VANDREL_PASSWORD"));
    QVERIFY(!sqlPlusEnvironment.contains(Password.toUtf8()));
}

void TestProgramStarts::relayRefusesAPasswordItCannotQuote()
{
    QTemporaryDir folder;
    const QString fake = writeFakeSqlPlus(folder, 0);
    const QString record = folder.filePath(QStringLiteral("rec"));
    QProcess relay;
    // A double quote cannot sit inside the quoted password of the CONNECT line.
    startRelay(relay, QStringLiteral("a\"b"), record, {fake, QStringLiteral("APPS"), QStringLiteral("PROD")});
    QVERIFY(relay.waitForStarted());
    relay.write("\n"); // the Enter it waits for
    relay.closeWriteChannel();
    QVERIFY(relay.waitForFinished(20000));
    // The relay fails with code 1 and an error naming the double quote. It never runs SQL*Plus, so
    // no .args record appears.
    QCOMPARE(relay.exitCode(), 1);
    QVERIFY(relay.readAllStandardError().contains("double quote"));
    QVERIFY(!QFile::exists(record + QStringLiteral(".args")));
}

void TestProgramStarts::queryEditorNeverShowsThePassword()
{
    vandrel::testing::ProgramFixture fixture(QStringLiteral("Query Vandrel"));
    vandrel::SystemProcessLauncher system;
    // The real launcher is used so that the editor actually runs.
    vandrel::setProcessLauncher(&system);
    ProgramStart start = vandrel::suiteProgramStart(vandrel::QueryEditorProgram,
                                                    {QStringLiteral("APPS"), Password, QStringLiteral("demo")});
    // Running attached gives a QProcess with a process id to inspect and kill. The offscreen
    // platform needs no display.
    start.program = vandrel::test::testPath("VANDREL_BIN_DIR") + QStringLiteral("/Query_Vandrel");
    start.detached = false;
    start.environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // owner parents the returned QProcess and deletes it when the test ends.
    QObject owner;
    QProcess *editor = vandrel::processLauncher().start(start, &owner);
    // The recording launcher is restored as soon as the process exists, before any check can fail
    // and return early with the real one still set.
    vandrel::setProcessLauncher(&fixture.processes);
    QVERIFY(editor);
    // These are Linux /proc entries of the child: cmdline holds its arguments separated by NULs,
    // and environ holds the environment it started with.
    const QString proc = QStringLiteral("/proc/%1/").arg(editor->processId());
    // Until the new program is executing, its entry shows the forked test's own line.
    QTRY_VERIFY_WITH_TIMEOUT(readFile(proc + QStringLiteral("cmdline")).contains("Query_Vandrel"), 20000);
    const QByteArray commandLine = readFile(proc + QStringLiteral("cmdline"));
    QVERIFY(commandLine.contains("APPS"));
    QVERIFY(!commandLine.contains(Password.toUtf8()));
    // The program takes the variable out of its environment as it starts.
    QTRY_VERIFY_WITH_TIMEOUT(!readFile(proc + QStringLiteral("environ")).contains(Password.toUtf8()), 20000);
    // A vanished process would read "<missing>" and pass the environ check trivially, so the
    // process must still be running.
    QVERIFY(editor->state() == QProcess::Running);
    // The editor is killed and waited for so that it does not outlive the test.
    editor->kill();
    editor->waitForFinished(5000);
}

// Supplies main and the application object that applicationDirPath relies on.
QTEST_MAIN(TestProgramStarts)
#include "test_program_starts.moc"
