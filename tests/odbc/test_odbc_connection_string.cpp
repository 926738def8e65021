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
};

void TestOdbcConnectionString::buildsString_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("alias");
    QTest::addColumn<QString>("expected");

    QTest::newRow("data source name") << "scott" << "tiger" << "PROD" << "DSN=PROD;UID=scott;PWD=tiger";
    QTest::newRow("no user, no password") << "" << "" << "PROD" << "DSN=PROD";
    QTest::newRow("connection string gets UID and PWD")
        << "scott" << "tiger" << "Driver=SQLite3;Database=/tmp/a.db;"
        << "Driver=SQLite3;Database=/tmp/a.db;UID=scott;PWD=tiger";
    QTest::newRow("connection string names its own UID and PWD")
        << "scott" << "tiger" << "DSN=PROD;uid=apps;Pwd=apps" << "DSN=PROD;uid=apps;Pwd=apps";
    // A password cannot smuggle further keywords in: it stays one braced value.
    QTest::newRow("password with separators")
        << "scott" << "a;Driver=evil" << "PROD" << "DSN=PROD;UID=scott;PWD={a;Driver=evil}";
    QTest::newRow("closing brace doubled") << "scott" << "x}y{" << "PROD" << "DSN=PROD;UID=scott;PWD={x}}y{}";
    QTest::newRow("outer blanks kept") << "scott" << " pw " << "PROD" << "DSN=PROD;UID=scott;PWD={ pw }";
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
    QTest::newRow("after a braced value with a doubled brace") << "Database={x}};y};PWD=z" << true;
    QTest::newRow("keyword as a value") << "UID=PWD" << false;
}

void TestOdbcConnectionString::findsKeywordsOutsideBracedValues()
{
    QFETCH(QString, text);
    QFETCH(bool, hasPwd);
    QCOMPARE(hasConnectionKeyword(text, QStringLiteral("PWD")), hasPwd);
}

QTEST_GUILESS_MAIN(TestOdbcConnectionString)
#include "test_odbc_connection_string.moc"
