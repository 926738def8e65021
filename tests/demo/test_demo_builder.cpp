// The demo database builder on small fixtures: how it reports broken scripts, that a
// failed build leaves the previous database in place, that script rows win over
// derived ones, that builds repeat exactly, and the generated benchmark owner.
#include "SchemaSpace.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A scripts folder with SYS's dictionary tables and one owner FIX, and the
// folder the builder writes into.
class Fixture {
public:
    // The fixture owner FIX gets two tables: PARENT, with a named primary key, and CHILD, whose
    // primary key, foreign key and unique key are all unnamed. It also gets two PARENT rows and
    // three CHILD rows. Later tests rely on these counts, such as CHILD's derived NUM_ROWS of 3
    // and PARENT's two columns, and on the unnamed keys getting generated names.
    Fixture()
    {
        QDir root(m_dir.path());
        root.mkpath(QStringLiteral("sql/SYS"));
        root.mkpath(QStringLiteral("sql/FIX"));
        root.mkpath(QStringLiteral("crossowner"));
        // The shared dictionary script is copied into the SYS folder, so every fixture starts with
        // the same SYS tables.
        QFile::copy(vandrel::test::testPath("VANDREL_DEMO_DICTIONARY_SCRIPT"), path(QStringLiteral("sql/SYS/00_dictionary.sql")));
        write(QStringLiteral("sql/FIX/01_tables.sql"),
              "CREATE TABLE PARENT (ID NUMBER(5) NOT NULL, NAME VARCHAR2(30), CONSTRAINT PARENT_PK PRIMARY KEY (ID));\n"
              "CREATE TABLE CHILD (ID NUMBER(5) NOT NULL PRIMARY KEY, PARENT_ID NUMBER(5) REFERENCES PARENT, UNIQUE (PARENT_ID, ID));\n"
              "INSERT INTO PARENT VALUES (1, 'first'), (2, 'second');\n"
              "INSERT INTO CHILD VALUES (10, 1), (11, 1), (12, 2);\n");
    }

    // Every path is resolved inside the temporary folder; output() is its "out" subfolder, the
    // default target of build().
    QString path(const QString &relative) const { return QDir(m_dir.path()).filePath(relative); }
    QString output() const { return path(QStringLiteral("out")); }

    // Truncate replaces an existing file's text, so a test can overwrite a script the fixture
    // already wrote. If the open fails, QVERIFY records the failure and returns from write only,
    // not from the calling test.
    void write(const QString &relative, const QByteArray &text) const
    {
        QFile file(path(relative));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    // Runs the builder; returns its exit code and keeps its error output.
    int build(const QStringList &extra = {}, const QString &output = {})
    {
        QProcess builder;
        // The fixed options point the builder at the fixture's sql and crossowner folders and at
        // an output folder. The extra arguments are appended after them, as with --big-rows in
        // benchOwnerIsGenerated.
        builder.start(vandrel::test::testPath("VANDREL_DEMO_BUILDER"),
                      QStringList{QStringLiteral("--scripts"), path(QStringLiteral("sql")), QStringLiteral("--cross-owner"),
                                  path(QStringLiteral("crossowner")), QStringLiteral("--output"),
                                  output.isEmpty() ? this->output() : output} + extra);
        // The wait is at most 120000 ms, two minutes. On a timeout the result is -1 and m_errors
        // keeps the previous run's text.
        if (!builder.waitForFinished(120000))
            return -1;
        m_errors = QString::fromUtf8(builder.readAllStandardError());
        // A crash maps to -1, so it is never confused with the 0 and 1 exit codes the tests
        // expect.
        return builder.exitStatus() == QProcess::NormalExit ? builder.exitCode() : -1;
    }
    QString errors() const { return m_errors; }

private:
    // QTemporaryDir deletes the whole tree when the fixture is destroyed, so each test, and each
    // data row, starts from fresh scripts and an empty output.
    QTemporaryDir m_dir;
    QString m_errors;
};

// Each row becomes its cells' strings joined by '|', and rows are joined by newlines. For example,
// one row of 777 and INVALID gives "777|INVALID", and no rows give an empty string. A null cell
// turns into an empty string, which is why callers wrap nullable columns in IFNULL(..., 'null').
QString dump(SchemaSpace &db, const QString &sql)
{
    QStringList lines;
    for (const QVariantList &row : db.rows(sql)) {
        QStringList cells;
        for (const QVariant &cell : row)
            cells.append(cell.toString());
        lines.append(cells.join(u'|'));
    }
    return lines.join(u'\n');
}

} // namespace

class TestDemoBuilder : public QObject {
    Q_OBJECT

private slots:
    // Each row breaks the build in one way: by writing a new FIX script, or a cross-owner script,
    // that the fixture lacks. It lists fragments that must all appear in the builder's error
    // output.
    void failedBuildReportsWhereAndKeepsThePreviousDatabase_data()
    {
        QTest::addColumn<QString>("script");      // relative path of the broken script
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("expected"); // fragments of the message

        QTest::newRow("syntax error") << "sql/FIX/02_more.sql" << QByteArray("CREATE TABLE T1 (A NUMBER);\n\nCREATE TABL T2 (B NUMBER);\n")
                                      << QStringList{"02_more.sql:3:8:", "near \"TABL\": syntax error"};
        QTest::newRow("failing row") << "sql/FIX/02_more.sql" << QByteArray("CREATE TABLE T1 (A NUMBER NOT NULL);\n-- a null\nINSERT INTO T1 VALUES (NULL);\n")
                                     << QStringList{"02_more.sql:3:", "NOT NULL constraint failed: T1.A"};
        QTest::newRow("not an Oracle type") << "sql/FIX/02_more.sql" << QByteArray("CREATE TABLE T1 (A INTEGER);\n")
                                            << QStringList{"FIX.T1.A", "is not an Oracle type"};
        QTest::newRow("lower-case name") << "sql/FIX/02_more.sql" << QByteArray("CREATE TABLE t1 (A NUMBER);\n")
                                         << QStringList{"\"t1\"", "is not an Oracle name"};
        QTest::newRow("foreign key to a missing table") << "sql/FIX/02_more.sql" << QByteArray("CREATE TABLE T1 (A NUMBER REFERENCES T9);\n")
                                                        << QStringList{"FIX.T1", "T9, which is not a table of FIX"};
        // CHILD row 13 points at PARENT 7, but the fixture only has PARENT rows 1 and 2.
        QTest::newRow("row without its parent") << "sql/FIX/02_more.sql" << QByteArray("INSERT INTO CHILD VALUES (13, 7);\n")
                                                << QStringList{"FIX.CHILD", "references a missing PARENT row"};
        // A cross-owner script that creates a table in FIX must be refused, even though it has
        // valid syntax.
        QTest::newRow("cross-owner script changes a schema") << "crossowner/01_rows.sql" << QByteArray("CREATE TABLE FIX.T5 (A NUMBER);\n")
                                                             << QStringList{"changed the schema of FIX"};
    }

    // The good build comes first so that FIX.db exists and can be compared byte for byte after the
    // broken build exits with 1. The failed build must leave that file unchanged and must not
    // leave its ".building" folder behind.
    void failedBuildReportsWhereAndKeepsThePreviousDatabase()
    {
        QFETCH(QString, script);
        QFETCH(QByteArray, text);
        QFETCH(QStringList, expected);
        Fixture fixture;
        QCOMPARE(fixture.build(), 0);
        const QByteArray before = [&] {
            QFile file(QDir(fixture.output()).filePath(QStringLiteral("FIX.db")));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        QVERIFY(!before.isEmpty());

        fixture.write(script, text);
        QCOMPARE(fixture.build(), 1);
        for (const QString &fragment : expected)
            QVERIFY2(fixture.errors().contains(fragment), qPrintable(fixture.errors()));

        QFile after(QDir(fixture.output()).filePath(QStringLiteral("FIX.db")));
        QVERIFY(after.open(QIODevice::ReadOnly));
        QVERIFY2(after.readAll() == before, "the previous database was changed");
        // The builder's work folder sits next to the output under the output name plus
        // ".building"; it must be gone after a failure.
        QVERIFY(!QFileInfo::exists(fixture.output() + QStringLiteral(".building")));
    }

    // A SYS script inserts its own dictionary rows for FIX.PARENT: OBJECT_ID 777, status INVALID
    // and NUM_ROWS 12345. The build must keep these values instead of the ones it would derive.
    // Anything the script did not supply still comes out derived: PARENT's two columns and CHILD's
    // count of 3 from its three inserted rows.
    void scriptRowsStandInForDerivedOnes()
    {
        Fixture fixture;
        fixture.write(QStringLiteral("sql/SYS/90_objects.sql"),
                      "INSERT INTO ALL_OBJECTS (OWNER, OBJECT_NAME, OBJECT_ID, OBJECT_TYPE, CREATED, LAST_DDL_TIME, STATUS)\n"
                      "VALUES ('FIX', 'PARENT', 777, 'TABLE', '2001-01-01 00:00:00', '2001-01-02 00:00:00', 'INVALID');\n"
                      "INSERT INTO ALL_TABLES (OWNER, TABLE_NAME, NUM_ROWS) VALUES ('FIX', 'PARENT', 12345);\n");
        QCOMPARE(fixture.build(), 0);
        // The second argument is the owner whose tables are queried unqualified, as ALL_OBJECTS
        // here and LEDGER_ENTRIES in the bench test.
        SchemaSpace db(fixture.output(), QStringLiteral("SYS"));
        QVERIFY2(db.isOpen(), qPrintable(db.error()));
        QCOMPARE(dump(db, QStringLiteral("SELECT OBJECT_ID, STATUS FROM ALL_OBJECTS WHERE OWNER = 'FIX' AND OBJECT_NAME = 'PARENT'")),
                 QStringLiteral("777|INVALID"));
        QCOMPARE(db.value(QStringLiteral("SELECT NUM_ROWS FROM ALL_TABLES WHERE OWNER = 'FIX' AND TABLE_NAME = 'PARENT'")).toInt(), 12345);
        // What the scripts left out is still derived.
        QCOMPARE(db.value(QStringLiteral("SELECT COUNT(*) FROM ALL_TAB_COLUMNS WHERE OWNER = 'FIX' AND TABLE_NAME = 'PARENT'")).toInt(), 2);
        QCOMPARE(db.value(QStringLiteral("SELECT NUM_ROWS FROM ALL_TABLES WHERE OWNER = 'FIX' AND TABLE_NAME = 'CHILD'")).toInt(), 3);
    }

    // A temporary NOT_ANALYZED table in a cross-owner script lists FIX.CHILD. The build must then
    // leave CHILD's NUM_ROWS and LAST_ANALYZED null, while PARENT still gets a row count.
    void tablesNamedNotAnalyzedKeepNoStatistics()
    {
        Fixture fixture;
        fixture.write(QStringLiteral("crossowner/70_not_analyzed.sql"),
                      "CREATE TEMP TABLE NOT_ANALYZED (OWNER TEXT, TABLE_NAME TEXT);\n"
                      "INSERT INTO NOT_ANALYZED VALUES ('FIX', 'CHILD');\n");
        QCOMPARE(fixture.build(), 0);
        SchemaSpace db(fixture.output(), QStringLiteral("SYS"));
        QVERIFY2(db.isOpen(), qPrintable(db.error()));
        QCOMPARE(dump(db, QStringLiteral("SELECT IFNULL(NUM_ROWS, 'null'), IFNULL(LAST_ANALYZED, 'null') FROM ALL_TABLES "
                                         "WHERE OWNER = 'FIX' AND TABLE_NAME = 'CHILD'")),
                 QStringLiteral("null|null"));
        QVERIFY(!db.value(QStringLiteral("SELECT NUM_ROWS FROM ALL_TABLES WHERE OWNER = 'FIX' AND TABLE_NAME = 'PARENT'")).isNull());
    }

    // The same scripts are built twice, into "out" and "again". Four dictionary views, dumped in a
    // fixed order, must match row for row, generated ids and names included. The non-empty check
    // keeps two empty dumps from counting as equal.
    void buildsRepeatExactly()
    {
        Fixture fixture;
        QCOMPARE(fixture.build(), 0);
        QCOMPARE(fixture.build({}, fixture.path(QStringLiteral("again"))), 0);
        SchemaSpace first(fixture.output(), QStringLiteral("SYS"));
        SchemaSpace second(fixture.path(QStringLiteral("again")), QStringLiteral("SYS"));
        for (const char *sql : {"SELECT * FROM ALL_OBJECTS ORDER BY OBJECT_ID",
                                "SELECT * FROM ALL_CONSTRAINTS ORDER BY OWNER, CONSTRAINT_NAME",
                                "SELECT * FROM ALL_INDEXES ORDER BY OWNER, INDEX_NAME",
                                "SELECT * FROM ALL_TAB_COLUMNS ORDER BY OWNER, TABLE_NAME, COLUMN_ID"}) {
            const QString dumped = dump(first, QLatin1String(sql));
            QVERIFY(!dumped.isEmpty());
            QCOMPARE(dumped, dump(second, QLatin1String(sql)));
        }
        // The unnamed keys of CHILD got generated names, its primary key index among them.
        QCOMPARE(dump(first, QStringLiteral("SELECT CONSTRAINT_TYPE, GENERATED FROM ALL_CONSTRAINTS WHERE OWNER = 'FIX' AND TABLE_NAME = 'CHILD' AND CONSTRAINT_TYPE IN ('P', 'U', 'R') ORDER BY 1")),
                 QStringLiteral("P|GENERATED NAME\nR|GENERATED NAME\nU|GENERATED NAME"));
        // Two of CHILD's constraints share their generated name with an index, the primary key
        // being one of them.
        QCOMPARE(first.value(QStringLiteral("SELECT COUNT(*) FROM ALL_INDEXES I JOIN ALL_CONSTRAINTS C ON C.OWNER = I.OWNER AND C.CONSTRAINT_NAME = I.INDEX_NAME WHERE I.TABLE_NAME = 'CHILD'")).toInt(), 2);
    }

    // The options ask for 2000 LEDGER_ENTRIES rows and 11 extra objects. The test expects BIG's
    // row count, its ALL_TABLES statistics, its BIG_ objects and its ALL_USERS entry to match
    // those options.
    void benchOwnerIsGenerated()
    {
        Fixture fixture;
        QCOMPARE(fixture.build({QStringLiteral("--big-rows"), QStringLiteral("2000"), QStringLiteral("--many-objects"), QStringLiteral("11")}), 0);
        SchemaSpace db(fixture.output(), QStringLiteral("BIG"));
        QVERIFY2(db.isOpen(), qPrintable(db.error()));
        QCOMPARE(db.value(QStringLiteral("SELECT COUNT(*) FROM LEDGER_ENTRIES")).toInt(), 2000);
        QCOMPARE(db.value(QStringLiteral("SELECT NUM_ROWS FROM SYS.ALL_TABLES WHERE OWNER = 'BIG' AND TABLE_NAME = 'LEDGER_ENTRIES'")).toInt(), 2000);
        // In LIKE an underscore matches any one character, so it is escaped here to require a
        // literal "BIG_" prefix.
        QCOMPARE(db.value(QStringLiteral("SELECT COUNT(*) FROM SYS.ALL_OBJECTS WHERE OWNER = 'BIG' AND OBJECT_NAME LIKE 'BIG\\_%' ESCAPE '\\'")).toInt(), 11);
        QCOMPARE(db.value(QStringLiteral("SELECT COUNT(*) FROM SYS.ALL_USERS WHERE USERNAME = 'BIG'")).toInt(), 1);
        // Mixed rows: some nulls, texts of different lengths, several currencies.
        QVERIFY(db.value(QStringLiteral("SELECT COUNT(*) FROM LEDGER_ENTRIES WHERE DESCRIPTION IS NULL")).toInt() > 0);
        QVERIFY(db.value(QStringLiteral("SELECT COUNT(*) FROM LEDGER_ENTRIES WHERE POSTED_DATE IS NULL")).toInt() > 0);
        QVERIFY(db.value(QStringLiteral("SELECT MAX(LENGTH(DESCRIPTION)) - MIN(LENGTH(DESCRIPTION)) FROM LEDGER_ENTRIES")).toInt() > 50);
        QCOMPARE(db.value(QStringLiteral("SELECT COUNT(DISTINCT CURRENCY_CODE) FROM LEDGER_ENTRIES")).toInt(), 4);

        // The same rows at every build.
        const QString sum = db.value(QStringLiteral("SELECT TOTAL(AMOUNT) || '/' || TOTAL(LENGTH(DESCRIPTION)) FROM LEDGER_ENTRIES")).toString();
        // The second build omits --many-objects, yet the total of AMOUNT and the total description
        // length must match the first build. The generated ledger rows therefore repeat exactly
        // and do not depend on that option.
        QCOMPARE(fixture.build({QStringLiteral("--big-rows"), QStringLiteral("2000")}, fixture.path(QStringLiteral("again"))), 0);
        SchemaSpace again(fixture.path(QStringLiteral("again")), QStringLiteral("BIG"));
        QCOMPARE(again.value(QStringLiteral("SELECT TOTAL(AMOUNT) || '/' || TOTAL(LENGTH(DESCRIPTION)) FROM LEDGER_ENTRIES")).toString(), sum);
    }
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestDemoBuilder)
#include "test_demo_builder.moc"
