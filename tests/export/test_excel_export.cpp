// The worksheet export, read back from the written file: cells, colours, formats,
// page setup, sheet and file names, limits and failures.
#include "DbFixture.h"
#include "SheetReader.h"
#include "db/DataSet.h"
#include "export/ExcelObject.h"
#include "export/ExportFiles.h"
#include "xlsx/XlsxWorkbook.h"

#include <QDir>
#include <QStandardPaths>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>
#include <csignal>
#include <limits>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace vandrel;

namespace {
// ARGB font colours as styles.xml writes them, compared against SheetCell::fontColour.
const QString Red = QStringLiteral("FFFF0000");
const QString Blue = QStringLiteral("FF0000FF");
const QString Green = QStringLiteral("FF008000");
const QString Black = QStringLiteral("FF000000");

// The worksheet date number of a date and time (days since 30 December 1899).
double excelDate(const QDateTime &when)
{
    // For example, 20 February 2021 13:45:10 is 44247 days after the epoch, plus 49510 s / 86400 s
    // ≈ 0.573032, giving about 44247.573032.
    return QDate(1899, 12, 30).daysTo(when.date()) + when.time().msecsSinceStartOfDay() / 86400000.0;
}
} // namespace

// init gives each test a fresh SQLite test database and an empty temporary folder, and cleanup
// drops both, so tables created by one test never reach another.
class TestExcelExport : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;
    // Every workbook of a test is written here, and the folder is deleted with it in cleanup.
    std::unique_ptr<QTemporaryDir> folder;

    // EMP (EMPNO, ENAME, SAL, HIREDATE, COMM) with rows from a fixed table.
    void createEmp()
    {
        db->session->execute(QStringLiteral(
            "CREATE TABLE EMP (EMPNO NUMBER(4), ENAME VARCHAR2(10), SAL NUMBER, HIREDATE DATE, COMM NUMBER(7,2))"));
        struct Row {
            int empno;
            QVariant ename, sal, hired, comm;
        };
        const QVariant null;
        // Three rows cover a negative number and id, a NULL name, a NULL date, a zero salary, NULL
        // and zero commissions, and a name with an apostrophe.
        const Row rows[] = {
            {7369, "SMITH", 800.5, QDateTime(QDate(1980, 12, 17), QTime(0, 0)), null},
            {-7499, null, -1600.25, QDateTime(QDate(2021, 2, 20), QTime(13, 45, 10)), 300},
            {7521, "O'Hara", 0.0, null, 0},
        };
        for (const Row &r : rows)
            db->session->execute(QStringLiteral("INSERT INTO EMP VALUES (:N, :E, :S, :H, :C)"),
                                 {{"N", r.empno}, {"E", r.ename}, {"S", r.sal}, {"H", r.hired}, {"C", r.comm}});
    }

    // NUMBERS holds N = 1..count in order, with T the text "n" plus the number, so row k of the
    // sheet can be checked against k − 1.
    void createNumbers(int count)
    {
        db->session->execute(QStringLiteral("CREATE TABLE NUMBERS (N NUMBER(10), T VARCHAR2(10))"));
        for (int i = 1; i <= count; ++i)
            db->session->execute(QStringLiteral("INSERT INTO NUMBERS VALUES (:N, :T)"),
                                 {{QStringLiteral("N"), i}, {QStringLiteral("T"), QStringLiteral("n%1").arg(i)}});
    }

    // fetchBuffer sets how many rows each fetch brings; the row-limit and fetch-error tests use
    // small values so the export spans several fetches.
    void open(vdb::DataSet &ds, const QString &sql, int fetchBuffer = 100)
    {
        ds.setSession(db->session.get());
        ds.setFetchBuffer(fetchBuffer);
        ds.setSqlText(sql);
        ds.open();
    }

    // Runs the export into the test folder; fails the test on an error.
    QString exportRows(TExcelObject &excel, vdb::DataSet &ds, const QString &title, QList<bool> columns = {},
                       int maxRows = -1, QStringList *texts = nullptr)
    {
        // An empty list means every field of the data set is exported.
        if (columns.isEmpty())
            columns = QList<bool>(ds.fieldCount(), true);
        excel.setFolder(folder->path());
        // Run returns an optional failure. The progress callback only collects texts when a list
        // is given, so most tests pass nullptr.
        const auto failure = excel.Run(
            db->session.get(), &ds, [texts](const QString &t) { if (texts) *texts << t; }, title, columns, maxRows);
        if (failure)
            qWarning() << failure->message;
        // An empty name on failure makes the callers' existence checks fail as well as the
        // warning.
        return failure ? QString() : excel.fileName();
    }

private slots:
    void init()
    {
        db = makeTestDatabase(QStringLiteral("sqlite"));
        folder = std::make_unique<QTemporaryDir>();
    }
    void cleanup()
    {
        db.reset();
        folder.reset();
    }

    // Checks values, colours, NULL handling and the date format of every kind of field that EMP
    // holds.
    void cellsColoursAndFormats()
    {
        createEmp();
        vdb::DataSet ds;
        open(ds, QStringLiteral("select empno, ename, sal, hiredate, comm from emp order by ename"));
        TExcelObject excel;
        const QString file = exportRows(excel, ds, QStringLiteral("EMP"));
        QVERIFY(QFileInfo::exists(file));
        const auto cells = SheetReader(file).cells();

        // Header: field names, white bold on black.
        QCOMPARE(cells.value("A1").value, QStringLiteral("EMPNO"));
        QCOMPARE(cells.value("E1").value, QStringLiteral("COMM"));
        QCOMPARE(cells.value("A1").fontColour, QStringLiteral("FFFFFFFF"));
        QVERIFY(cells.value("A1").bold);

        // Rows come in the data set's order: NULL name first, then O'Hara, then SMITH.
        QCOMPARE(cells.value("A2").value, QStringLiteral("-7499"));
        // EMPNO and SAL of this row are both negative, and both are red.
        QCOMPARE(cells.value("A2").fontColour, Red);
        QVERIFY(cells.value("B2").value.isEmpty()); // a NULL is an empty cell
        QCOMPARE(cells.value("C2").value, QStringLiteral("-1600.25"));
        QCOMPARE(cells.value("C2").fontColour, Red);
        // Compared within 1e-8, since the time of day is a binary fraction; a midnight date is a
        // whole number and is compared exactly below.
        QVERIFY(qAbs(cells.value("D2").value.toDouble() - excelDate(QDateTime(QDate(2021, 2, 20), QTime(13, 45, 10)))) < 1e-8);
        QCOMPARE(cells.value("D2").numberFormat, QStringLiteral("mm/dd/yyyy hh:mm:ss"));
        QCOMPARE(cells.value("D2").fontColour, Green);

        QCOMPARE(cells.value("B3").value, QStringLiteral("O'Hara"));
        QCOMPARE(cells.value("B3").fontColour, Black);
        QCOMPARE(cells.value("C3").value, QStringLiteral("0")); // zero is blue, as positive
        QCOMPARE(cells.value("C3").fontColour, Blue);
        // A NULL date may be left out as a cell or written empty; either passes.
        QVERIFY(!cells.contains("D3") || cells.value("D3").value.isEmpty());

        QCOMPARE(cells.value("D4").value.toDouble(), excelDate(QDateTime(QDate(1980, 12, 17), QTime(0, 0))));
        QVERIFY(!cells.contains("E4") || cells.value("E4").value.isEmpty()); // NULL, not 0
        // Three data rows under the header end at row 4.
        QVERIFY(!cells.contains("A5"));
        // The export leaves the data set at record number 0; an empty data set gives -1 in the
        // row-limit test.
        QCOMPARE(ds.recNo(), 0);
    }

    // The third column only: its negative number is red in column A.
    void uncheckedColumnsBeforeANegativeNumber()
    {
        createEmp();
        vdb::DataSet ds;
        open(ds, QStringLiteral("select ename, hiredate, empno from emp order by empno"));
        TExcelObject excel;
        // Only EMPNO is checked, so it moves to column A, and ordering by empno puts −7499 first.
        const auto cells = SheetReader(exportRows(excel, ds, "EMP", {false, false, true})).cells();
        QCOMPARE(cells.value("A1").value, QStringLiteral("EMPNO"));
        QCOMPARE(cells.value("A2").value, QStringLiteral("-7499"));
        QCOMPARE(cells.value("A2").fontColour, Red);
        QCOMPARE(cells.value("A3").fontColour, Blue);
        // The unchecked columns leave no cells behind, not even in the header.
        QVERIFY(!cells.contains("B1") && !cells.contains("B2"));
    }

    void rowLimits_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("maxRows");
        QTest::addColumn<int>("fetchBuffer");
        QTest::addColumn<int>("lastRow"); // last worksheet row written (1: the header only)
        // lastRow is the header plus min(rows, maxRows); for example, 10 of 50 gives 1 + 10 = 11,
        // and −1 means no limit.
        QTest::newRow("10 of 50") << 50 << 10 << 100 << 11;
        QTest::newRow("all of 50") << 50 << -1 << 100 << 51;
        QTest::newRow("limit 0") << 50 << 0 << 100 << 1;
        QTest::newRow("no rows") << 0 << -1 << 100 << 1;
        QTest::newRow("100 rows at fetch buffer 25") << 100 << -1 << 25 << 101;
        // The largest int as a limit must behave like no limit, giving 51 for 50 rows.
        QTest::newRow("the largest maximum") << 50 << std::numeric_limits<int>::max() << 100 << 51;
    }
    void rowLimits()
    {
        QFETCH(int, rows);
        QFETCH(int, maxRows);
        QFETCH(int, fetchBuffer);
        QFETCH(int, lastRow);
        createNumbers(rows);
        vdb::DataSet ds;
        open(ds, QStringLiteral("select n, t from numbers order by n"), fetchBuffer);
        TExcelObject excel;
        const auto cells = SheetReader(exportRows(excel, ds, "NUMBERS", {}, maxRows)).cells();
        QCOMPARE(cells.value("A1").value, QStringLiteral("N"));
        // The T column of the last row must exist, and nothing may follow it in column A.
        QVERIFY(cells.contains(QStringLiteral("B%1").arg(lastRow)));
        QVERIFY(!cells.contains(QStringLiteral("A%1").arg(lastRow + 1)));
        // Row k holds N = k − 1, for example 10 in row 11.
        if (lastRow > 1)
            QCOMPARE(cells.value(QStringLiteral("A%1").arg(lastRow)).value, QString::number(lastRow - 1));
        // rowsWritten counts data rows only, without the header.
        QCOMPARE(excel.rowsWritten(), lastRow - 1);
        QVERIFY(excel.notice().isEmpty());
        QCOMPARE(ds.recNo(), rows > 0 ? 0 : -1);
    }

    void progressText_data()
    {
        QTest::addColumn<QList<bool>>("columns");
        QTest::addColumn<QString>("expected");
        // Both rows expect the same text, whichever columns are checked.
        QTest::newRow("both columns") << QList<bool>{true, true} << "Rows=5, Columns=6";
        QTest::newRow("no column checked") << QList<bool>{false, false} << "Rows=5, Columns=6";
    }
    void progressText()
    {
        QFETCH(QList<bool>, columns);
        QFETCH(QString, expected);
        createEmp();
        vdb::DataSet ds;
        open(ds, QStringLiteral("select ename, sal from emp"));
        TExcelObject excel;
        QStringList texts;
        const QString file = exportRows(excel, ds, "EMP", columns, -1, &texts);
        QVERIFY(!texts.isEmpty());
        static const QRegularExpression shape(
            QStringLiteral("^Processing: (Rows=\\d+, Columns=\\d+), Elapsed Time: \\d\\d:\\d\\d\\.\\d+$"));
        const auto match = shape.match(texts.last());
        QVERIFY2(match.hasMatch(), qPrintable(texts.last()));
        QCOMPARE(match.captured(1), expected);
        // With no column checked, SheetReader finds no c element at all.
        if (!columns.contains(true)) // an empty worksheet, still with its page setup
            QVERIFY(SheetReader(file).cells().isEmpty());
    }

    void pageSetup()
    {
        createNumbers(1);
        vdb::DataSet ds;
        open(ds, QStringLiteral("select n from numbers"));
        TExcelObject excel;
        const SheetReader sheet(exportRows(excel, ds, "NUMBERS"));
        const QString xml = sheet.part("xl/worksheets/sheet1.xml");
        // The header and footer codes are XML-escaped, so each & appears as &amp; in the part.
        QVERIFY(xml.contains(QStringLiteral("<printOptions gridLines=\"1\"/>")));
        QVERIFY(xml.contains(QStringLiteral("orientation=\"landscape\"")));
        QVERIFY(xml.contains(QStringLiteral("<oddHeader>&amp;C&amp;B &amp;A</oddHeader>")));
        QVERIFY(xml.contains(QStringLiteral("<oddFooter>&amp;LDate:&amp;D &amp;T&amp;CPage:&amp;P of &amp;N</oddFooter>")));
        // A defined name in workbook.xml refers to row 1 of the sheet.
        QVERIFY(sheet.part("xl/workbook.xml").contains(QStringLiteral("!$1:$1</definedName>")));
    }

    void sheetAndFileNames_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("filePrefix");
        // The sheet name and the file-name prefix derive differently from the title: the sheet
        // keeps apostrophes and dots inside it, while the file name drops them.
        QTest::newRow("plain") << "EMP" << "EMP" << "EMP ";
        QTest::newRow("empty") << "" << "Sheet1" << "Sheet1 ";
        QTest::newRow("forbidden characters") << "a/b[c]:d*e?f\\g" << "a_b_c__d_e_f_g" << "a_b_c__d_e_f_g ";
        QTest::newRow("edge apostrophes") << "'quoted'" << "quoted" << "quoted ";
        QTest::newRow("inner apostrophe") << "O'Hara" << "O'Hara" << "OHara ";
        // Both the sheet name and the file prefix are cut to 31 characters.
        QTest::newRow("long") << QString(40, u'x') << QString(31, u'x') << QString(31, u'x') + ' ';
        // The sheet keeps ".", but the file prefix has nothing left once the dot goes, so it falls
        // back to Sheet1.
        QTest::newRow("only punctuation") << "'.'" << "." << "Sheet1 ";
        QTest::newRow("owner and table") << "SCOTT.EMP 2" << "SCOTT.EMP 2" << "SCOTTEMP 2 ";
    }
    void sheetAndFileNames()
    {
        QFETCH(QString, title);
        QFETCH(QString, sheet);
        QFETCH(QString, filePrefix);
        createNumbers(1);
        vdb::DataSet ds;
        open(ds, QStringLiteral("select n from numbers"));
        TExcelObject excel;
        const QString file = exportRows(excel, ds, title);
        QVERIFY(!file.isEmpty());
        QCOMPARE(SheetReader(file).sheetName(), sheet);
        QCOMPARE(QFileInfo(file).dir().canonicalPath(), QDir(folder->path()).canonicalPath());
        QVERIFY2(QFileInfo(file).fileName().startsWith(filePrefix), qPrintable(file));
        QVERIFY(file.endsWith(QLatin1String(".xlsx")));
    }

    void neverOverwrites()
    {
        // The same title and time twice: the second name gets " (2)" because the first name
        // already counts as taken.
        const QDateTime when(QDate(2026, 1, 2), QTime(3, 4, 5));
        const QString first = reserveWorkbookFile(folder->path(), "EMP", when);
        const QString second = reserveWorkbookFile(folder->path(), "EMP", when);
        QCOMPARE(QFileInfo(first).fileName(), QStringLiteral("EMP 2026-01-02 03-04-05.xlsx"));
        QCOMPARE(QFileInfo(second).fileName(), QStringLiteral("EMP 2026-01-02 03-04-05 (2).xlsx"));
    }

    // Worksheet dates start in 1900: an older date keeps its text, still green.
    void dateBefore1900IsText()
    {
        // 1850 lies before the worksheet date range, so the export writes the value as text in the
        // grid's own format.
        db->session->execute(QStringLiteral("CREATE TABLE OLD (D DATE)"));
        db->session->execute(QStringLiteral("INSERT INTO OLD VALUES (:D)"),
                             {{QStringLiteral("D"), QDateTime(QDate(1850, 6, 1), QTime(8, 30, 0))}});
        vdb::DataSet ds;
        open(ds, QStringLiteral("select d from old"));
        TExcelObject excel;
        const auto cells = SheetReader(exportRows(excel, ds, "OLD")).cells();
        QCOMPARE(cells.value("A2").value, QStringLiteral("06/01/1850 08:30:00"));
        QCOMPARE(cells.value("A2").fontColour, Green);
    }

    // Without a folder set, the workbook goes to "Vandrel Exports" in the documents folder.
    void defaultFolderIsInTheDocuments()
    {
        // HOME and XDG_CONFIG_HOME are pointed into the temporary folder, so the account's own
        // Documents setting cannot apply and exportFolder creates its folder there.
        const QByteArray home = qgetenv("HOME");
        const QByteArray config = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", folder->path().toUtf8());
        qputenv("XDG_CONFIG_HOME", folder->filePath("config").toUtf8());
        const QString made = exportFolder();
        // Restored before any comparison, because a failing QCOMPARE returns at once and would
        // leave the environment changed.
        qputenv("HOME", home);
        if (config.isEmpty())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", config);
        QCOMPARE(made, QDir(folder->path()).filePath("Documents/Vandrel Exports"));
        QVERIFY(QFileInfo(made).isDir());
    }

    // Read back by another program (openpyxl): a number the sheet's double holds is a
    // number, an id past 2^53 its digits in a text cell, an infinity its text; a RAW the
    // database keeps as hex text shows as the grid shows it.
    void numbersAsTheDatabaseHoldsThem()
    {
        db->session->execute(QStringLiteral("CREATE TABLE AMOUNTS (ID NUMBER(20), AMOUNT NUMBER, ADDR RAW(4))"));
        // ±9007199254740993 is 2^53 ± 1 in size, which no double holds exactly. The RAW column is
        // given as hex text.
        const QList<QVariantList> rows = {{qlonglong(9007199254740993), 1234.5678, QStringLiteral("0B000200")},
                                          {qlonglong(-9007199254740993), qInf(), QStringLiteral("00AB")},
                                          {qlonglong(7369), -0.5, QVariant()}};
        for (const QVariantList &row : rows)
            db->session->execute(QStringLiteral("INSERT INTO AMOUNTS VALUES (:I, :A, :R)"),
                                 {{QStringLiteral("I"), row[0]}, {QStringLiteral("A"), row[1]}, {QStringLiteral("R"), row[2]}});
        vdb::DataSet ds;
        open(ds, QStringLiteral("select id, amount, addr from amounts order by rowid"));
        TExcelObject excel;
        const QString file = exportRows(excel, ds, QStringLiteral("AMOUNTS"));
        QVERIFY(QFileInfo::exists(file));
        const QStringList lines = spreadsheetRows(file, true);
        // Only 7369 and −0.5 come back as numbers; the NULL RAW reads as None.
        QCOMPARE(lines, (QStringList{"str:9007199254740993|float:1234.5678|str:0B000200",
                                     "str:-9007199254740993|str:inf|str:00AB",
                                     "int:7369|float:-0.5|NoneType:None"}));
    }

    // A number cell only for a value of at most fifteen significant digits, which every
    // reader gives back whole; a longer one (ids of 16 and 17 digits, exact as a double or
    // not, the engine's own 0.1 + 0.2) is its digits in a text cell.
    void fifteenDigitsOrText_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("readBack");
        const QString id = QStringLiteral("id");
        // 12345678901234568 is exact as a double, yet with 17 digits it still goes to text.
        QTest::newRow("17 digits, even, a double holds it")
            << QVariant(qlonglong(12345678901234568)) << id << "str:12345678901234568";
        QTest::newRow("17 digits, negative")
            << QVariant(qlonglong(-17999999999999998)) << id << "str:-17999999999999998";
        QTest::newRow("16 digits") << QVariant(qlonglong(1234567890123456)) << id << "str:1234567890123456";
        // 2^53 is exact as a double, but it has 16 digits, so it goes to text.
        QTest::newRow("2^53") << QVariant(qlonglong(9007199254740992)) << id << "str:9007199254740992";
        QTest::newRow("15 digits") << QVariant(qlonglong(999999999999999)) << id << "int:999999999999999";
        // 1234567890123450000 has only 15 significant digits, but no double equals it, so it also
        // goes to text. A number cell needs both conditions.
        QTest::newRow("15 digits then zeros no double holds")
            << QVariant(qlonglong(1234567890123450001 - 1)) << id << "str:1234567890123450000";
        // 10^18 has one significant digit and a double holds it exactly, so it stays a number,
        // which openpyxl reads as a float.
        QTest::newRow("one digit then zeros") << QVariant(qlonglong(1000000000000000000)) << id
                                              << "float:1e+18";
        QTest::newRow("0.1 + 0.2 as the engine adds")
            << QVariant(0.1) << QStringLiteral("amount + 0.2") << "str:0.30000000000000004";
        QTest::newRow("15 significant digits of a fraction")
            << QVariant(0.123456789012345) << QStringLiteral("amount") << "float:0.123456789012345";
        QTest::newRow("tiny") << QVariant(1e-30) << QStringLiteral("amount") << "float:1e-30";
    }
    void fifteenDigitsOrText()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, expression);
        QFETCH(QString, readBack);
        db->session->execute(QStringLiteral("CREATE TABLE AMOUNTS (ID NUMBER(20), AMOUNT BINARY_DOUBLE)"));
        // The stored value goes into ID when it is an integer and into AMOUNT otherwise; the other
        // column gets a filler that is never selected.
        const bool whole = stored.metaType().id() == QMetaType::LongLong;
        db->session->execute(QStringLiteral("INSERT INTO AMOUNTS VALUES (:I, :A)"),
                             {{QStringLiteral("I"), whole ? stored : QVariant(1)},
                              {QStringLiteral("A"), whole ? QVariant(0.5) : stored}});
        vdb::DataSet ds;
        // The expression picks the column, or adds 0.2 so the sum is computed by the database
        // engine rather than in C++.
        open(ds, QStringLiteral("select %1 as v from amounts").arg(expression));
        TExcelObject excel;
        const QString file = exportRows(excel, ds, QStringLiteral("AMOUNTS"));
        QVERIFY(QFileInfo::exists(file));
        QCOMPARE(spreadsheetRows(file, true), QStringList{readBack});
    }

    void longTextCutAndBytesAsHex()
    {
        db->session->execute(QStringLiteral("CREATE TABLE DOCS (BODY LONG, DATA RAW(4))"));
        // 40000 characters in a LONG column, and a three-byte RAW given as a literal.
        db->session->execute(QStringLiteral("INSERT INTO DOCS VALUES (:B, X'00AB1F')"),
                             {{QStringLiteral("B"), QString(40000, u'a')}});
        vdb::DataSet ds;
        open(ds, QStringLiteral("select body, data from docs"));
        TExcelObject excel;
        const auto cells = SheetReader(exportRows(excel, ds, "DOCS")).cells();
        // The long text is cut to exactly the library's maximum cell string length.
        QCOMPARE(cells.value("A2").value.size(), vxlsx::MaxStringLength);
        // The bytes come back as upper-case hex text, two digits per byte.
        QCOMPARE(cells.value("B2").value, QStringLiteral("00AB1F"));
    }

    void fullSheetStopsAndSays()
    {
        createNumbers(5);
        vdb::DataSet ds;
        open(ds, QStringLiteral("select n from numbers order by n"));
        TExcelObject excel;
        // A limit of 3 sheet rows stops the export after three of the five data rows.
        excel.setSheetRowLimit(3);
        const auto cells = SheetReader(exportRows(excel, ds, "NUMBERS")).cells();
        // The header plus three data rows end at row 4.
        QVERIFY(cells.contains("A4"));
        QVERIFY(!cells.contains("A5"));
        QCOMPARE(excel.rowsWritten(), 3);
        // The notice must say how many rows were written.
        QVERIFY2(excel.notice().contains(QLatin1String("3 rows")), qPrintable(excel.notice()));
    }

    // A table WIDE (T) of rows of random hex text, which packs badly.
    void createWide(int rows)
    {
        db->session->execute(QStringLiteral("CREATE TABLE WIDE (T VARCHAR2(4000))"));
        // A fixed seed makes the same table on every run, so the sizes the disk tests depend on
        // stay the same.
        QRandomGenerator random(7);
        for (int i = 0; i < rows; ++i) {
            // 1000 random bytes become 2000 hex characters per row.
            QByteArray bytes(1000, Qt::Uninitialized);
            for (char &b : bytes)
                b = char(random.bounded(256));
            db->session->execute(QStringLiteral("INSERT INTO WIDE VALUES (:T)"),
                                 {{QStringLiteral("T"), QString::fromLatin1(bytes.toHex())}});
        }
    }

    // The rows wait in temporary files beside the workbook (on the disk chosen for it),
    // which are gone when it is written.
    void temporaryFilesBesideTheWorkbook()
    {
        createWide(50);
        vdb::DataSet ds;
        open(ds, QStringLiteral("select t from wide"));
        // Non-blocking, so the read loop ends when no event is left instead of waiting.
        const int watch = inotify_init1(IN_NONBLOCK);
        QVERIFY(watch >= 0);
        QVERIFY(inotify_add_watch(watch, QFile::encodeName(folder->path()).constData(), IN_CREATE) >= 0);
        TExcelObject excel;
        const QString file = exportRows(excel, ds, QStringLiteral("WIDE"));
        QVERIFY(!file.isEmpty());
        QStringList created;
        // Aligned for the event structs read out of the buffer.
        alignas(inotify_event) char buffer[8192];
        for (ssize_t got; (got = read(watch, buffer, sizeof buffer)) > 0;)
            for (char *at = buffer; at < buffer + got;) {
                const auto *event = reinterpret_cast<const inotify_event *>(at);
                if (event->len > 0)
                    created << QFile::decodeName(event->name);
                // Events vary in length: the fixed header is followed by len bytes of name.
                at += sizeof(inotify_event) + event->len;
            }
        close(watch);
        // Whatever other name is left was created in the folder during the export.
        created.removeAll(QFileInfo(file).fileName());
        QVERIFY2(!created.isEmpty(), "no temporary file was made beside the workbook");
        // Yet only the workbook remains afterwards.
        QCOMPARE(QDir(folder->path()).entryList(QDir::Files), QStringList{QFileInfo(file).fileName()});
    }

    // A write that fails (here: no file may grow past 16 kB, as on a full disk) is a
    // reported failure, and no partial file is left. (The rows' temporary file fails
    // first; the library itself would go on and write a smaller, whole-looking workbook.)
    void failingWriteIsReported()
    {
        createWide(200);
        vdb::DataSet ds;
        open(ds, QStringLiteral("select t from wide"));
        ds.fetchAll(); // the database's own files are not limited below
        TExcelObject excel;
        excel.setFolder(folder->path());
        rlimit before{};
        QVERIFY(getrlimit(RLIMIT_FSIZE, &before) == 0);
        // Restored right after Run, together with the size limit.
        const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN); // a failed write, not an ended process
        rlimit small = before;
        // 16 kB, while 200 rows of 2000 characters are about 400 kB of text.
        small.rlim_cur = 16 * 1024;
        QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
        const auto failure = excel.Run(db->session.get(), &ds, {}, "WIDE", {true}, -1);
        // Restored before any check, because a failed QVERIFY returns at once and would leave the
        // limit on the whole test process.
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, oldSignal);
        QVERIFY(failure.has_value());
        QVERIFY2(failure->message.startsWith(QLatin1String("Non Oracle Error: ")), qPrintable(failure->message));
        // Not even the workbook's own name may remain.
        QCOMPARE(QDir(folder->path()).entryList(QDir::Files), QStringList());
    }

    // A disk that fills up at each stage of the export: below the rows' temporary file,
    // while the rows are packed into the sheet (where the library copies without
    // checking), just below what the finished workbook needs. Each ends in a reported
    // failure, no file is left, and the space is free again (no temporary file is kept
    // open); with room enough the workbook is whole. The folder is a tmpfs of that size,
    // mounted here: the test needs root, as in CI.
    void fullDiskLeavesNothing_data()
    {
        QTest::addColumn<double>("sheetShare"); // the space, in sheets' worth of bytes
        QTest::addColumn<bool>("fits");
        QTest::newRow("below the rows file") << 0.5 << false;
        QTest::newRow("rows written, sheet packed short") << 0.9 << false;
        QTest::newRow("just below the workbook") << 0.99 << false;
        QTest::newRow("room enough") << 1.3 << true;
    }
    void fullDiskLeavesNothing()
    {
        QFETCH(double, sheetShare);
        QFETCH(bool, fits);
        createWide(120);
        vdb::DataSet ds;
        open(ds, QStringLiteral("select t from wide"));
        ds.fetchAll();
        // The sheet's size, from a workbook written without a limit.
        TExcelObject measure;
        const QString whole = exportRows(measure, ds, QStringLiteral("WIDE"));
        // The uncompressed sheet XML size sets the scale. It must be over 200 kB, since 120 rows
        // of 2000 characters are about 240 kB.
        const qint64 sheetBytes = SheetReader(whole).part(QStringLiteral("xl/worksheets/sheet1.xml")).toUtf8().size();
        QVERIFY(sheetBytes > 200 * 1024);
        QFile::remove(whole);

        const QString mountPoint = folder->filePath(QStringLiteral("small"));
        QVERIFY(QDir().mkpath(mountPoint));
        const QByteArray where = QFile::encodeName(mountPoint);
        // The tmpfs size is given in kB. For example, a 250000-byte sheet at share 0.5 gives
        // 125000 / 1024 = 122k.
        const QByteArray options = "size=" + QByteArray::number(qint64(sheetShare * double(sheetBytes)) / 1024) + "k";
        // Mounting a tmpfs needs root, so without it the test fails rather than silently skipping.
        if (mount("tmpfs", where.constData(), "tmpfs", 0, options.constData()) != 0)
            QFAIL(qPrintable(QStringLiteral("Cannot mount a small tmpfs (the test runs as root): %1")
                                 .arg(QString::fromLocal8Bit(strerror(errno)))));
        // A lazy unmount when the test leaves, even through an early return from a failed check.
        const auto unmount = qScopeGuard([&where] { umount2(where.constData(), MNT_DETACH); });

        TExcelObject excel;
        excel.setFolder(mountPoint);
        const auto failure = excel.Run(db->session.get(), &ds, {}, "WIDE", {true}, -1);
        // Hidden and system entries are included, so a dot-named temporary file would count as
        // left over.
        const QStringList left =
            QDir(mountPoint).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        struct statvfs space{};
        QVERIFY(statvfs(where.constData(), &space) == 0);
        if (fits) {
            QVERIFY2(!failure, qPrintable(failure ? failure->message : QString()));
            QCOMPARE(left, QStringList{QFileInfo(excel.fileName()).fileName()});
            // Row 121 is the last of the 120 data rows, and its 2000 characters must come back
            // whole.
            QCOMPARE(SheetReader(excel.fileName()).cells().value(QStringLiteral("A121")).value.size(), 2000);
            // Only the workbook's own blocks are taken.
            QVERIFY(qint64(space.f_blocks - space.f_bfree) * qint64(space.f_frsize)
                    <= QFileInfo(excel.fileName()).size() + qint64(space.f_frsize));
            // The failure checks below apply only to the cases without enough room.
            return;
        }
        QVERIFY2(failure.has_value(), "a workbook was reported as written on a full disk");
        QVERIFY2(failure->message.startsWith(QLatin1String("Non Oracle Error: ")), qPrintable(failure->message));
        QCOMPARE(left, QStringList());
        // Every block is free again, so no deleted file is still held open.
        QCOMPARE(space.f_bfree, space.f_blocks);
    }

    // A fetch error half-way: the database's message, and no partial file left.
    void fetchErrorDeletesThePartialFile()
    {
        createNumbers(6);
        // to_number fails on 'abc', which only row 5 holds.
        db->session->execute(QStringLiteral("UPDATE NUMBERS SET T = CASE WHEN N = 5 THEN 'abc' ELSE '1' END"));
        vdb::DataSet ds;
        // A fetch buffer of 2 spreads the six rows over three fetches.
        open(ds, QStringLiteral("select n, to_number(t) from numbers"), 2);
        TExcelObject excel;
        excel.setFolder(folder->path());
        const auto failure = excel.Run(db->session.get(), &ds, {}, "NUMBERS", {true, true}, -1);
        QVERIFY(failure.has_value());
        QVERIFY2(failure->message.startsWith(QLatin1String("Oracle Error: ")), qPrintable(failure->message));
        // A database error carries this sound along with its message.
        QCOMPARE(failure->sound, QStringLiteral("wav\\Help.Wav"));
        // A file name was already chosen when the fetch failed, but the file at that name is gone.
        QVERIFY(!excel.fileName().isEmpty());
        QVERIFY(!QFileInfo::exists(excel.fileName()));
        QCOMPARE(QDir(folder->path()).entryList(QDir::Files), QStringList());
    }
};

// Runs the test class without a GUI application object; the moc output is included for Q_OBJECT.
QTEST_GUILESS_MAIN(TestExcelExport)
#include "test_excel_export.moc"
