/*
 * Checks the text side of the TkProf page with data-driven Qt Test slots. parseTkProfReport is fed
 * synthetic reports built from fixed-column call lines, plus one recorded report, and its stat
 * lines, bars and errors are compared. shellWord, tkProfCommand and traceListCommand are checked
 * against exact strings, and shellWord also by running /bin/sh. traceFilesFromListing is checked
 * on ls-style output, and LineSplitter is fed streams cut at every position. The helpers in the
 * anonymous namespace build report lines so that each total lands in the same columns the parser
 * reads.
 */
#include "core/Errors.h"
#include "rexec/LineSplitter.h"
#include "support/TestPaths.h"
#include "tkprof/TkProfCommand.h"
#include "tkprof/TkProfReport.h"
#include "tkprof/TraceFileList.h"

#include <QFile>
#include <QProcess>
#include <QTest>


namespace {

// A line of tkprof's call table, every field in its fixed columns.
QString callLine(const char *call, qint64 count, qint64 disk, qint64 query, qint64 current, qint64 rows)
{
    // Fields end at fixed columns: call 0–6, count 8–13, cpu 16–23, elapsed 25–34, disk 36–45,
    // query 47–56, current 58–67 and rows 70–79, 80 characters in all. The edits in
    // fieldsThatAreNoNumbers_data depend on these positions. Cpu and elapsed are always the text
    // 0.00.
    return QString::asprintf("%-7s %6lld  %8s %10s %10lld %10lld %10lld  %10lld", call, count, "0.00", "0.00", disk,
                             query, current, rows);
}

// This column heading opens the stat block, and recordedReport expects the parsed block's first
// line to equal it exactly; the separator line surrounds the call rows.
const QString Heading = QStringLiteral("call     count       cpu    elapsed       disk      query    current        rows");
const QString Separator = QStringLiteral("------- ------  -------- ---------- ---------- ---------- ----------  ----------");

// The overall totals of a report: Fetch line with its count and rows; total line with
// disk, query, current and rows.
QStringList totalsReport(qint64 fetches, qint64 fetchRows, qint64 disk, qint64 query, qint64 current, qint64 rows)
{
    // Thirteen lines: the statement, the overall-totals heading at index 2, the column heading at
    // 4, Parse, Execute and Fetch at 6–8, and the total line at 10. The total count is fetches
    // plus one parse and one execute, and only Fetch and total carry reads. For example,
    // totalsReport(2, 1, 0, 4, 0, 1) gives a Fetch count of 2 and a total count of 4.
    return {QStringLiteral("select 1 from dual"), QString(), query::OverallTotalsHeading, QString(), Heading, Separator,
            callLine("Parse", 1, 0, 0, 0, 0), callLine("Execute", 1, 0, 0, 0, 0),
            callLine("Fetch", fetches, disk, query, current, fetchRows), Separator,
            callLine("total", fetches + 2, disk, query, current, rows), QString(),
            QStringLiteral("Misses in library cache during parse: 1")};
}

// Pads to a column width, as the expected ratio lines are laid out.
QString pad(const QString &text, int width) { return text.leftJustified(width, QLatin1Char(' ')); }

// Splits the parsed bars into names and values, so that names compare exactly and values within a
// tolerance.
QStringList labels(const QList<QPair<QString, double>> &bars)
{
    QStringList names;
    for (const auto &bar : bars)
        names.append(bar.first);
    return names;
}

QList<double> values(const QList<QPair<QString, double>> &bars)
{
    QList<double> numbers;
    for (const auto &bar : bars)
        numbers.append(bar.second);
    return numbers;
}

} // namespace

// The TkProf page's text work: the report's totals and ratios, the remote commands as
// the shell reads them, the trace-file listing, and output cut into lines.
class TestTkProfText : public QObject {
    Q_OBJECT
private slots:
    // Each row's ratios follow from the totals. BlockReads and LogicalReads are query plus
    // current, DB Cache MissRate is disk over BlockReads in percent, RowsPerFetch is rows over
    // fetches, and BlockReadsPerRow is BlockReads over the total line's rows. A zero divisor
    // prints that ratio as zero and drops its bar. For example, disk 3, query 6 and current 2 give
    // 8 block reads and 3/8 = 37.50%, but 0 rows leaves out BlockReadsPerRow.
    void parsesTotals_data()
    {
        QTest::addColumn<QStringList>("report");
        QTest::addColumn<QStringList>("ratioLines");
        QTest::addColumn<QStringList>("barLabels");
        QTest::addColumn<QList<double>>("barValues");

        // Ratio lines hold three fields at widths 28, 25 and 21, except that the second line ends
        // unpadded with the miss rate; the third line has two fields at 28 and 18. Bars follow a
        // fixed order, from the miss rate to BlockReadsPerRow.
        QTest::newRow("query 4, current 0, rows 1; 2 fetches of 1 row")
            << totalsReport(2, 1, 0, 4, 0, 1)
            << QStringList{pad("BlockReadsPerRow:4.0000", 28) + pad("Rows Processed:1", 25) + pad("BlockReads:4", 21),
                           pad("DiskReads:0", 28) + pad("LogicalReads:4", 25) + "DB Cache MissRate:0.00%",
                           pad("RowsPerFetch:0.50", 28) + pad("Fetches:2", 18)}
            << QStringList{"DB Cache MissRate", "BlockReads", "DiskReads", "LogicalReads", "RowsPerFetch", "Fetches",
                           "Rows Processed", "BlockReadsPerRow"}
            << QList<double>{0, 4, 0, 4, 0.5, 2, 1, 4};
        QTest::newRow("no rows: no BlockReadsPerRow bar")
            << totalsReport(1, 0, 3, 6, 2, 0)
            << QStringList{pad("BlockReadsPerRow:0.0000", 28) + pad("Rows Processed:0", 25) + pad("BlockReads:8", 21),
                           pad("DiskReads:3", 28) + pad("LogicalReads:8", 25) + "DB Cache MissRate:37.50%",
                           pad("RowsPerFetch:0.00", 28) + pad("Fetches:1", 18)}
            << QStringList{"DB Cache MissRate", "BlockReads", "DiskReads", "LogicalReads", "RowsPerFetch", "Fetches",
                           "Rows Processed"}
            << QList<double>{37.5, 8, 3, 8, 0, 1, 0};
        QTest::newRow("no fetches: no RowsPerFetch bar")
            << totalsReport(0, 0, 0, 5, 5, 3)
            << QStringList{pad("BlockReadsPerRow:3.3333", 28) + pad("Rows Processed:3", 25) + pad("BlockReads:10", 21),
                           pad("DiskReads:0", 28) + pad("LogicalReads:10", 25) + "DB Cache MissRate:0.00%",
                           pad("RowsPerFetch:0.00", 28) + pad("Fetches:0", 18)}
            << QStringList{"DB Cache MissRate", "BlockReads", "DiskReads", "LogicalReads", "Fetches", "Rows Processed",
                           "BlockReadsPerRow"}
            << QList<double>{0, 10, 0, 10, 0, 3, 10.0 / 3};
        QTest::newRow("no block reads: no miss-rate bar")
            << totalsReport(3, 12, 7, 0, 0, 12)
            << QStringList{pad("BlockReadsPerRow:0.0000", 28) + pad("Rows Processed:12", 25) + pad("BlockReads:0", 21),
                           pad("DiskReads:7", 28) + pad("LogicalReads:0", 25) + "DB Cache MissRate:0.00%",
                           pad("RowsPerFetch:4.00", 28) + pad("Fetches:3", 18)}
            << QStringList{"BlockReads", "DiskReads", "LogicalReads", "RowsPerFetch", "Fetches", "Rows Processed",
                           "BlockReadsPerRow"}
            << QList<double>{0, 7, 0, 4, 3, 12, 0};
    }
    void parsesTotals()
    {
        QFETCH(QStringList, report);
        QFETCH(QStringList, ratioLines);
        QFETCH(QStringList, barLabels);
        QFETCH(QList<double>, barValues);

        const query::TkProfTotals totals = query::parseTkProfReport(report);
        QVERIFY(totals.totalsFound);
        // The block from the column heading to the total line, an empty line, the ratios.
        const QStringList block = report.mid(4, 7);
        QCOMPARE(totals.statLines, block + QStringList{QString()} + ratioLines);
        QCOMPARE(labels(totals.bars), barLabels);
        const QList<double> got = values(totals.bars);
        QCOMPARE(got.size(), barValues.size());
        for (qsizetype i = 0; i < got.size(); ++i)
            QVERIFY2(qAbs(got.at(i) - barValues.at(i)) < 1e-9, qPrintable(barLabels.at(i)));
    }

    // Reads a saved tkprof output from the TKPROF_FIXTURES folder, split on LF only, so any CR
    // stays on the lines. In statLines, index 6 is the total line and index 8 the first ratio
    // line, after the empty line at 7.
    void recordedReport()
    {
        QFile file(vandrel::test::testPath("TKPROF_FIXTURES") + QStringLiteral("/report_example.txt"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        const query::TkProfTotals totals = query::parseTkProfReport(lines);
        QVERIFY(totals.totalsFound);
        QCOMPARE(totals.statLines.first(), Heading);
        QCOMPARE(totals.statLines.at(6), callLine("total", 4, 0, 4, 0, 1));
        QCOMPARE(totals.statLines.at(8).left(23), QStringLiteral("BlockReadsPerRow:4.0000"));
    }

    // Each row lacks something the parser needs, and a miss is expected to clear totalsFound
    // rather than throw. The heading match is case-sensitive. The last two rows put the total line
    // right after the heading's blank line, or right after the column heading, and neither counts.
    void reportsWithoutTotals_data()
    {
        QTest::addColumn<QStringList>("report");
        QStringList full = totalsReport(2, 1, 0, 4, 0, 1);
        QTest::newRow("empty") << QStringList{};
        QTest::newRow("no heading") << full.mid(3);
        QTest::newRow("heading with different case")
            << QStringList{full.mid(0, 2) + QStringList{query::OverallTotalsHeading.toLower()} + full.mid(3)};
        QTest::newRow("no total line") << full.mid(0, 10);
        QTest::newRow("heading as last line") << full.mid(0, 3);
        QTest::newRow("total right below the heading")
            << QStringList{query::OverallTotalsHeading, QString(), callLine("total", 1, 0, 0, 0, 0)};
        QTest::newRow("total one line below the block start")
            << QStringList{query::OverallTotalsHeading, QString(), Heading, callLine("total", 1, 0, 0, 0, 0)};
    }
    // On a miss, all three outputs stay empty rather than partly filled.
    void reportsWithoutTotals()
    {
        QFETCH(QStringList, report);
        const query::TkProfTotals totals = query::parseTkProfReport(report);
        QVERIFY(!totals.totalsFound);
        QVERIFY(totals.statLines.isEmpty());
        QVERIFY(totals.bars.isEmpty());
    }

    // Each row breaks one number at the fixed columns. Position 56 is the last digit of the total
    // line's query field. Cutting the total line at 60 removes the end of current and all of rows.
    // Positions 77–79 of the Fetch line end its rows field, where 1 becomes 1.5.
    void fieldsThatAreNoNumbers_data()
    {
        QTest::addColumn<QStringList>("report");
        QStringList letters = totalsReport(2, 1, 0, 4, 0, 1);
        letters[10].replace(56, 1, QLatin1Char('x')); // in the query column of the total line
        QTest::newRow("letter in the query column") << letters;
        QStringList cut = totalsReport(2, 1, 0, 4, 0, 1);
        cut[10] = cut[10].left(60); // no rows column
        QTest::newRow("total line cut short") << cut;
        QStringList decimals = totalsReport(2, 1, 0, 4, 0, 1);
        decimals[8].replace(77, 3, QStringLiteral("1.5"));
        QTest::newRow("decimals in the fetch rows") << decimals;
    }
    // A malformed number raises vandrel::Error, unlike a missing section, which only leaves
    // totalsFound false.
    void fieldsThatAreNoNumbers()
    {
        QFETCH(QStringList, report);
        QVERIFY_THROWS_EXCEPTION(vandrel::Error, query::parseTkProfReport(report));
    }

    // What the server's shell does with the command: every value stays one word, as typed.
    void shellWordsSurviveTheShell_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << QStringLiteral("PROD");
        QTest::newRow("quote") << QStringLiteral("it's");
        QTest::newRow("quotes only") << QStringLiteral("''");
        QTest::newRow("blanks") << QStringLiteral("a  b\tc");
        QTest::newRow("semicolon and command") << QStringLiteral("x; rm -rf ~");
        QTest::newRow("substitution") << QStringLiteral("$(touch /tmp/owned) `id` $HOME");
        QTest::newRow("empty") << QString();
        QTest::newRow("backslash and newline") << QStringLiteral("a\\b\nc");
    }
    // printf prints each argument followed by a bar. The output equals value|END| only when the
    // quoted value reaches printf as exactly one argument: unsplit, unexpanded and not run as a
    // command. The empty row checks that an empty value still yields one argument.
    void shellWordsSurviveTheShell()
    {
        QFETCH(QString, value);
        QProcess shell;
        shell.start(QStringLiteral("/bin/sh"),
                    {QStringLiteral("-c"), QStringLiteral("printf '%s|' ") + query::shellWord(value) + QStringLiteral(" END")});
        QVERIFY(shell.waitForFinished());
        QCOMPARE(QString::fromUtf8(shell.readAllStandardOutput()), value + QStringLiteral("|END|"));
    }

    // Expected commands compare character for character, including the two blanks before sys= and
    // none before &&, so the cat of QueryVandrel.trc runs only when tkprof succeeds.
    void tkProfCommand_data()
    {
        QTest::addColumn<QString>("sid");
        QTest::addColumn<QString>("traceFile");
        QTest::addColumn<bool>("includeSys");
        QTest::addColumn<QString>("command");
        QTest::newRow("sys=no") << "PROD" << "/u01/udump/ora_4711.trc" << false
                                << "export ORACLE_SID='PROD';export ORAENV_ASK=NO;. oraenv;tkprof '/u01/udump/ora_4711.trc'"
                                   " QueryVandrel.trc  sys=no Sort='( prsela, exeela, fchela )'&& cat QueryVandrel.trc";
        QTest::newRow("sys=yes") << "PROD" << "t.trc" << true
                                 << "export ORACLE_SID='PROD';export ORAENV_ASK=NO;. oraenv;tkprof 't.trc'"
                                    " QueryVandrel.trc  sys=yes Sort='( prsela, exeela, fchela )'&& cat QueryVandrel.trc";
        // A single quote in a value is written as '\'' inside single quotes, so P'R OD becomes
        // 'P'\''R OD', while the semicolon and $( ) inside quotes stay literal.
        QTest::newRow("quote, blank, semicolon, substitution")
            << "P'R OD" << "/tmp/a b;$(id).trc" << false
            << "export ORACLE_SID='P'\\''R OD';export ORAENV_ASK=NO;. oraenv;tkprof '/tmp/a b;$(id).trc'"
               " QueryVandrel.trc  sys=no Sort='( prsela, exeela, fchela )'&& cat QueryVandrel.trc";
    }
    void tkProfCommand()
    {
        QFETCH(QString, sid);
        QFETCH(QString, traceFile);
        QFETCH(bool, includeSys);
        QFETCH(QString, command);
        // The brace list fills the sid, the trace file and includeSys, in that order.
        QCOMPARE(query::tkProfCommand({sid, traceFile, includeSys}), command);
    }

    void traceListCommand()
    {
        QCOMPARE(query::traceListCommand(QStringLiteral("/u01/udump")), QStringLiteral("ls -1t '/u01/udump'/*.trc | sed 's/$/,/'"));
        // A quote in the folder closes the quoting, adds an escaped quote and reopens it, so the
        // reboot text stays part of the path.
        QCOMPARE(query::traceListCommand(QStringLiteral("/tmp/x'; reboot; '")),
                 QStringLiteral("ls -1t '/tmp/x'\\''; reboot; '\\'''/*.trc | sed 's/$/,/'"));
    }

    void traceFileListing_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("files");
        // The cases fit taking each line's text before its first comma and dropping lines where
        // that text is empty or no comma appears. This also drops ls error messages and the last
        // name of ls -m output.
        QTest::newRow("three names each with a comma")
            << QStringList{"/u/ora_3.trc,", "/u/ora_2.trc,", "/u/ora_1.trc,"}
            << QStringList{"/u/ora_3.trc", "/u/ora_2.trc", "/u/ora_1.trc"};
        QTest::newRow("ls -m: the last name has no comma")
            << QStringList{"/u/ora_3.trc, /u/ora_2.trc,", "/u/ora_1.trc"} << QStringList{"/u/ora_3.trc"};
        QTest::newRow("empty lines and a leading comma") << QStringList{"", ",x.trc,", "y.trc,"} << QStringList{"y.trc"};
        QTest::newRow("nothing") << QStringList{} << QStringList{};
        QTest::newRow("no match message") << QStringList{"ls: cannot access '/u/*.trc': No such file or directory"}
                                          << QStringList{};
    }
    void traceFileListing()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, files);
        QCOMPARE(query::traceFilesFromListing(lines), files);
    }

    // Expected splitting: LF ends a line, and CR is dropped wherever it stands. A final LF adds no
    // empty line, text after the last LF comes out of finish(), and UTF-8 sequences decode even
    // when split across chunks.
    void linesCutAnywhere_data()
    {
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("LF") << QByteArray("a\nbb\n\nccc\n") << QStringList{"a", "bb", "", "ccc"};
        QTest::newRow("CRLF") << QByteArray("a\r\nbb\r\n\r\n") << QStringList{"a", "bb", ""};
        QTest::newRow("no final LF") << QByteArray("a\nlast") << QStringList{"a", "last"};
        QTest::newRow("final CR alone") << QByteArray("a\n\r") << QStringList{"a"};
        QTest::newRow("CR inside a line") << QByteArray("x\ry\n") << QStringList{"xy"};
        QTest::newRow("UTF-8 characters") << QByteArray("gr\xc3\xbc\xc3\x9f\xe2\x82\xac\n\xf0\x9f\x98\x80")
                                          << QStringList{QString::fromUtf8("grüß€"), QString::fromUtf8("😀")};
        QTest::newRow("empty") << QByteArray() << QStringList{};
    }
    // The cut runs from 0 to the stream's size, and both ends leave one chunk empty. A multi-byte
    // character or a CR LF pair is thus cut at each inner position, and a fresh splitter per cut
    // carries no state between runs.
    void linesCutAnywhere()
    {
        QFETCH(QByteArray, stream);
        QFETCH(QStringList, lines);
        // Every cut into two chunks, and byte by byte, gives the same lines.
        for (qsizetype cut = 0; cut <= stream.size(); ++cut) {
            vandrel::rexec::LineSplitter splitter;
            QStringList got = splitter.feed(QByteArrayView(stream).first(cut));
            got += splitter.feed(QByteArrayView(stream).sliced(cut));
            got += splitter.finish();
            QCOMPARE(got, lines);
        }
        // Single-byte feeds require the splitter to hold back partial UTF-8 sequences across calls
        // until they complete.
        vandrel::rexec::LineSplitter splitter;
        QStringList got;
        for (char byte : stream)
            got += splitter.feed(QByteArrayView(&byte, 1));
        got += splitter.finish();
        QCOMPARE(got, lines);
    }
};

// Runs the tests without a GUI application; the moc include supplies the Q_OBJECT code for the
// class defined in this .cpp.
QTEST_GUILESS_MAIN(TestTkProfText)
#include "test_tkprof_text.moc"
