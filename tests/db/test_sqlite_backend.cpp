// The embedded backend's Oracle imitation: functions, rewrites, owners and what it refuses.
#include "DbFixture.h"
#include "db/DataSet.h"
#include "db/sqlite/SqliteRewriter.h"

#include <QDir>
#include <QTest>

using namespace vdb;

// The slots run in declaration order against one shared TestDatabase. The tables some slots
// create, such as objs and café, stay in it for the slots after them.
class TestSqliteBackend : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;

    // The display text of the first column of the first row.
    QString firstValue(const QString &sql)
    {
        // Opens a data set on the shared session and reads the display text of row 0, column 0. A
        // statement that fails throws out of this helper and fails the calling slot.
        DataSet ds;
        ds.setSession(db->session.get());
        ds.setSqlText(sql);
        ds.open();
        return ds.text(0, 0);
    }

private slots:
    // One database for all cases: a case that changes data uses tables of its own.
    void initTestCase()
    {
        // Later slots rely on the people table from createPeople. They expect 5 rows, exactly one
        // name starting with A and none with a, and a hire date of 01/31/2020 for id 1.
        db = makeTestDatabase(QStringLiteral("sqlite"));
        createPeople(*db->session);
    }
    // Releases the fixture and its session before the test program exits.
    void cleanupTestCase() { db.reset(); }

    void oracleFunctions_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("expected");
        // DECODE and NVL
        QTest::newRow("decode null equals null") << "decode(null, null, 'null=null', 'no')" << "null=null";
        QTest::newRow("decode second search") << "decode(2, 1, 'one', 2, 'two', 'other')" << "two";
        QTest::newRow("decode default") << "decode(3, 1, 'one', 'other')" << "other";
        // With no default and no match, DECODE yields null, which displays as an empty string.
        QTest::newRow("decode no default") << "decode(3, 1, 'one')" << "";
        // The text '2' matches the number 2, so the comparison converts between the two types.
        QTest::newRow("decode text against number") << "decode('2', 2, 'number')" << "number";
        QTest::newRow("nvl null") << "nvl(null, 'x')" << "x";
        QTest::newRow("nvl value") << "nvl('a', 'x')" << "a";
        QTest::newRow("nvl2") << "nvl2(null, 'a', 'b')" << "b";
        // dates, round trips through TO_DATE and TO_CHAR
        QTest::newRow("MM/DD/YYYY") << "to_char(to_date('12/25/2023', 'MM/DD/YYYY'), 'MM/DD/YYYY')" << "12/25/2023";
        QTest::newRow("with seconds")
            << "to_char(to_date('12/25/2023 14:05:09', 'MM/DD/YYYY HH24:MI:SS'), 'DD-MON-YYYY HH24:MI:SS')"
            << "25-DEC-2023 14:05:09";
        QTest::newRow("twelve-hour clock")
            << "to_char(to_date('25-dec-23 02:05:09 PM', 'DD-MON-YY HH:MI:SS AM'), 'YYYY/MM/DD HH24:MI:SS')"
            << "2023/12/25 14:05:09";
        // Without a format, TO_DATE reads the YYYY-MM-DD HH24:MI:SS form. Hour 00 shows as 12 AM
        // on the twelve-hour clock.
        QTest::newRow("back to twelve-hour")
            << "to_char(to_date('2023-12-25 00:30:00'), 'DD-MON-YY HH:MI:SS AM')" << "25-DEC-23 12:30:00 AM";
        QTest::newRow("year only") << "to_char(to_date('2023', 'YYYY'), 'YYYY')" << "2023";
        QTest::newRow("time only") << "to_char(to_date('14:05:09', 'HH24:MI:SS'), 'HH24:MI:SS')" << "14:05:09";
        // FM drops the padding of the day and month names and the leading zero of DD. For
        // 01/01/2024 that gives Monday, January 1.
        QTest::newRow("names without padding")
            << "to_char(to_date('01/01/2024', 'MM/DD/YYYY'), 'FMDay, Month DD')" << "Monday, January 1";
        // Without a format: the session's date format, by default the one the suite sets.
        QTest::newRow("stored date without format") << "to_char(hired) from people where id = 1 --" << "01/31/2020 00:00:00";
        QTest::newRow("to_date shown as a date") << "to_date('07/04/2021', 'MM/DD/YYYY')" << "07/04/2021";
        QTest::newRow("trunc date to month")
            << "to_char(trunc(to_date('12/25/2023 14:05', 'MM/DD/YYYY HH24:MI'), 'MM'), 'MM/DD/YYYY HH24:MI')"
            << "12/01/2023 00:00";
        // January 31 plus one month clamps to the last day of February 2023, the 28th.
        QTest::newRow("add_months at month end")
            << "to_char(add_months(to_date('01/31/2023', 'MM/DD/YYYY'), 1), 'MM/DD/YYYY')" << "02/28/2023";
        // 2024 is a leap year, so the last day of February is the 29th.
        QTest::newRow("last_day") << "to_char(last_day(to_date('02/10/2024', 'MM/DD/YYYY')), 'DD')" << "29";
        QTest::newRow("months_between")
            << "months_between(to_date('03/15/2024', 'MM/DD/YYYY'), to_date('01/15/2024', 'MM/DD/YYYY'))" << "2";
        // numbers
        QTest::newRow("to_char number") << "to_char(42)" << "42";
        // A fraction below one is shown with no zero before the point.
        QTest::newRow("to_char fraction") << "to_char(0.5)" << ".5";
        // Eleven characters result: one place for the sign plus the ten of the format. Digit
        // positions before the first significant digit become blanks, so 1,234.50 gets three
        // leading blanks.
        QTest::newRow("to_char grouped") << "to_char(1234.5, '999,999.00')" << "   1,234.50";
        QTest::newRow("to_char fill mode") << "to_char(1234.5, 'FM999,999.00')" << "1,234.50";
        // For -3 with '990', the result is four characters: the sign place plus three digits, so
        // two leading blanks come before the minus sign.
        QTest::newRow("to_char negative") << "to_char(-3, '990')" << "  -3";
        // Five digits do not fit three nines, so every position, sign place included, is filled
        // with #.
        QTest::newRow("to_char overflow") << "to_char(12345, '999')" << "#####";
        QTest::newRow("ltrim of to_char") << "ltrim(to_char(17), ' ') || ' - x'" << "17 - x";
        QTest::newRow("to_number") << "to_number('1,234.50', '9,999.99')" << "1234.5";
        QTest::newRow("to_number plain") << "to_number('42') + 1" << "43";
        QTest::newRow("trunc places") << "trunc(15.79, 1)" << "15.7";
        QTest::newRow("trunc negative") << "trunc(-15.79)" << "-15";
        // Both rows show halves rounding away from zero: 2.5 becomes 3 and -2.5 becomes -3.
        QTest::newRow("round half away") << "round(2.5)" << "3";
        QTest::newRow("round negative half") << "round(-2.5)" << "-3";
        // A negative place count rounds to the left of the point, so 15.193 rounds to the nearest
        // ten, 20.
        QTest::newRow("round tens") << "round(15.193, -1)" << "20";
        QTest::newRow("mod") << "mod(11, 4)" << "3";
        // MOD with a zero divisor returns the dividend instead of failing.
        QTest::newRow("mod by zero") << "mod(11, 0)" << "11";
        QTest::newRow("sign") << "sign(-7)" << "-1";
        QTest::newRow("ceil") << "ceil(1.2)" << "2";
        QTest::newRow("greatest") << "greatest(3, 10, 7)" << "10";
        QTest::newRow("least of texts") << "least('b', 'a', 'c')" << "a";
        // Any null argument makes GREATEST null, so the display text is empty.
        QTest::newRow("greatest with null") << "greatest(1, null)" << "";
        // texts
        QTest::newRow("substr negative start") << "substr('abcdef', -3, 2)" << "de";
        QTest::newRow("substr start zero") << "substr('abcdef', 0, 2)" << "ab";
        QTest::newRow("substr past the end") << "substr('abc', 5)" << "";
        // OR occurs at 2, 5 and 14. Searching from 3, the second match is at 14. Searching
        // backwards from the third character from the end, position 13, the matches are 5 then 2,
        // so the second is 2.
        QTest::newRow("instr occurrence") << "instr('CORPORATE FLOOR', 'OR', 3, 2)" << "14";
        QTest::newRow("instr backwards") << "instr('CORPORATE FLOOR', 'OR', -3, 2)" << "2";
        QTest::newRow("instr missing") << "instr('abc', 'z')" << "0";
        QTest::newRow("lpad zeros") << "lpad('7', 3, '0')" << "007";
        // The pad text repeats and is cut to fit, so 'ab' padded to 5 with '*.' gives ab*.*.
        QTest::newRow("rpad pattern") << "rpad('ab', 5, '*.')" << "ab*.*";
        QTest::newRow("lpad truncates") << "lpad('abcdef', 3)" << "abc";
        QTest::newRow("initcap") << "initcap('the SOUTH wind')" << "The South Wind";
        QTest::newRow("ltrim set") << "ltrim('xxyab', 'xy')" << "ab";
        QTest::newRow("rtrim set") << "rtrim('abxyx', 'xy')" << "ab";
        // Upper case applies beyond ASCII, and ß becomes the two letters SS.
        QTest::newRow("upper beyond ascii") << "upper('straße é')" << "STRASSE É";
        QTest::newRow("chr") << "chr(65)" << "A";
        QTest::newRow("ascii") << "ascii('a')" << "97";
        // With no replacement text, every 'an' is removed, so banana becomes ba.
        QTest::newRow("replace two arguments") << "replace('banana', 'an')" << "ba";
        QTest::newRow("translate") << "translate('2-3-4', '-', '/')" << "2/3/4";
        // session
        QTest::newRow("user") << "user" << "TEST";
        QTest::newRow("userenv language") << "userenv('LANGUAGE')" << "AMERICAN_AMERICA.AL32UTF8";
        QTest::newRow("language name")
            << "substr(userenv('LANGUAGE'), 1, instr(userenv('LANGUAGE'), '_') - 1)" << "AMERICAN";
    }
    void oracleFunctions()
    {
        QFETCH(QString, expression);
        QFETCH(QString, expected);
        // An expression without " from " gets " from dual" appended, so a bare expression forms a
        // whole query.
        const QString sql = expression.contains(QLatin1String(" from "))
            ? QStringLiteral("select ") + expression
            : QStringLiteral("select ") + expression + QStringLiteral(" from dual");
        QCOMPARE(firstValue(sql), expected);
    }

    void badFunctionArgumentsFailCleanly_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("messagePart");
        // Each row expects the engine's message to contain the text in the second column, such as
        // the name of the function that rejected its argument.
        QTest::newRow("to_date mismatch") << "select to_date('13/45/2023', 'MM/DD/YYYY') from dual" << "TO_DATE";
        QTest::newRow("to_number") << "select to_number('abc') from dual" << "invalid number";
        QTest::newRow("unknown date element") << "select to_char(sysdate, 'QQQX') from dual" << "TO_CHAR";
    }
    void badFunctionArgumentsFailCleanly()
    {
        QFETCH(QString, sql);
        QFETCH(QString, messagePart);
        DataSet ds;
        ds.setSession(db->session.get());
        ds.setSqlText(sql);
        try {
            ds.open();
            // Reached only if open returns normally. Any exception other than DatabaseError
            // escapes the catch and also fails the slot.
            QFAIL("the statement must fail");
        } catch (const DatabaseError &e) {
            QVERIFY2(e.message().contains(messagePart), qPrintable(e.message()));
        }
    }

    void sysdateAndUserAreKeywords()
    {
        DataSet ds;
        ds.setSession(db->session.get());
        // SYSDATE and USER appear without parentheses, in both the select list and the where
        // clause. The expression sysdate - 0 takes the alias d.
        ds.setSqlText(QStringLiteral("select sysdate, user, sysdate - 0 d from dual where user = 'TEST'"));
        ds.open();
        QCOMPARE(ds.fieldNames(), QStringList({"SYSDATE", "USER", "D"}));
        QCOMPARE(ds.fieldDef(0).type, FieldType::Date);
        // The date must lie within five seconds of the local clock, in either direction.
        QVERIFY(qAbs(ds.dateTime(0, 0).secsTo(QDateTime::currentDateTime())) < 5);
        QCOMPARE(ds.text(0, 1), QStringLiteral("TEST"));
    }

    void identifiersWithHashAndQuotedAliases()
    {
        // The # inside obj# is part of the column name. The objs table is not dropped.
        db->session->execute(QStringLiteral("create table objs (obj# number(10), name varchar2(10))"));
        db->session->execute(QStringLiteral("insert into objs (obj#, name) values (5, 'five')"));
        DataSet ds;
        ds.setSession(db->session.get());
        ds.setSqlText(QStringLiteral("select o.obj#, name \"Mixed Case\", name plain from objs o where obj# = 5"));
        ds.open();
        // An unquoted alias or column comes back in upper case. The quoted alias keeps its mixed
        // case and blank.
        QCOMPARE(ds.fieldNames(), QStringList({"OBJ#", "Mixed Case", "PLAIN"}));
        QCOMPARE(ds.integer(0, 0), 5);
    }

    // Oracle reads an unquoted name in upper case whatever its letters: a name made in
    // lower case is found in upper case, and the other way round.
    void namesBeyondAsciiAreOneNameInEitherCase()
    {
        db->session->execute(QStringLiteral("create table café (prénom varchar2(20), ö number)"));
        // The table and columns were created in lower case but are named here in upper case. The
        // insert only succeeds if both spellings resolve to the same objects.
        db->session->execute(QStringLiteral("insert into CAFÉ (PRÉNOM, Ö) values ('Ζωή', 1)"));
        DataSet ds;
        ds.setSession(db->session.get());
        // Mixed spellings of the same names appear in the select list, the alias and the where
        // clause.
        ds.setSqlText(QStringLiteral("select c.Prénom, ö, 2 ålder from Café c where C.Ö = 1 and c.ö > 0"));
        ds.open();
        QCOMPARE(ds.fieldNames(), QStringList({"PRÉNOM", "Ö", "ÅLDER"}));
        QCOMPARE(ds.text(0, 0), QStringLiteral("Ζωή"));
    }

    void likeIsCaseSensitive()
    {
        // People has one name starting with A and none with a, so counts of 0 and 1 show that the
        // lowercase pattern does not match uppercase names.
        QCOMPARE(firstValue(QStringLiteral("select count(*) from people where name like 'a%'")), QStringLiteral("0"));
        QCOMPARE(firstValue(QStringLiteral("select count(*) from people where name like 'A%'")), QStringLiteral("1"));
    }

    void ownersResolveByName()
    {
        // The logged-on owner's objects answer to its name too, and CREATE lands in its file.
        QCOMPARE(firstValue(QStringLiteral("select count(*) from test.people")), QStringLiteral("5"));
        // The first column is aliased Owner. With the rows ordered by user name, SYS is the first
        // value.
        QCOMPARE(firstValue(QStringLiteral("select A.UserName Owner, A.* From sys.all_users A Order by A.Username")),
                 QStringLiteral("SYS"));
        // Disconnecting lets the owner's file be checked on disk. It must be larger than 4096
        // bytes, the size these tests require as proof that the created tables landed in TEST.db.
        db->session->disconnect();
        QVERIFY(QFileInfo(QDir(db->folder.path()).filePath(QStringLiteral("TEST.db"))).size() > 4096);
        db->session->connect();
        // After reconnecting, the people rows are still there, read from that same file.
        QCOMPARE(firstValue(QStringLiteral("select count(*) from people")), QStringLiteral("5"));
    }

    void userViewsShowTheLogonUsersRows()
    {
        // The logon user's segment row names PEOPLE and reports 65536 bytes.
        QCOMPARE(firstValue(QStringLiteral("select segment_name || ' ' || bytes from user_segments")),
                 QStringLiteral("PEOPLE 65536"));
        QCOMPARE(firstValue(QStringLiteral("select count(*) from user_segments")), QStringLiteral("1"));
    }

    void rowIdColumnIsNamedAndTyped()
    {
        DataSet ds;
        ds.setSession(db->session.get());
        // A.RowId comes first, before the expansion of A.*, against a table named with its owner.
        ds.setSqlText(QStringLiteral("Select A.RowId,\n       A.*\nFrom TEST.PEOPLE A\nWhere 1=1"));
        ds.open();
        QCOMPARE(ds.fieldDef(0).name, QStringLiteral("ROWID"));
        // The first field is named ROWID and typed RowId, and the fields of A.* start after it
        // with ID.
        QCOMPARE(ds.fieldDef(0).type, FieldType::RowId);
        QCOMPARE(ds.fieldDef(1).name, QStringLiteral("ID"));
        // The data set reports that it can be modified and names TEST.PEOPLE as the table to
        // update.
        QVERIFY(ds.canModify());
        QCOMPARE(ds.updatableTable(), QStringLiteral("TEST.PEOPLE"));
    }

    void unsupportedStatementsFailWithTheEnginesMessage_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("position");
        QTest::newRow("outer join (+) with OR")
            << "select a.name\nfrom people a, people b\nwhere a.id = b.id (+) or a.id = 1" << 3 << 19;
        // A line of 0 means the slot only checks that a message and a nonzero code are present,
        // not where the error is.
        QTest::newRow("pl/sql block") << "begin null; end;" << 0 << 0;
        QTest::newRow("explain plan") << "explain plan for select * from dual" << 0 << 0;
        QTest::newRow("alter session") << "alter session set sql_trace = true" << 0 << 0;
        QTest::newRow("two statements") << "select 1 from dual;\nselect 2 from dual" << 2 << 1;
    }
    void unsupportedStatementsFailWithTheEnginesMessage()
    {
        QFETCH(QString, sql);
        QFETCH(int, line);
        QFETCH(int, position);
        DataSet ds;
        ds.setSession(db->session.get());
        ds.setSqlText(sql);
        try {
            ds.open();
            QFAIL("the statement must fail");
        } catch (const DatabaseError &e) {
            QVERIFY(!e.message().isEmpty());
            QVERIFY(e.code() != 0);
            if (line > 0) {
                QCOMPARE(e.line(), line);
                QCOMPARE(e.position(), position);
            }
        }
    }

    void errorPositionPointsIntoTheOriginalText_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("position");
        // Position 23 is the n of nosuch. The rewriting of sysdate and user earlier on the line
        // must not shift the reported column.
        QTest::newRow("after rewrites on the same line") << "select sysdate, user, nosuch from dual" << 1 << 23;
        // Position 12 is the o of obj#x. The markers :A and :B before and after it must not move
        // it either.
        QTest::newRow("after markers and #") << "select :A, obj#x, :B from dual" << 1 << 12;
        QTest::newRow("on the next line") << "select sysdate, :A x\n  from dual where no_such_col = 1" << 2 << 19;
    }
    void errorPositionPointsIntoTheOriginalText()
    {
        QFETCH(QString, sql);
        QFETCH(int, line);
        QFETCH(int, position);
        DataSet ds;
        ds.setSession(db->session.get());
        ds.setSqlText(sql);
        // The failure leaves the error's line and column on the data set, where the next two
        // checks read them.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, ds.open());
        QCOMPARE(ds.errorLine(), line);
        QCOMPARE(ds.errorPosition(), position);
    }

    void valuesOfAnotherStorageClassReadAsTheirColumn_data()
    {
        // SQLite keeps any value in any column; the row buffer stores each value as its
        // column's type says, converting what the engine holds otherwise, except a text
        // that is no number or date: that stays the text it is, never a number cut from it.
        QTest::addColumn<QString>("declared");
        QTest::addColumn<QString>("value"); // an SQLite literal
        QTest::addColumn<QString>("text");
        // The text is not a number, so it stays whole instead of being cut to the leading 4.
        QTest::newRow("whole number column, text") << "NUMBER(8)" << "'4 apples'" << "4 apples";
        // The value as the database holds it, not cut to the column's declared scale.
        QTest::newRow("whole number column, fraction") << "NUMBER(8)" << "7.9" << "7.9";
        // A whole number in a column with two decimal places displays as 3, not 3.00.
        QTest::newRow("number column, whole number") << "NUMBER(10,2)" << "3" << "3";
        QTest::newRow("number column, text") << "NUMBER(10,2)" << "'2.5 kg'" << "2.5 kg";
        QTest::newRow("text column, number") << "VARCHAR2(10)" << "0.5" << "0.5";
        // Bytes stored in a text column are read as text.
        QTest::newRow("text column, bytes") << "VARCHAR2(10)" << "X'414243'" << "ABC";
        // The CR/LF pair reads as a single line feed, and the trailing blanks are dropped.
        QTest::newRow("text column, padded CR/LF") << "VARCHAR2(20)" << "'a' || char(13, 10) || 'b  '" << "a\nb";
        // A whole number in a date column is not taken for a date and displays as its digits.
        QTest::newRow("date column, whole number") << "DATE" << "20200131" << "20200131";
        // Date text in stored form is shown in the session format, MM/DD/YYYY HH24:MI:SS.
        QTest::newRow("date column, stored form") << "DATE" << "'2021-06-15 13:45:10'" << "06/15/2021 13:45:10";
        // A date at midnight displays without its time.
        QTest::newRow("date column, 29th of February") << "DATE" << "'2000-02-29 00:00:00'" << "02/29/2000";
        // February 30 is not a valid date, so the value stays the text it was stored as.
        QTest::newRow("date column, 30th of February") << "DATE" << "'2001-02-30 00:00:00'" << "2001-02-30 00:00:00";
    }
    void valuesOfAnotherStorageClassReadAsTheirColumn()
    {
        QFETCH(QString, declared);
        QFETCH(QString, value);
        QFETCH(QString, text);
        db->session->execute(QStringLiteral("CREATE TABLE MIXED (V %1)").arg(declared));
        // The guard drops MIXED even when a QCOMPARE below returns early, so the next data row can
        // create the table again.
        const auto drop = qScopeGuard([this] { db->session->execute(QStringLiteral("DROP TABLE MIXED")); });
        db->session->execute(QStringLiteral("INSERT INTO MIXED VALUES (%1)").arg(value));
        QCOMPARE(firstValue(QStringLiteral("select v from mixed")), text);
    }

    // A NUMBER keeps the value the database holds: an id past 2^53 in a column of
    // fractions is no double, a whole number reads as one, a fraction as a double.
    void numbersReadAsTheDatabaseHoldsThem()
    {
        db->session->execute(QStringLiteral("CREATE TABLE EXACT (N NUMBER, W NUMBER(20))"));
        const auto drop = qScopeGuard([this] { db->session->execute(QStringLiteral("DROP TABLE EXACT")); });
        // The value 9007199254740993 is 2^53 + 1, which a double cannot hold exactly. It must
        // therefore come back as a qlonglong in both columns.
        db->session->execute(QStringLiteral("INSERT INTO EXACT VALUES (9007199254740993, 9007199254740993)"));
        db->session->execute(QStringLiteral("INSERT INTO EXACT VALUES (1.5, 2.5)"));
        db->session->execute(QStringLiteral("INSERT INTO EXACT VALUES (-3, -9223372036854775807)"));
        DataSet ds;
        ds.setSession(db->session.get());
        ds.setSqlText(QStringLiteral("select n, w from exact order by rowid"));
        ds.open();
        ds.fetchAll();
        // The column N, declared NUMBER with no precision, is typed Float. The column W, declared
        // NUMBER(20), is typed Integer.
        QCOMPARE(ds.fieldDef(0).type, FieldType::Float);
        QCOMPARE(ds.fieldDef(1).type, FieldType::Integer);
        const QVariant expected[3][2] = {{qlonglong(9007199254740993), qlonglong(9007199254740993)},
                                         {1.5, 2.5},
                                         {qlonglong(-3), qlonglong(-9223372036854775807)}};
        const char *texts[3][2] = {{"9007199254740993", "9007199254740993"}, {"1.5", "2.5"}, {"-3", "-9223372036854775807"}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 2; ++c) {
                // Comparing the meta types first catches a value that is equal only after
                // conversion, such as 1.5 read back as an integer.
                QCOMPARE(ds.value(r, c).metaType(), expected[r][c].metaType());
                QCOMPARE(ds.value(r, c), expected[r][c]);
                QCOMPARE(ds.text(r, c), QString::fromLatin1(texts[r][c]));
            }
        // Reading the large value as an integer gives back the exact number, with no rounding
        // through a double.
        QCOMPARE(ds.integer(0, 0), qint64(9007199254740993));
    }

    void trailingSemicolonIsAccepted()
    {
        // A trailing semicolon and a line comment after it are not treated as a second statement.
        QCOMPARE(firstValue(QStringLiteral("select 'x' from dual;  -- done")), QStringLiteral("x"));
    }

    void definitionCommitsPendingChanges()
    {
        db->session->execute(QStringLiteral("create table pending (x number)"));
        db->session->execute(QStringLiteral("insert into pending (x) values (1)"));
        // The insert leaves a transaction open.
        QVERIFY(db->session->inTransaction());
        // Creating a table ends that open transaction, committing the pending insert.
        db->session->execute(QStringLiteral("create table other (x number)"));
        QVERIFY(!db->session->inTransaction());
        db->session->rollback();
        // The earlier rollback had no effect, so the inserted row remains.
        QCOMPARE(firstValue(QStringLiteral("select count(*) from pending")), QStringLiteral("1"));
        // COMMIT and ROLLBACK as statements need no open transaction.
        db->session->execute(QStringLiteral("commit"));
        db->session->execute(QStringLiteral("rollback"));
    }

    void rewriteKeepsLiteralsAndComments()
    {
        // Sysdate, user, # and the marker inside the literal, the quoted name and the comment must
        // all come through untouched.
        const sqlite::RewrittenSql r = sqlite::rewriteForSqlite(
            QStringLiteral("select 'sysdate user #' , \"user\" -- sysdate\nfrom dual where x = :v and y = :V"),
            QStringLiteral("TEST"));
        // The markers :v and :V name one parameter, so both become ?1.
        QCOMPARE(r.text, QStringLiteral("select 'sysdate user #' , \"user\" -- sysdate\nfrom dual where x = ?1 and y = ?1"));
        // That parameter is listed once, in upper case. The quoted name "user" is recorded
        // separately with its case kept.
        QCOMPARE(r.parameters, QStringList({"V"}));
        QCOMPARE(r.quotedNames, QStringList({"user"}));
    }

    void demoDatabaseLogon()
    {
        const QString folder = demoDatabaseDirectory();
        // The test depends on the demo database's target: a missing one is a fault.
        QVERIFY2(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("SYS.db"))),
                 "The demo database has not been built (target vandrel_demo_db).");
        Session session;
        // Logs on as apps when the demo folder has APPS.db, and as sys otherwise.
        const QString user = QFileInfo::exists(QDir(folder).filePath(QStringLiteral("APPS.db"))) ? QStringLiteral("apps")
                                                                                              : QStringLiteral("sys");
        session.setLogon({user, QString(), QStringLiteral("Demo")});
        session.connect();
        DataSet ds;
        ds.setSession(&session);
        // The statement is passed as two lines, with the ORDER BY clause on the second.
        ds.setSql({QStringLiteral("Select A.UserName Owner, A.* From sys.all_users A"), QStringLiteral("Order by A.Username")});
        ds.setFetchBuffer(2500);
        // A fetch buffer of 2500 rows plus querying all records, so recordCount covers every row
        // and not just the first fetch.
        ds.setQueryAllRecords(true);
        ds.open();
        QVERIFY(ds.recordCount() > 0);
        // The alias Owner, being unquoted, comes back as OWNER.
        QCOMPARE(ds.fieldDef(0).name, QStringLiteral("OWNER"));
    }
};

// Unlike the lexer test, this one starts a full application object through QTEST_MAIN.
QTEST_MAIN(TestSqliteBackend)
#include "test_sqlite_backend.moc"
