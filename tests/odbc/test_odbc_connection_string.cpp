/*
 * Tests three functions. connectionString turns logon values into the driver manager's string,
 * adding DSN, UID and PWD and bracing values that hold separators. hasConnectionKeyword finds a
 * keyword only outside braced values. withPasswordApart moves a password out of a
 * connection-string alias into the logon's password, and its test checks the rebuilt string with
 * hasConnectionKeyword.
 */
#include "db/odbc/OdbcConnectionString.h"

#include <QTest>

using namespace vdb;
using namespace vdb::odbc;

// How logon values become the string handed to the driver manager.
class TestOdbcConnectionString : public QObject {
    Q_OBJECT
private slots:
    void buildsString_data();
    void buildsString();
    void findsKeywordsOutsideBracedValues_data();
    void findsKeywordsOutsideBracedValues();
    void passwordLeavesTheAlias_data();
    void passwordLeavesTheAlias();
};

void TestOdbcConnectionString::buildsString_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("alias");
    QTest::addColumn<QString>("expected");

    QTest::newRow("data source name") << "scott" << "tiger" << "PROD" << "DSN=PROD;UID=scott;PWD=tiger";
    QTest::newRow("no user, no password") << "" << "" << "PROD" << "DSN=PROD";
    // The alias's own trailing semicolon is not doubled: UID follows it directly.
    QTest::newRow("connection string gets UID and PWD")
        << "scott" << "tiger" << "Driver=SQLite3;Database=/tmp/a.db;"
        << "Driver=SQLite3;Database=/tmp/a.db;UID=scott;PWD=tiger";
    // Keywords match without regard to case: since the alias names uid and Pwd, the typed user and
    // password are dropped and nothing is added.
    QTest::newRow("connection string names its own UID and PWD")
        << "scott" << "tiger" << "DSN=PROD;uid=apps;Pwd=apps" << "DSN=PROD;uid=apps;Pwd=apps";
    // A password cannot smuggle further keywords in: it stays one braced value.
    QTest::newRow("password with separators")
        << "scott" << "a;Driver=evil" << "PROD" << "DSN=PROD;UID=scott;PWD={a;Driver=evil}";
    // Inside braces only a closing brace is doubled, while an opening one stays as it is, so x}y{
    // becomes {x}}y{}.
    QTest::newRow("closing brace doubled") << "scott" << "x}y{" << "PROD" << "DSN=PROD;UID=scott;PWD={x}}y{}";
    QTest::newRow("outer blanks kept") << "scott" << " pw " << "PROD" << "DSN=PROD;UID=scott;PWD={ pw }";
    // A data source name is braced the same way, and with no user or password neither UID nor PWD
    // is added.
    QTest::newRow("data source name with a separator") << "" << "" << "A;B" << "DSN={A;B}";
}

void TestOdbcConnectionString::buildsString()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, alias);
    QFETCH(QString, expected);
    QCOMPARE(connectionString(LogonValues{user, password, alias}), expected);
}

void TestOdbcConnectionString::findsKeywordsOutsideBracedValues_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("hasPwd");

    QTest::newRow("plain") << "DSN=A;PWD=x" << true;
    QTest::newRow("case and blanks") << "DSN=A; pwd =x" << true;
    QTest::newRow("absent") << "DSN=A;UID=u" << false;
    QTest::newRow("inside a braced value") << "Database={x;PWD=y};UID=u" << false;
    // A doubled closing brace does not end the braced value: {x}};y} is one value, so the PWD
    // after it counts.
    QTest::newRow("after a braced value with a doubled brace") << "Database={x}};y};PWD=z" << true;
    // Only keyword positions count: PWD as the value of UID is not found.
    QTest::newRow("keyword as a value") << "UID=PWD" << false;
}

void TestOdbcConnectionString::findsKeywordsOutsideBracedValues()
{
    QFETCH(QString, text);
    QFETCH(bool, hasPwd);
    QCOMPARE(hasConnectionKeyword(text, QStringLiteral("PWD")), hasPwd);
}

void TestOdbcConnectionString::passwordLeavesTheAlias_data()
{
    QTest::addColumn<QString>("alias");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("password");

    QTest::newRow("data source name") << "PROD" << "tiger" << "PROD" << "tiger";
    QTest::newRow("no password") << "Driver=X;Server=h" << "tiger" << "Driver=X;Server=h" << "tiger";
    // With nothing typed, the alias's PWD becomes the password and leaves the alias along with one
    // of its separators.
    QTest::newRow("in the middle") << "Driver=X;PWD=s3cret;Server=h" << "" << "Driver=X;Server=h" << "s3cret";
    QTest::newRow("at the end, PASSWORD") << "Driver=X;Server=h;Password=s3cret;" << "" << "Driver=X;Server=h"
                                          << "s3cret";
    // A braced password comes back unbraced, with its doubled brace made single: {a;b}}c} gives
    // a;b}c.
    QTest::newRow("braced, with ; and }") << "Driver=X;PWD={a;b}}c};UID=u" << "" << "Driver=X;UID=u" << "a;b}c";
    QTest::newRow("the alias's wins over a typed one") << "PWD=one;Driver=X" << "two" << "Driver=X" << "one";
    // A PWD inside a braced value stays in the alias, and the password stays empty because none
    // was typed.
    QTest::newRow("inside a braced value it is no password")
        << "Driver=X;Database={x;PWD=y}" << "" << "Driver=X;Database={x;PWD=y}" << "";
}

void TestOdbcConnectionString::passwordLeavesTheAlias()
{
    QFETCH(QString, alias);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(QString, password);
    const LogonValues logon = withPasswordApart({QStringLiteral("scott"), typed, alias});
    QCOMPARE(logon.database, kept);
    QCOMPARE(logon.password, password);
    QCOMPARE(logon.username, QStringLiteral("scott"));
    // The connection string built from it says the same as the alias with its password.
    if (alias.contains(u'=') && !password.isEmpty())
        QVERIFY(hasConnectionKeyword(connectionString(logon), QStringLiteral("PWD")));
}

QTEST_GUILESS_MAIN(TestOdbcConnectionString)
#include "test_odbc_connection_string.moc"
