/*
 * Checks how the suite's command line becomes a logon. splitCommandLine breaks a text into
 * arguments, and ProgramCommandLine::fromText or fromProgramArguments then fill username,
 * password, database and an optional SQL file. takePasswordFromEnvironment fills an empty password
 * from the variable named by vandrel::PasswordVariable and unsets it. init clears that variable
 * first, so no test sees a value left by another. scrubArgument is checked to zero a C string in
 * place.
 */
#include "shell/ProgramCommandLine.h"

#include <QTest>

using vandrel::ProgramCommandLine;

// The receiving side of the suite's command line: how a text is split, which arguments
// make a logon, and where an empty password argument takes the password from.
class TestProgramCommandLine : public QObject {
    Q_OBJECT
private slots:
    void init() { qunsetenv(vandrel::PasswordVariable); }

    // Runs of blanks and tabs separate arguments. Quotes group text and are removed, even
    // mid-argument: b"c d"e gives "bc de". A "" gives an empty argument, an unclosed quote runs to
    // the end, and blanks alone give no arguments.
    void split_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("single blanks") << "scott tiger orcl" << QStringList{"scott", "tiger", "orcl"};
        QTest::newRow("runs of blanks and tabs") << "  scott   tiger\t\torcl  " << QStringList{"scott", "tiger", "orcl"};
        QTest::newRow("quoted fourth with blanks")
            << "scott tiger orcl \"C:\\My Queries\\emp list.sql\""
            << QStringList{"scott", "tiger", "orcl", "C:\\My Queries\\emp list.sql"};
        QTest::newRow("empty quoted argument") << "APPS \"\" demo" << QStringList{"APPS", "", "demo"};
        QTest::newRow("quotes inside an argument") << "a b\"c d\"e f" << QStringList{"a", "bc de", "f"};
        QTest::newRow("quote left open runs to the end") << "a \"b  c" << QStringList{"a", "b  c"};
        QTest::newRow("nothing") << "   " << QStringList{};
    }
    void split()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, arguments);
        QCOMPARE(vandrel::splitCommandLine(text), arguments);
    }

    // A logon needs at least three arguments with a non-empty first. The fourth is the SQL file
    // and any further ones are ignored. Without a logon every field stays empty, even when later
    // arguments were given.
    void logon_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("hasLogon");
        QTest::addColumn<QString>("username");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("sqlFile");
        QTest::newRow("three") << "scott tiger orcl" << true << "scott" << "tiger" << "orcl" << "";
        QTest::newRow("four, quoted with blanks")
            << "scott   tiger   orcl   \"/tmp/my dir/q.sql\"" << true << "scott" << "tiger" << "orcl" << "/tmp/my dir/q.sql";
        QTest::newRow("empty fourth") << "scott tiger orcl \"\"" << true << "scott" << "tiger" << "orcl" << "";
        QTest::newRow("five: the fifth is ignored") << "scott tiger orcl a.sql b.sql" << true << "scott" << "tiger"
                                                    << "orcl" << "a.sql";
        QTest::newRow("two: ignored") << "scott orcl" << false << "" << "" << "" << "";
        QTest::newRow("none: ignored") << "" << false << "" << "" << "" << "";
        QTest::newRow("empty first: ignored") << "\"\" tiger orcl q.sql" << false << "" << "" << "" << "";
    }
    // QTEST compares each field with the current row's column of that name.
    void logon()
    {
        QFETCH(QString, text);
        QFETCH(bool, hasLogon);
        const ProgramCommandLine line = ProgramCommandLine::fromText(text);
        QCOMPARE(line.hasLogon, hasLogon);
        QTEST(line.username, "username");
        QTEST(line.password, "password");
        QTEST(line.database, "database");
        QTEST(line.sqlFile, "sqlFile");
    }

    // Arguments the system already separated: only a pair of quotes around a whole
    // argument goes (a sender that quoted a file name inside an argument list); a quote
    // within an argument, as a password may hold, stays.
    void programArguments()
    {
        const auto line = ProgramCommandLine::fromProgramArguments(
            {"APPS", "pa\"ss", "demo", "\"/tmp/my dir/q.sql\""});
        QVERIFY(line.hasLogon);
        // Only quotes around a whole argument are removed; the quote inside "pa\"ss" stays part of
        // the password.
        QCOMPARE(line.password, QStringLiteral("pa\"ss"));
        QCOMPARE(line.sqlFile, QStringLiteral("/tmp/my dir/q.sql"));
        // A whole argument of just two quotes is a quoted empty string, so the password comes out
        // empty.
        QCOMPARE(ProgramCommandLine::fromProgramArguments({"APPS", "\"\"", "demo"}).password, QString());
    }

    // The variable fills only an empty password, and only when there is a logon. A password given
    // as an argument wins.
    void passwordFromEnvironment_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("password"); // what the logon gets
        QTest::newRow("empty argument takes it") << "APPS \"\" demo q.sql" << "from-env";
        QTest::newRow("given argument wins") << "APPS given demo" << "given";
        QTest::newRow("no logon: not taken") << "APPS demo" << "";
    }
    void passwordFromEnvironment()
    {
        QFETCH(QString, text);
        // Set again for each row, because the previous row's call unset it.
        qputenv(vandrel::PasswordVariable, "from-env");
        ProgramCommandLine line = ProgramCommandLine::fromText(text);
        vandrel::takePasswordFromEnvironment(line);
        QTEST(line.password, "password");
        // Gone in every case, so nothing the program starts later inherits it.
        QVERIFY(!qEnvironmentVariableIsSet(vandrel::PasswordVariable));
    }

    // With the variable unset, the empty password stays empty and the logon still holds.
    void emptyPasswordWithoutEnvironmentStaysEmpty()
    {
        ProgramCommandLine line = ProgramCommandLine::fromText("APPS \"\" demo");
        vandrel::takePasswordFromEnvironment(line);
        QVERIFY(line.hasLogon);
        QVERIFY(line.password.isEmpty());
    }

    // The array holds six bytes, the five letters and the terminator. All six must read zero after
    // the call, and the array keeps its size.
    void scrubbedArgumentKeepsItsStorage()
    {
        char argument[] = "tiger";
        vandrel::scrubArgument(argument);
        QCOMPARE(QByteArray(argument, sizeof argument), QByteArray(sizeof argument, '\0'));
        vandrel::scrubArgument(nullptr); // nothing to do, no crash
    }
};

QTEST_GUILESS_MAIN(TestProgramCommandLine)
#include "test_program_command_line.moc"
