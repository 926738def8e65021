// Oracle's meaning of "||" (NULL as an empty text), of date arithmetic and of
// USERENV('SESSIONID') on the embedded backend, through the statement rewriter.
#include "DbFixture.h"
#include "db/DataSet.h"
#include "db/sqlite/ColumnCatalog.h"
#include "db/sqlite/SqliteRewriter.h"

#include <QDir>
#include <QTest>

using namespace vdb;

// Each data-driven slot pairs a _data table of Oracle-style statements with a slot that runs them
// on the shared database and compares the first cell as text.
class TestSqliteOracleSemantics : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;

    // Opens a fresh data set on the shared session and returns row 0, column 0 as text. A
    // DatabaseError thrown by open leaves this function and fails the caller.
    QString firstValue(const QString &sql)
    {
        DataSet ds;
        ds.setSession(db->session.get());
        ds.setSqlText(sql);
        ds.open();
        return ds.text(0, 0);
    }

    // Disconnects before replacing the logon, then connects with the new user, an empty password
    // and the folder as alias.
    static void connectAs(Session &session, const QString &user, const QString &folder)
    {
        session.disconnect();
        session.setLogon({user, QString(), folder});
        session.connect();
    }

private slots:
    void initTestCase()
    {
        // The declared column types matter below: start_time, request_date and actual_start_date
        // are DATE, while note is text even where it holds a digit.
        db = makeTestDatabase(QStringLiteral("sqlite"));
        Session &s = *db->session;
        s.execute(QStringLiteral("create table dict_columns (table_name varchar2(30), data_type varchar2(30), "
                                 "data_precision number, data_scale number)"));
        s.execute(QStringLiteral("insert into dict_columns values ('EMP', 'NUMBER', 10, 2)"));
        // DEPT has null precision and scale, which the null-chain rows rely on.
        s.execute(QStringLiteral("insert into dict_columns values ('DEPT', 'NUMBER', null, null)"));
        s.execute(QStringLiteral("create table logins (login_id integer, start_time date, note varchar2(20))"));
        // Login 1 has a fixed time on the last day of a month. Adding a day crosses into February
        // (02-01 06), and taking 0.25 day gives 31 00.
        s.execute(QStringLiteral("insert into logins values (1, '2024-01-31 06:00:00', 'old')"));
        // Login 2 is always two days before now in local time, so only it falls inside sysdate-10,
        // and its elapsed hours round to 48.
        s.execute(QStringLiteral("insert into logins values (2, datetime('now', 'localtime', '-2 days'), 'recent')"));
        s.execute(QStringLiteral("create table requests (request_id integer, request_date date, "
                                 "actual_start_date date, note varchar2(20))"));
        // Actual start is six hours after the request; note holds the text '2' for the
        // number-column row.
        s.execute(QStringLiteral("insert into requests values (7, '2024-03-10 08:00:00', '2024-03-10 14:00:00', '2')"));
        // Committed so these rows survive the rollback in tablesCreatedLaterAreKnown.
        s.commit();
    }
    void cleanupTestCase() { db.reset(); }

    void concatenationTreatsNullAsEmpty_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        QTest::newRow("null on the right") << "select 'a' || null from dual" << "a";
        QTest::newRow("null on the left") << "select null || 'b' from dual" << "b";
        QTest::newRow("column in a chain")
            << "select '[' || ('Create Table  ' || Table_Name || ' ( ') || ']' from dict_columns where table_name = 'EMP'"
            << "[Create Table  EMP ( ]";
        // Both number columns are null for DEPT, so only the punctuation remains.
        QTest::newRow("null columns in a chain")
            << "select Data_Type || '(' || Data_Precision || ',' || Data_Scale || ')' from dict_columns "
               "where table_name = 'DEPT'"
            << "NUMBER(,)";
        QTest::newRow("number columns in a chain")
            << "select Data_Type || '(' || Data_Precision || ',' || Data_Scale || ')' from dict_columns "
               "where table_name = 'EMP'"
            << "NUMBER(10,2)";
        // When every operand is null, the rewrite turns the empty result back into NULL, so nvl
        // supplies its default.
        QTest::newRow("all null is null") << "select nvl(null || null, 'was null') from dual" << "was null";
        QTest::newRow("call operands, nested") << "select upper('a' || null) || lower(null) from dual" << "A";
        QTest::newRow("case operand") << "select 'v' || case when 1 = 1 then null end || 'w' from dual" << "vw";
        // logins holds two rows.
        QTest::newRow("subquery operand") << "select 'n=' || (select count(*) from logins) from dual" << "n=2";
        // partition by null makes one partition over both rows, so the count is 2, and the
        // trailing null adds nothing.
        QTest::newRow("window function operand")
            << "select 'n' || count(*) over (partition by null) || null from logins" << "n2";
        // Unary minus binds tighter than concatenation, so -1 is joined whole.
        QTest::newRow("unary minus") << "select -1 || 'x' from dual" << "-1x";
        // Oracle binds "||" like "+" and "-", left to right; SQLite binds it tighter.
        QTest::newRow("sum then concatenation") << "select 1 + 2 || 'a' from dual" << "3a";
        // Multiplication still binds tighter than ||, so 2 * 3 gives 6 before the join.
        QTest::newRow("product as an operand") << "select 'a' || 2 * 3 from dual" << "a6";
        // EMP gives NUMBER2, while DEPT's null scale adds nothing and matches, so the count is 1.
        QTest::newRow("in a condition")
            << "select count(*) from dict_columns where data_type || data_scale = 'NUMBER'" << "1";
    }
    void concatenationTreatsNullAsEmpty()
    {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        QCOMPARE(firstValue(sql), expected);
    }

    void dateArithmetic_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        // Adding 1.5 days to midnight on 01/02 gives noon on 01/03.
        QTest::newRow("to_date plus a fraction")
            << "select to_char(to_date('01/02/2024','MM/DD/YYYY') + 1.5, 'YYYY/MM/DD HH24:MI:SS') from dual"
            << "2024/01/03 12:00:00";
        // A number to the left of the date counts too; 2024 is a leap year, so 02/28 + 2 is 03/01.
        QTest::newRow("days plus a date")
            << "select to_char(2 + to_date('02/28/2024','MM/DD/YYYY'), 'MM/DD') from dual" << "03/01";
        // Midnight minus 18:00 the day before is 0.25 day, and times 4 that is 1.
        QTest::newRow("difference of dates in days")
            << "select (to_date('01/02/2024','MM/DD/YYYY') - to_date('01/01/2024 18:00','MM/DD/YYYY HH24:MI')) * 4 "
               "from dual"
            << "1";
        // trunc drops 10:00 to midnight on 03/01, and one day back is 02/29 at hour 00.
        QTest::newRow("trunc of a date minus a day")
            << "select to_char(trunc(to_date('03/01/2024 10:00','MM/DD/YYYY HH24:MI')) - 1, 'MM/DD HH24') from dual"
            << "02/29 00";
        // Evaluated left to right: 10 - 1 - 2 + 10 is the 17th.
        QTest::newRow("chain of days") << "select to_char(to_date('2024-01-10') - 1 - 2 + 10, 'DD') from dual" << "17";
        QTest::newRow("column plus a day")
            << "select to_char(start_time + 1, 'YYYY-MM-DD HH24') from logins where login_id = 1" << "2024-02-01 06";
        // The alias l must lead back to logins. 0.25 day is six hours, so 06:00 on the 31st
        // becomes 00.
        QTest::newRow("column through its alias")
            << "select to_char(l.start_time-0.25, 'DD HH24') from logins l where l.login_id = 1" << "31 00";
        // The type must be followed through the derived table x to logins.start_time.
        QTest::newRow("column through a subquery alias")
            << "select to_char(x.start_time + 1, 'MM/DD') from (select * from logins where login_id = 1) x" << "02/01";
        QTest::newRow("owner-qualified column")
            << "select to_char(test.logins.start_time + 1, 'MM/DD') from test.logins where login_id = 1" << "02/01";
        // Six hours is 0.25 day, and times 24 that gives 6; hours is a column alias.
        QTest::newRow("difference of columns")
            << "select (r.actual_start_date - r.request_date) * 24 hours from requests r" << "6";
        // Without spaces, the minus must still be read as an operator.
        QTest::newRow("sysdate-10 without spaces")
            << "select count(*) from logins a where a.start_time > sysdate-10" << "1";
        // Rounding absorbs the seconds between the insert and this query.
        QTest::newRow("elapsed since a column")
            << "select round((sysdate - a.start_time) * 24) elapsed from logins a where login_id = 2" << "48";
        // note is text holding '2', so it stays a plain number operand: '2' + 1 gives 3, not a
        // date.
        QTest::newRow("number columns stay numbers")
            << "select note + 1 from requests" << "3";
        // A null added to a date stays null, so nvl's default is returned.
        QTest::newRow("null date") << "select nvl(to_char(null + sysdate), 'null') from dual" << "null";
    }
    void dateArithmetic()
    {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        QCOMPARE(firstValue(sql), expected);
    }

    // Numbers divide as Oracle's do, never as integers.
    void divisionKeepsTheFraction_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        // Integer division of 7 by 2 would give 3.
        QTest::newRow("two integers") << "select 7 / 2 from dual" << "3.5";
        // 00:36:50 is 2210 seconds after midnight, and 2210 / 60 is 36.8333333333333 to fifteen
        // digits.
        QTest::newRow("seconds to minutes") << "select to_number(to_char(to_date('00:36:50', 'HH24:MI:SS'), 'SSSSS')) / 60 "
                                               "from dual" << "36.8333333333333";
        // Left to right, 100 / 8 is 12.5 and / 5 is 2.5; integer steps would give 12 and then 2.
        QTest::newRow("chain, left to right") << "select 100 / 8 / 5 from dual" << "2.5";
        QTest::newRow("after a product") << "select 3 * 5 / 2 from dual" << "7.5";
        QTest::newRow("integer columns") << "select request_id / 2 from requests" << "3.5";
        // 90 / 1440 is 0.0625 day, which is 90 minutes; integer division would give 0 and 00:00.
        QTest::newRow("minutes as a fraction of a day")
            << "select to_char(to_date('2024-01-10') + 90 / 1440, 'HH24:MI') from dual" << "01:30";
        // An exact quotient prints without a fraction.
        QTest::newRow("exact quotient") << "select 10 / 2 from dual" << "5";
        // A slash inside a quoted literal is not division.
        QTest::newRow("a slash in a literal stays") << "select '7/2' from dual" << "7/2";
    }
    void divisionKeepsTheFraction()
    {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        QCOMPARE(firstValue(sql), expected);
    }

    void sysdateMinusOneIsADate()
    {
        DataSet ds;
        ds.setSession(db->session.get());
        ds.setSqlText(QStringLiteral("select sysdate - 1 from dual"));
        ds.open();
        // The result column must be typed as a date, not a number of days.
        QCOMPARE(ds.fieldDef(0).type, FieldType::Date);
        // The value must be within five seconds of one day ago, allowing for the time between the
        // query and this check.
        QVERIFY(qAbs(ds.dateTime(0, 0).secsTo(QDateTime::currentDateTime().addDays(-1))) < 5);
    }

    // The rewritten text does not show in the headings of select items without an alias.
    void headingsStayAsWritten()
    {
        DataSet ds;
        ds.setSession(db->session.get());
        ds.setSqlText(QStringLiteral("select 'a' || null, sysdate-1, case when 1 = 1 then 2 end, "
                                     "(select 1 || \"x\" from (select 2 \"x\")) sub, sysdate + 1 tomorrow from dual"));
        ds.open();
        // Headings without an alias keep the statement's text in upper case; aliased items take
        // their alias.
        QCOMPARE(ds.fieldNames(),
                 QStringList({"'A' || NULL", "SYSDATE-1", "CASE WHEN 1 = 1 THEN 2 END", "SUB", "TOMORROW"}));
        // In the subquery, "x" names the inner column 2, so 1 || 2 gives 12.
        QCOMPARE(ds.text(0, 3), QStringLiteral("12"));
    }

    void tablesCreatedLaterAreKnown()
    {
        db->session->execute(QStringLiteral("create table later_dates (d date)"));
        db->session->execute(QStringLiteral("insert into later_dates values ('2024-12-31 00:00:00')"));
        // The table exists only since the statement above, yet d + 1 must still be date
        // arithmetic.
        db->session->execute(QStringLiteral("update later_dates set d = d + 1"));
        // The last day of 2024 plus one day rolls over to the first day of 2025.
        QCOMPARE(firstValue(QStringLiteral("select to_char(d, 'YYYY-MM-DD') from later_dates")),
                 QStringLiteral("2025-01-01"));
        db->session->rollback();
    }

    void badDateArithmeticFailsCleanly()
    {
        DataSet ds;
        ds.setSession(db->session.get());
        // Login 1's note is 'old', which cannot be a number of days.
        ds.setSqlText(QStringLiteral("select sysdate + note from logins where login_id = 1"));
        try {
            ds.open();
            QFAIL("the statement must fail");
        } catch (const DatabaseError &e) {
            // The error message must quote the offending value.
            QVERIFY2(e.message().contains(QLatin1String("\"old\"")), qPrintable(e.message()));
        }
    }

    void rewrittenText_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        // The || inside the literal and inside the line comment stay as they are. The possibly
        // null operand x is wrapped in IFNULL(..., '') while the literal is not. The whole
        // expression goes inside NULLIF(..., '').
        QTest::newRow("|| in a literal and a comment")
            << "select '||' || x c -- a || b\nfrom t"
            << "select NULLIF('||' || IFNULL(x, ''), '') c -- a || b\nfrom t";
        // The named marker :a becomes the positional ?1 and is wrapped like a column.
        QTest::newRow("marker and qualified name")
            << "select 1 from t where :a || t.x = 'b'"
            << "select 1 from t where NULLIF(IFNULL(?1, '') || IFNULL(t.x, ''), '') = 'b'";
        // a.x is T.X, a NUMBER, and y and z are not in the catalog, so neither expression changes.
        QTest::newRow("unknown operands left alone") << "select a.x - 1, y + z from t a" << "select a.x - 1, y + z from t a";
        // a.d is the DATE column T.D. The alias with the original text keeps the heading as
        // written.
        QTest::newRow("date column") << "select a.d-1 from t a" << "select ORA_DATE_SUB(a.d,1) AS \"a.d-1\" from t a";
        // d is a DATE in t but text in u, so its type is unclear and it is left alone.
        QTest::newRow("same name, other type") << "select d + 1 from t, u" << "select d + 1 from t, u";
        // sysdate still becomes SYSDATE(), but the collate clause leaves the subtraction
        // unrewritten.
        QTest::newRow("unclear shape left alone")
            << "select sysdate - x collate nocase from t" << "select SYSDATE() - x collate nocase from t";
    }
    void rewrittenText()
    {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        // Owner TEST has table T with D as DATE and X as NUMBER, and table U with D as VARCHAR2.
        sqlite::ColumnCatalog catalog;
        catalog.addColumn(QStringLiteral("TEST"), QStringLiteral("T"), QStringLiteral("D"), QStringLiteral("DATE"));
        catalog.addColumn(QStringLiteral("TEST"), QStringLiteral("T"), QStringLiteral("X"), QStringLiteral("NUMBER"));
        catalog.addColumn(QStringLiteral("TEST"), QStringLiteral("U"), QStringLiteral("D"), QStringLiteral("VARCHAR2(10)"));
        // TEST is the default owner that unqualified t and u resolve against.
        QCOMPARE(sqlite::rewriteForSqlite(sql, QStringLiteral("TEST"), &catalog).text, expected);
    }

    void errorPositionsPointIntoTheUsersText_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("position");
        // Positions are 1-based columns on the user's line: 'select ' (7), the quoted a and a
        // space (4) and '|| ' (3) put nosuch at 15, despite the wrappers the rewrite adds.
        QTest::newRow("operand of ||") << "select 'a' || nosuch || 'b' from dual" << 1 << 15;
        QTest::newRow("operand of date arithmetic") << "select sysdate - nosuch from dual" << 1 << 18;
        QTest::newRow("after rewritten operators")
            << "select 'a' || null, sysdate-1\n  from dual where nosuch = 1" << 2 << 19;
        QTest::newRow("inside a wrapped call") << "select 'x' || upper(nosuch) from dual" << 1 << 21;
    }
    void errorPositionsPointIntoTheUsersText()
    {
        QFETCH(QString, sql);
        QFETCH(int, line);
        QFETCH(int, position);
        DataSet ds;
        ds.setSession(db->session.get());
        ds.setSqlText(sql);
        QVERIFY_THROWS_EXCEPTION(DatabaseError, ds.open());
        QCOMPARE(ds.errorLine(), line);
        QCOMPARE(ds.errorPosition(), position);
    }

    // USERENV('SESSIONID') is the AUDSID of the session's own row in the live session view,
    // and differs from session to session.
    void sessionIdIsTheSessionsAudsid()
    {
        const QString mine = firstValue(QStringLiteral("select userenv('SESSIONID') from dual"));
        // A session id is always positive.
        QVERIFY(mine.toLongLong() > 0);
        // Exactly one live session row has this id and this user.
        QCOMPARE(firstValue(QStringLiteral("select count(*) from v$session where audsid = userenv('SESSIONID') "
                                           "and username = user")),
                 QStringLiteral("1"));
        Session other;
        // A second connection to the same folder, as TEST.
        other.setLogon({QStringLiteral("TEST"), QString(), db->folder.path()});
        other.connect();
        DataSet ds;
        ds.setSession(&other);
        ds.setSqlText(QStringLiteral("select userenv('SESSIONID') from dual"));
        ds.open();
        QVERIFY(ds.text(0, 0) != mine);
    }

    void demoStatements()
    {
        const QString folder = demoDatabaseDirectory();
        // The test depends on the demo database's target: a missing one is a fault.
        QVERIFY2(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("APPLSYS.db"))),
                 "The demo database has not been built (target vandrel_demo_db).");
        Session session;
        // Logs on by the alias Demo rather than by a folder path.
        session.setLogon({QStringLiteral("apps"), QString(), QStringLiteral("Demo")});
        session.connect();
        auto value = [&](const QString &sql) {
            DataSet ds;
            ds.setSession(&session);
            ds.setSqlText(sql);
            ds.open();
            return ds.text(0, 0);
        };
        // The demo rows' times are not fixed, so only a non-negative count is checked; the point
        // is that sysdate-10 runs.
        QVERIFY(value(QStringLiteral("select count(*) from applsys.fnd_login_responsibilities a\n"
                                     "where  1 = 1\nand    a.start_time > sysdate-10"))
                    .toInt()
                >= 0);
        bool ok = false;
        const double elapsed = value(QStringLiteral("select (sysdate - a.request_date) * 3600 elapsed "
                                                    "from applsys.fnd_concurrent_requests a"))
                                   .toDouble(&ok);
        // The result must parse as a number and be positive, so request_date was treated as a date
        // earlier than now.
        QVERIFY(ok);
        QVERIFY(elapsed > 0);
        // The same session check, made through the owner-qualified sys.v_$session.
        QCOMPARE(value(QStringLiteral("select count(*) from sys.v_$session where username = user "
                                      "and audsid = userenv('SESSIONID')")),
                 QStringLiteral("1"));
    }
};

QTEST_MAIN(TestSqliteOracleSemantics)
#include "test_sqlite_oracle_semantics.moc"
