// A program's start through the shell: the password variable leaves the environment
// before the application object is constructed, the command line is read as the profile
// says, a password given on it is scrubbed from the process list, and the shell hands the
// password over once.
#include "shell/ProgramProfiles.h"
#include "shell/ProgramShell.h"

#include <QApplication>
#include <QTest>
#include <optional>

namespace {

// Whether the variable was still set when the application object's construction ran its
// start-up functions, for the first start of this process.
std::optional<bool> variableSeenByTheApplication;
void lookAtTheEnvironment()
{
    if (!variableSeenByTheApplication)
        variableSeenByTheApplication = qEnvironmentVariableIsSet(vandrel::PasswordVariable);
}

// What one start left behind.
struct Start {
    vandrel::ProgramCommandLine commandLine;
    vandrel::ProgramCommandLine takenAgain;
    QString title;
    bool variableLeftAfterwards = true;
    QByteArray passwordArgumentAfterwards;
};

// Starts a program with the given arguments (after its name) and the variable set.
Start start(const vandrel::ProgramProfile &profile, QList<QByteArray> arguments, int passwordIndex = 2)
{
    qputenv(vandrel::PasswordVariable, "from-environment");
    QByteArray name("program");
    std::vector<char *> argv{name.data()};
    for (QByteArray &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    int argc = int(argv.size()) - 1;

    Start result;
    vandrel::ProgramShell shell(profile, argc, argv.data());
    result.commandLine = shell.takeCommandLine();
    result.takenAgain = shell.takeCommandLine();
    result.title = QCoreApplication::applicationName();
    result.variableLeftAfterwards = qEnvironmentVariableIsSet(vandrel::PasswordVariable);
    const QByteArray &password = arguments[passwordIndex - 1];
    result.passwordArgumentAfterwards = QByteArray(password.constData(), password.size());
    return result;
}

Start fromEnvironment, givenPassword, noCommandLine;

} // namespace

Q_COREAPP_STARTUP_FUNCTION(lookAtTheEnvironment)

class TestProgramShell : public QObject {
    Q_OBJECT
private slots:
    void variableIsGoneBeforeTheApplicationStarts()
    {
        QVERIFY(variableSeenByTheApplication.has_value());
        QVERIFY(!*variableSeenByTheApplication);
        for (const Start *each : {&fromEnvironment, &givenPassword, &noCommandLine})
            QVERIFY(!each->variableLeftAfterwards);
    }

    void emptyPasswordArgumentTakesTheVariable()
    {
        const vandrel::ProgramCommandLine &line = fromEnvironment.commandLine;
        QVERIFY(line.hasLogon);
        QCOMPARE(line.username, QStringLiteral("APPS"));
        QCOMPARE(line.password, QStringLiteral("from-environment"));
        QCOMPARE(line.database, QStringLiteral("demo"));
        QCOMPARE(line.sqlFile, QStringLiteral("/tmp/q.sql"));
        QCOMPARE(fromEnvironment.title, QStringLiteral("Query Vandrel"));
    }

    // The password is handed over once; the shell keeps no copy.
    void passwordIsHandedOverOnce()
    {
        QVERIFY(fromEnvironment.takenAgain.hasLogon);
        QCOMPARE(fromEnvironment.takenAgain.username, QStringLiteral("APPS"));
        QVERIFY(fromEnvironment.takenAgain.password.isEmpty());
    }

    // A password on the command line wins over the variable and is wiped from the
    // process's arguments; a program of three arguments ignores a fourth.
    void givenPasswordIsScrubbed()
    {
        QCOMPARE(givenPassword.commandLine.password, QStringLiteral("tiger"));
        QCOMPARE(givenPassword.commandLine.sqlFile, QString());
        QCOMPARE(givenPassword.passwordArgumentAfterwards, QByteArray(5, '\0'));
        QCOMPARE(givenPassword.title, QStringLiteral("Reporting Vandrel"));
    }

    // A program that takes no command line reads none, and still drops the variable so
    // that nothing it starts inherits it.
    void programWithoutCommandLineIgnoresIt()
    {
        QVERIFY(!noCommandLine.commandLine.hasLogon);
        QVERIFY(noCommandLine.commandLine.password.isEmpty());
        QCOMPARE(noCommandLine.passwordArgumentAfterwards, QByteArray("tiger"));
        QCOMPARE(noCommandLine.title, QStringLiteral("SQL Vandrel"));
    }
};

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    fromEnvironment = start(vandrel::queryEditorProfile(), {"APPS", "", "demo", "/tmp/q.sql"});
    noCommandLine = start(vandrel::workbenchProfile(), {"APPS", "tiger", "demo"});
    givenPassword = start(vandrel::reportingBrowserProfile(), {"APPS", "tiger", "demo", "extra.sql"});

    QApplication app(argc, argv);
    TestProgramShell test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_program_shell.moc"
