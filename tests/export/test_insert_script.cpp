// The INSERT-script export: the lines per field type, both hosts' forms, and a script
// that gives back the same rows when it is run.
#include "DbFixture.h"
#include "db/DataSet.h"
#include "export/ExportObject.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTest>

using namespace vandrel;

// Each test gets an empty test database from init, builds its tables, opens a DataSet on a query
// and compares the lines TExportObject writes; the German default locale set in initTestCase stays
// for every test.
class TestInsertScript : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;

    // One EMP row with bound values; the hire date at midnight is what gives the "00:00:00" time
    // in the expected To_Date line.
    void createEmp()
    {
        db->session->execute(
            QStringLiteral("CREATE TABLE EMP (EMPNO NUMBER(4), ENAME VARCHAR2(10), HIREDATE DATE)"));
        db->session->execute(QStringLiteral("INSERT INTO EMP VALUES (:N, :E, :H)"),
                             {{QStringLiteral("N"), 7369},
                              {QStringLiteral("E"), QStringLiteral("SMITH")},
                              {QStringLiteral("H"), QDateTime(QDate(1980, 12, 17), QTime(0, 0))}});
    }

    // A table NUMBERS (N) with the rows 1..count.
    void createNumbers(int count)
    {
        db->session->execute(QStringLiteral("CREATE TABLE NUMBERS (N NUMBER(10))"));
        // A count of 0 leaves the table empty, which the "empty data set" row of
        // rowLimitAndFetchBuffer relies on.
        for (int i = 1; i <= count; ++i)
            db->session->execute(QStringLiteral("INSERT INTO NUMBERS VALUES (:N)"), {{QStringLiteral("N"), i}});
    }

    // The session is set before the text and the open, so the query runs on this test's database.
    void open(vdb::DataSet &ds, const QString &sql)
    {
        ds.setSession(db->session.get());
        ds.setSqlText(sql);
        ds.open();
    }

    // The lines of a script's statements, each line ended by a line feed.
    static QStringList linesOf(const QStringList &statements)
    {
        // The statements are joined with no separator because each one already carries its own
        // line feeds.
        const QString text = statements.join(QString());
        // An empty export gives no lines at all, not one empty line.
        if (text.isEmpty())
            return {};
        // QVERIFY2 returns from the function it sits in when it fails, and this function returns a
        // list, so the check runs in a lambda that returns void; a failure is still recorded and
        // the message shows the text's last 40 characters.
        [&] { QVERIFY2(text.endsWith(u'\n'), qPrintable(text.right(40))); }();
        // Only the final line feed is dropped before the split, so "a\n\n" gives {"a", ""}; that
        // kept empty line is why every expected list ends with "".
        return text.first(text.size() - 1).split(u'\n');
    }

    // Runs a script's statements, each on its own (they end on ");").
    void runBack(const QStringList &lines)
    {
        // Lines gather until a line that is exactly ");". Header and "-- Row n" lines before an
        // Insert are sent with it as SQL comments. Lines after the last ");" are never run.
        QStringList statement;
        for (const QString &line : lines) {
            statement << line;
            if (line == QLatin1String(");")) {
                // The closing ");" is sent as ")", so each statement goes to the session without
                // its semicolon.
                statement.last() = QStringLiteral(")");
                db->session->execute(statement.join(QLatin1Char('\n')));
                statement.clear();
            }
        }
    }

    // The maxRows of -1 exports every row, as rowLimitAndFetchBuffer shows with ten of ten. A
    // failure is only logged here, so each test decides through the lines it compares.
    static QStringList script(vdb::DataSet &ds, const QString &table, int maxRows = -1,
                              ScriptHost host = ScriptHost::QueryEditor)
    {
        QStringList statements;
        TExportObject exporter(host);
        // No progress callback is given; the statements come back through the list.
        const auto failure = exporter.Run(nullptr, &ds, {}, &statements, table, {}, maxRows);
        if (failure)
            qWarning() << failure->message;
        return linesOf(statements);
    }

private slots:
    void initTestCase()
    {
        // A locale with a decimal comma and dotted dates: the script must not follow it.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }

    // The test database uses the "sqlite" backend, while the statements use Oracle column types
    // and functions.
    void init() { db = makeTestDatabase(QStringLiteral("sqlite")); }
    void cleanup() { db.reset(); }

    // The host is stored as an int and turned back with ScriptHost(host). The query editor form
    // puts an empty line and "-- Row 1" before the statement, and the workbench form puts nothing.
    // In both forms each value is followed by its field name in lower case, and only the last
    // value has no comma.
    void empRowInBothForms_data()
    {
        QTest::addColumn<int>("host");
        QTest::addColumn<QStringList>("expected");
        const QStringList statement{"Insert Into EMP",
                                    "(",
                                    "EMPNO,",
                                    "ENAME,",
                                    "HIREDATE",
                                    ")",
                                    "Values",
                                    "(",
                                    "7369, -- empno",
                                    "'SMITH', -- ename",
                                    "To_Date('12/17/1980 00:00:00','MM/DD/YYYY HH24:MI:SS') -- hiredate",
                                    ");",
                                    ""};
        QTest::newRow("query editor") << int(ScriptHost::QueryEditor) << QStringList{"", "-- Row 1"} + statement;
        QTest::newRow("workbench") << int(ScriptHost::Workbench) << statement;
    }
    void empRowInBothForms()
    {
        QFETCH(int, host);
        QFETCH(QStringList, expected);
        createEmp();
        vdb::DataSet ds;
        open(ds, QStringLiteral("select empno, ename, hiredate from emp"));
        QCOMPARE(script(ds, QStringLiteral("EMP"), -1, ScriptHost(host)), expected);
    }

    // One value per case, in a column V of the declared type; "last" leaves V alone in
    // the row, otherwise a column after it follows.
    void valueLines_data()
    {
        // Each value's line differs when it is last: a quoted text drops its comma and is followed
        // directly by "--" with no space, while NULL and numbers keep a space. Numbers never use
        // the locale's comma or an exponent, so 1e20 is written out in full and 3000.0 becomes
        // "3000". Values past 2^53 keep every digit. LONG and RAW lines have no trailing field
        // comment.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("last");
        QTest::addColumn<QString>("expected");
        const QVariant null;
        QTest::newRow("quote doubled") << "VARCHAR2(20)" << QVariant("O'Brien") << false << "'O''Brien', -- v";
        QTest::newRow("string last") << "VARCHAR2(20)" << QVariant("SMITH") << true << "'SMITH'-- v";
        QTest::newRow("empty string is null") << "VARCHAR2(20)" << QVariant("") << false << "NULL, -- v";
        QTest::newRow("null string") << "VARCHAR2(20)" << null << true << "NULL -- v";
        QTest::newRow("negative integer") << "NUMBER(10)" << QVariant(-42) << false << "-42, -- v";
        QTest::newRow("big integer") << "NUMBER(18)" << QVariant(qint64(123456789012345678)) << true
                                     << "123456789012345678 -- v";
        QTest::newRow("null integer") << "NUMBER(10)" << null << false << "NULL, -- v";
        QTest::newRow("float full precision") << "NUMBER" << QVariant(1234.5678) << false << "1234.5678, -- v";
        QTest::newRow("float tenth") << "NUMBER" << QVariant(0.1) << true << "0.1 -- v";
        QTest::newRow("float whole") << "NUMBER" << QVariant(3000.0) << true << "3000 -- v";
        QTest::newRow("float tiny negative") << "NUMBER" << QVariant(-1.5e-7) << true << "-0.00000015 -- v";
        QTest::newRow("float million") << "NUMBER" << QVariant(1e6) << true << "1000000 -- v";
        QTest::newRow("float million and a half") << "NUMBER" << QVariant(1.5e6) << false << "1500000, -- v";
        QTest::newRow("float beyond 64 bits") << "NUMBER" << QVariant(1e20) << true << "100000000000000000000 -- v";
        QTest::newRow("float small with digits") << "NUMBER" << QVariant(-1.234e-5) << true << "-0.00001234 -- v";
        QTest::newRow("float large with digits") << "NUMBER" << QVariant(1.2345e25) << true
                                                 << "12345000000000000000000000 -- v";
        QTest::newRow("null float") << "NUMBER" << null << true << "NULL -- v";
        QTest::newRow("id past a double") << "NUMBER" << QVariant(qint64(9007199254740993)) << true
                                          << "9007199254740993 -- v";
        QTest::newRow("whole id past a double") << "NUMBER(20)" << QVariant(qint64(-9007199254740993)) << false
                                                << "-9007199254740993, -- v";
        QTest::newRow("infinity") << "BINARY_DOUBLE" << QVariant(qInf()) << false << "BINARY_DOUBLE_INFINITY, -- v";
        QTest::newRow("minus infinity") << "NUMBER" << QVariant(-qInf()) << true << "-BINARY_DOUBLE_INFINITY -- v";
        // A number column keeps what is no number as its text: quoted, never bare.
        QTest::newRow("decimal comma in a number column") << "NUMBER" << QVariant("1234,5") << false
                                                          << "'1234,5', -- v";
        QTest::newRow("words in a number column") << "NUMBER(10)" << QVariant("n/a, O'Hara") << true
                                                  << "'n/a, O''Hara' -- v";
        QTest::newRow("date and time") << "DATE" << QVariant(QDateTime(QDate(2021, 6, 5), QTime(13, 45, 10)))
                                       << false << "To_Date('06/05/2021 13:45:10','MM/DD/YYYY HH24:MI:SS'), -- v";
        QTest::newRow("null date") << "DATE" << null << false << "NULL, -- v";
        QTest::newRow("long text") << "LONG" << QVariant("it's long") << false << "'it''s long',";
        QTest::newRow("long text last") << "LONG" << QVariant("text") << true << "'text'";
        QTest::newRow("null long text") << "LONG" << null << false << "NULL,";
        // Bytes go in as a literal: the layer binds every value as text.
        QTest::newRow("bytes as hex") << "RAW(8)" << QVariant("X'00AB1F'") << false << "'00AB1F',";
        QTest::newRow("null bytes") << "RAW(8)" << null << true << "NULL";
    }
    void valueLines()
    {
        QFETCH(QString, type);
        QFETCH(QVariant, value);
        QFETCH(bool, last);
        QFETCH(QString, expected);
        // When V is not last, a second column W follows it, so V's line must end with a comma.
        db->session->execute(QStringLiteral("CREATE TABLE T (V %1%2)").arg(type, last ? "" : ", W NUMBER(1)"));
        // A RAW value is spliced into the SQL as its literal text, for example X'00AB1F'; every
        // other value is bound as :V.
        if (type.startsWith(QLatin1String("RAW")) && !value.isNull())
            db->session->execute(QStringLiteral("INSERT INTO T (V) VALUES (%1)").arg(value.toString()));
        else
            db->session->execute(QStringLiteral("INSERT INTO T (V) VALUES (:V)"), {{QStringLiteral("V"), value}});
        vdb::DataSet ds;
        open(ds, QStringLiteral("select * from t"));
        const QStringList lines = script(ds, QStringLiteral("T"));
        // "", "-- Row 1", Insert Into, "(", names, ")", "Values", "(", then the values.
        const int firstValue = 7 + ds.fieldCount();
        QCOMPARE(lines.value(firstValue - 1), QStringLiteral("("));
        QCOMPARE(lines.value(firstValue), expected);
    }

    // An expression column takes its type from its first row; a later row's text is
    // still one quoted value, and the script gives the rows back.
    void textAfterANumberInAnExpressionColumn()
    {
        createNumbers(3);
        db->session->execute(QStringLiteral("CREATE TABLE T (N NUMBER(10), V VARCHAR2(20))"));
        vdb::DataSet ds;
        open(ds, QStringLiteral("select n, case when n = 1 then 12 when n = 2 then '1234,5' else 'x'', 1' end as v "
                                "from numbers order by n"));
        QCOMPARE(ds.fieldDef(1).type, vdb::FieldType::Integer);
        const QStringList lines = script(ds, QStringLiteral("T"));
        // Only V's lines end in "-- v"; the N lines end in "-- n".
        const QStringList values = lines.filter(QRegularExpression(QStringLiteral("-- v$")));
        QCOMPARE(values, (QStringList{"12 -- v", "'1234,5' -- v", "'x'', 1' -- v"}));
        // The script names table T, so the rows go into the empty T made above.
        runBack(lines);
        vdb::DataSet copy;
        open(copy, QStringLiteral("select v from t order by n"));
        // All rows are fetched first, so recordCount counts all three and not just one fetch
        // buffer.
        copy.fetchAll();
        QCOMPARE(copy.recordCount(), 3);
        QCOMPARE((QStringList{copy.text(0, 0), copy.text(1, 0), copy.text(2, 0)}),
                 (QStringList{"12", "1234,5", "x', 1"}));
    }

    // With an empty title the workbench writes "Insert Into " with its trailing space and no name.
    // With one field, neither the name nor the value has a comma.
    void oneFieldHasNoCommas()
    {
        createNumbers(1);
        vdb::DataSet ds;
        open(ds, QStringLiteral("select n from numbers"));
        const QStringList lines = script(ds, QString(), -1, ScriptHost::Workbench);
        QCOMPARE(lines, QStringList({"Insert Into ", "(", "N", ")", "Values", "(", "1 -- n", ");", ""}));
    }

    void unnamedTableInTheQueryEditor()
    {
        createNumbers(1);
        vdb::DataSet ds;
        open(ds, QStringLiteral("select n from numbers"));
        // In the query editor an empty title becomes <Table_Name>; it is at index 2, after the
        // leading empty line and "-- Row 1".
        QCOMPARE(script(ds, QString()).value(2), QStringLiteral("Insert Into <Table_Name>"));
    }

    // The title the user may edit is a table name only when it is a plain identifier (or
    // owner.table of two); anything else goes in as one double-quoted name.
    void tableNameAsWritten_data()
    {
        // Each row gives the title passed to the exporter and how it must appear after "Insert
        // Into ". Quoting doubles any inner double quote, for example A"B becomes "A""B".
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("written");
        QTest::newRow("plain") << "PO_HEADERS_ALL" << "PO_HEADERS_ALL";
        QTest::newRow("owner and table") << "PO.PO_HEADERS_ALL" << "PO.PO_HEADERS_ALL";
        QTest::newRow("mixed case stays") << "Emp_Copy" << "Emp_Copy";
        QTest::newRow("quote and statement") << "my tab'le; drop" << "\"my tab'le; drop\"";
        QTest::newRow("inner double quote") << "A\"B" << "\"A\"\"B\"";
        QTest::newRow("comment") << "EMP --" << "\"EMP --\"";
        QTest::newRow("three parts") << "A.B.C" << "\"A.B.C\"";
        QTest::newRow("digit first") << "1EMP" << "\"1EMP\"";
    }
    void tableNameAsWritten()
    {
        QFETCH(QString, title);
        QFETCH(QString, written);
        createNumbers(1);
        vdb::DataSet ds;
        open(ds, QStringLiteral("select n from numbers"));
        // The workbench form has no leading lines, so the Insert line is at index 0.
        QCOMPARE(script(ds, title, -1, ScriptHost::Workbench).value(0), QStringLiteral("Insert Into ") + written);
    }

    // A quoted title names a table the database takes: the script runs into it.
    void quotedTableNameRuns()
    {
        createNumbers(2);
        // The table is made under the quoted name, so only a script that writes exactly "my
        // tab'le" in double quotes can insert into it.
        db->session->execute(QStringLiteral("CREATE TABLE \"my tab'le\" (N NUMBER(10))"));
        vdb::DataSet ds;
        open(ds, QStringLiteral("select n from numbers order by n"));
        const QStringList lines = script(ds, QStringLiteral("my tab'le"), -1, ScriptHost::Workbench);
        QStringList statement;
        // This splits statements the same way runBack does, so both of the rows' statements run
        // and the count must be 2.
        for (const QString &line : lines) {
            statement << (line == QLatin1String(");") ? QStringLiteral(")") : line);
            if (line == QLatin1String(");")) {
                db->session->execute(statement.join(u'\n'));
                statement.clear();
            }
        }
        vdb::DataSet copy;
        open(copy, QStringLiteral("select count(*) from \"my tab'le\""));
        QCOMPARE(copy.integer(0, 0), 2);
    }

    // A query editor's columns: pseudo-columns and expressions are no columns of a
    // table and are left out (the expressions named in the script's header); a name made
    // with quotes is written quoted. The script runs back into a table of those columns.
    void onlyTableColumnsAreWritten()
    {
        // The mixed-case names need quotes, and 9007199254740993 is 2^53 + 1, which a double
        // cannot hold, so the copy checks that the exporter keeps it exact.
        db->session->execute(QStringLiteral("CREATE TABLE PAIRS (N NUMBER(10), \"Total Pay\" NUMBER, \"Ename\" VARCHAR2(10))"));
        db->session->execute(QStringLiteral("INSERT INTO PAIRS VALUES (1, 9007199254740993, 'Müller')"));
        db->session->execute(QStringLiteral("CREATE TABLE PAIRS_COPY (N NUMBER(10), \"Total Pay\" NUMBER, \"Ename\" VARCHAR2(10))"));
        vdb::DataSet ds;
        // level and rowid are pseudo-columns, while n || 'X' and the scalar subquery are
        // expressions. With one row, the connect by gives one row.
        open(ds, QStringLiteral("select level, rowid, n, n || 'X', \"Total Pay\", \"Ename\", (select count(*) from pairs) "
                                "from pairs start with n = 1 connect by prior n = n - 1"));
        const QStringList lines = script(ds, QStringLiteral("PAIRS_COPY"), -1, ScriptHost::Workbench);
        // Only the two expressions, fields 3 and 6, are named in the header, under the names the
        // data set gives them; the pseudo-columns are dropped without a mention. The quoted name
        // "Total Pay" becomes "-- total pay" in its value line.
        const QStringList expected{"-- Left out, being expressions and no columns of a table:",
                                   "--   " + ds.fieldDef(3).name,
                                   "--   " + ds.fieldDef(6).name,
                                   "",
                                   "Insert Into PAIRS_COPY",
                                   "(",
                                   "N,",
                                   "\"Total Pay\",",
                                   "\"Ename\"",
                                   ")",
                                   "Values",
                                   "(",
                                   "1, -- n",
                                   "9007199254740993, -- total pay",
                                   "'Müller'-- ename",
                                   ");",
                                   ""};
        QCOMPARE(lines, expected);
        QStringList statement;
        // The four header lines (three comments and an empty line) are skipped. The statement is
        // never cleared, which works only because there is a single row.
        for (const QString &line : lines.mid(4)) {
            statement << (line == QLatin1String(");") ? QStringLiteral(")") : line);
            if (line == QLatin1String(");"))
                db->session->execute(statement.join(u'\n'));
        }
        vdb::DataSet copy;
        open(copy, QStringLiteral("select n, \"Total Pay\", \"Ename\" from pairs_copy"));
        // The big value must come back as that exact integer, not as a rounded double.
        QCOMPARE(copy.value(0, 1), QVariant(qlonglong(9007199254740993)));
        QCOMPARE(copy.text(0, 2), QStringLiteral("Müller"));
    }

    // The row locator that a table's data grid starts with is no column of the table.
    void rowIdIsLeftOut_data()
    {
        // The row locator is placed first and then last; both must give the same script with only
        // N and T.
        QTest::addColumn<QString>("select");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("first") << "select rowid, n, t from pairs"
                               << QStringList{"Insert Into PAIRS", "(", "N,", "T", ")", "Values", "(",
                                              "1, -- n", "'one'-- t", ");", ""};
        QTest::newRow("last") << "select n, t, rowid from pairs"
                              << QStringList{"Insert Into PAIRS", "(", "N,", "T", ")", "Values", "(",
                                             "1, -- n", "'one'-- t", ");", ""};
    }
    void rowIdIsLeftOut()
    {
        QFETCH(QString, select);
        QFETCH(QStringList, expected);
        db->session->execute(QStringLiteral("CREATE TABLE PAIRS (N NUMBER(10), T VARCHAR2(10))"));
        db->session->execute(QStringLiteral("INSERT INTO PAIRS VALUES (1, 'one')"));
        vdb::DataSet ds;
        open(ds, select);
        // This checks that the locator really has the RowId field type, at index 0 or 2, before
        // the script is compared.
        QCOMPARE(ds.fieldDef(select.startsWith(QLatin1String("select rowid")) ? 0 : 2).type, vdb::FieldType::RowId);
        QCOMPARE(script(ds, QStringLiteral("PAIRS"), -1, ScriptHost::Workbench), expected);
    }

    // Rows to create, the maxRows passed to the exporter, and the number of statements expected. A
    // limit above the row count just gives every row.
    void rowLimitAndFetchBuffer_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("maxRows");
        QTest::addColumn<int>("expectedStatements");
        QTest::newRow("two of ten") << 10 << 2 << 2;
        QTest::newRow("all of ten across fetch buffers") << 10 << -1 << 10;
        QTest::newRow("limit above the rows") << 3 << 5 << 3;
        QTest::newRow("empty data set") << 0 << -1 << 0;
    }
    void rowLimitAndFetchBuffer()
    {
        QFETCH(int, rows);
        QFETCH(int, maxRows);
        QFETCH(int, expectedStatements);
        createNumbers(rows);
        vdb::DataSet ds;
        // A fetch buffer of 3 is set before opening, so ten rows take four fetches and the export
        // has to keep fetching.
        ds.setFetchBuffer(3);
        open(ds, QStringLiteral("select n from numbers order by n"));
        const QStringList lines = script(ds, QStringLiteral("NUMBERS"), maxRows);
        QCOMPARE(lines.count(QStringLiteral(");")), expectedStatements);
        // Each row gives "-- Row n", "Insert Into NUMBERS", "(", "N", ")", "Values", "(", the
        // value, ");" and "": ten lines. The empty data set is expected to give the single leading
        // line.
        QCOMPARE(lines.size(), 1 + 10 * expectedStatements); // the leading empty line, then 10 per row
        if (expectedStatements > 0) {
            QCOMPARE(lines.last(), QString());
            // The last line is "", the one before is ");", so size-3 is the last value line; with
            // rows ordered 1..n, that value equals the statement count, for example "2 -- n" for
            // two of ten.
            QCOMPARE(lines.at(lines.size() - 3), QStringLiteral("%1 -- n").arg(expectedStatements));
            // The export leaves the data set on its first record again.
            QCOMPARE(ds.recNo(), 0); // back on the first record
        }
    }

    void progressCountsRowsAndFieldVisits()
    {
        createEmp();
        // The second row gives EMPNO only, so its ENAME and HIREDATE are null.
        db->session->execute(QStringLiteral("INSERT INTO EMP (EMPNO) VALUES (7499)"));
        vdb::DataSet ds;
        open(ds, QStringLiteral("select empno, ename, hiredate from emp"));
        QStringList texts;
        QStringList statements;
        TExportObject exporter;
        // Run returns nothing on success; the callback collects every progress text in order.
        QVERIFY(!exporter.Run(nullptr, &ds, [&](const QString &t) { texts << t; }, &statements, "EMP", {}, -1));
        QVERIFY(!texts.isEmpty());
        // Only the last text is checked. Columns=6 is two rows times three fields, and the time is
        // minutes, seconds and a two-place fraction whose first place may be a space.
        static const QRegularExpression shape(
            QStringLiteral("^Processing: Rows=3, Columns=6, Elapsed Time: \\d\\d:\\d\\d\\.[ \\d]\\d$"));
        QVERIFY2(shape.match(texts.last()).hasMatch(), qPrintable(texts.last()));
    }

    // The script of awkward values, run into an empty copy of the table, gives the same rows.
    void scriptRunsBackIntoEqualRows()
    {
        // Both tables share one column list, so the copy has the same types as the source.
        const QString columns = QStringLiteral("(ID NUMBER(10), NAME VARCHAR2(40), AMOUNT NUMBER, "
                                               "HIRED DATE, NOTES LONG, RAWV RAW(8))");
        db->session->execute(QStringLiteral("CREATE TABLE SOURCE_ROWS ") + columns);
        db->session->execute(QStringLiteral("CREATE TABLE COPY_ROWS ") + columns);
        struct Row {
            QVariant id, name, amount, hired, notes, raw;
        };
        const QVariant null;
        // The values cover a quote, an embedded line feed, text that looks like a comment, a
        // doubled quote, empty text, a leap-day date, 1e20 and -1e-9; raw values are SQL literals,
        // where "NULL" stands for no bytes.
        const Row rows[] = {
            {1, "O'Brien", 1234.5678, QDateTime(QDate(1980, 12, 17), QTime(0, 0)), "two\nlines", "X'01FF'"},
            {2, null, 0.1, QDateTime(QDate(2000, 2, 29), QTime(23, 59, 59)), null, "NULL"},
            {3, "-- not a comment", -1e-9, null, "it''s", "X'0ABC'"},
            {null, "x'", 1e20, QDateTime(QDate(1999, 1, 1), QTime(1, 2, 3)), "", "NULL"},
        };
        // Raw literals are spliced into the text and the other five values are bound by name.
        for (const Row &r : rows)
            db->session->execute(
                QStringLiteral("INSERT INTO SOURCE_ROWS VALUES (:I, :N, :A, :H, :T, %1)").arg(r.raw.toString()),
                {{"I", r.id}, {"N", r.name}, {"A", r.amount}, {"H", r.hired}, {"T", r.notes}});

        vdb::DataSet source;
        open(source, QStringLiteral("select * from source_rows order by id"));
        const QStringList lines = script(source, QStringLiteral("COPY_ROWS"));
        runBack(lines);

        vdb::DataSet copy;
        open(copy, QStringLiteral("select * from copy_rows order by id"));
        // Both sets are fetched in full, so the counts and the cells cover every row.
        source.fetchAll();
        copy.fetchAll();
        QCOMPARE(copy.recordCount(), source.recordCount());
        for (int r = 0; r < source.recordCount(); ++r)
            for (int c = 0; c < source.fieldCount(); ++c) {
                const auto where = QStringLiteral("row %1 %2").arg(r).arg(source.fieldDef(c).name);
                // Null flags are compared on their own, so a null read back as an equal-looking
                // value is still caught.
                QVERIFY2(copy.isNull(r, c) == source.isNull(r, c), qPrintable(where));
                QVERIFY2(copy.value(r, c) == source.value(r, c), qPrintable(where));
            }
    }

    // A fetch error half-way: the database's message, and the statements written so far stay.
    void fetchErrorKeepsTheLinesWritten()
    {
        // Only row 5 holds "abc", so to_number fails when that row is fetched.
        db->session->execute(QStringLiteral("CREATE TABLE CODES (N NUMBER(10), T VARCHAR2(10))"));
        for (int i = 1; i <= 6; ++i)
            db->session->execute(QStringLiteral("INSERT INTO CODES VALUES (:N, :T)"),
                                 {{QStringLiteral("N"), i}, {QStringLiteral("T"), i == 5 ? "abc" : "1"}});
        vdb::DataSet ds;
        // A fetch buffer of 2 reads rows in pairs, so the failing pair comes after four rows have
        // already been written.
        ds.setFetchBuffer(2);
        open(ds, QStringLiteral("select n, to_number(t) from codes"));
        QStringList statements;
        TExportObject exporter;
        const auto failure = exporter.Run(nullptr, &ds, {}, &statements, "CODES", {}, -1);
        QVERIFY(failure.has_value());
        QVERIFY2(failure->message.startsWith(QLatin1String("Oracle Error: ")), qPrintable(failure->message));
        // The four statements written before the failing fetch stay in the list.
        QCOMPARE(linesOf(statements).count(QStringLiteral(");")), 4);
    }

    void failureTexts_data()
    {
        QTest::addColumn<bool>("database");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("sound");
        // A database error gets the "Oracle Error: " prefix and the Help sound; any other
        // exception gets "Non Oracle Error: " and the Sigh sound, with the same message text.
        QTest::newRow("database error") << true << "Oracle Error: ORA-01722: invalid number" << "wav\\Help.Wav";
        QTest::newRow("other error") << false << "Non Oracle Error: ORA-01722: invalid number" << "wav\\Sigh.Wav";
    }
    void failureTexts()
    {
        QFETCH(bool, database);
        QFETCH(QString, message);
        QFETCH(QString, sound);
        const QString text = QStringLiteral("ORA-01722: invalid number");
        // The exception's type picks the overload of exportFailureOf.
        const ExportFailure failure = database ? exportFailureOf(vdb::DatabaseError(text))
                                               : exportFailureOf(std::runtime_error(text.toStdString()));
        QCOMPARE(failure.message, message);
        QCOMPARE(failure.sound, sound);
    }
};

// No window is shown by these tests, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(TestInsertScript)
#include "test_insert_script.moc"
