// Every report laid out over the demo database: titles, captions, a known value of each,
// the exact footers, and the reports' own edge cases.
#include "MemoryRows.h"
#include "PdfWords.h"
#include "ReportCatalog.h"
#include "ReportLayouts.h"
#include "ReportRunner.h"

#include "db/DataSet.h"
#include "db/Session.h"
#include "report/CellText.h"
#include "report/PageModel.h"
#include "report/ReportEngine.h"
#include "report/ReportOutput.h"

#include <QDir>
#include <QFontMetricsF>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace reports;

namespace {

QStringList allTexts(const vreport::PageModel &pages)
{
    QStringList texts;
    for (int page = 0; page < pages.pageCount(); ++page)
        texts << pages.pageTexts(page);
    return texts;
}

// The PDFs stay in VANDREL_KEEP_REPORT_PDFS when it names a folder, to look at them.
QString pdfText(const vreport::PageModel &pages, const QString &name)
{
    QTemporaryDir dir;
    const QString keep = qEnvironmentVariable("VANDREL_KEEP_REPORT_PDFS");
    const QString pdf = keep.isEmpty() ? dir.filePath(QStringLiteral("report.pdf")) : QDir(keep).filePath(name + QStringLiteral(".pdf"));
    vreport::writePdf(pages, pdf);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!text.waitForFinished(60000))
        return {};
    return QString::fromUtf8(text.readAllStandardOutput());
}

// Whether a printed word is the first word (or the first line) of one of the values.
bool startsAValue(const QSet<QString> &values, const QString &word)
{
    if (word.size() < 2)
        return false;
    for (const QString &value : values) {
        if (value.startsWith(word))
            return true;
    }
    return false;
}

// The vendor listing printed over rows held in memory, one vendor site per value of a
// column, numbered "V1", "V2" ... in the "Vendor #" column, the other columns empty.
struct VendorListing {
    VendorListing(const QString &field, const QStringList &values)
    {
        for (const QString &value : values)
            sites.rows.append({{QStringLiteral("SEGMENT1"), QStringLiteral("V%1").arg(sites.rows.size() + 1)}, {field, value}});
        vreport::ReportEngine engine(layout);
        engine.setRows(layout.mainDataSet, &sites);
        pages = engine.run();
    }
    const vreport::ReportLayout layout = TrepActVendorLayout();
    MemoryRows sites;
    vreport::PageModel pages; // laid out from the two above as it is read
};

} // namespace

class ReportLayoutsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void eachReportOnTheDemo_data();
    void eachReportOnTheDemo();
    void loginReportCoversTenDays();
    void programDocument_data();
    void programDocument();
    void unknownProgramPrintsHeaderAndFooterOnly();
    void profilesWithoutValue();
    void wrappedValuesPrintWhole_data();
    void wrappedValuesPrintWhole();
    void continuedLinesRepeatTheirCaptions_data();
    void continuedLinesRepeatTheirCaptions();
    void valueSetKeepsItsTableBlock();
    void stateCodesPrintOnOneLine();
    void vendorNamesStayInTheirCell();

private:
    vreport::PageModel run(int position, const QString &programName = {});
    vdb::Session m_session;
};

void ReportLayoutsTest::initTestCase()
{
    m_session.setLogon({QStringLiteral("APPS"), QStringLiteral("apps"), QStringLiteral("demo")});
    m_session.connect();
}

vreport::PageModel ReportLayoutsTest::run(int position, const QString &programName)
{
    ReportRunner runner(&m_session);
    runner.setDate(QDate(2026, 12, 1));
    runner.setBindVariablesAsker([programName](vdb::DataSet &main) {
        main.deleteVariables();
        main.declareVariable(QStringLiteral("CONC_PROG_NAME"), vdb::VariableType::String);
        main.setVariable(QStringLiteral("CONC_PROG_NAME"), programName);
    });
    return runner.layOut(*reportAtPosition(position));
}

void ReportLayoutsTest::eachReportOnTheDemo_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("knownValue");
    QTest::addColumn<QString>("footer");
    const QString footer = QStringLiteral("Produced by the Vandrel Series software suite.");
    QTest::newRow("0 flexfield") << 0 << "Accounting Flexfield Structure" << "Dynamic Insertion"
                                 << "Operations Accounting Flex" << footer;
    QTest::newRow("1 vendors") << 1 << "Active Vendor Listing" << "Vendor #" << "Advantage Corporation" << footer;
    QTest::newRow("2 logins") << 2 << "Application Login Report" << "(Login Information for the last 10 days)"
                              << "SYSADMIN" << footer;
    QTest::newRow("3 printers") << 3 << "Application Printer Report" << "Len" << "ap_line_1" << footer;
    QTest::newRow("4 program") << 4 << "Concurrent Program Installation Document" << "Subroutine Name::"
                               << "GLTRBAL" << footer;
    QTest::newRow("6 request groups") << 6 << "Reports in a Request Group" << "Request Group Name"
                                      << "System Administrator Reports" << footer;
    QTest::newRow("7 table") << 7 << "Table Summary and Description" << "Table Owner:" << "AP_CHECKS_ALL"
                             << footer;
    QTest::newRow("8 search words") << 8 << "Reporting Vandrel Search Word Listing" << "Search Word"
                                    << "Account Combination" << footer;
    QTest::newRow("9 responsibilities") << 9 << "User Responsibility Listing" << "Responsibility Name" << "JSMITH"
                                        << footer;
    QTest::newRow("10 vendor tax") << 10 << "Vendor Tax Listing" << "Vendor#" << "94-1234567" << footer;
}

void ReportLayoutsTest::eachReportOnTheDemo()
{
    QFETCH(int, position);
    QFETCH(QString, title);
    QFETCH(QString, caption);
    QFETCH(QString, knownValue);
    QFETCH(QString, footer);
    const vreport::PageModel pages = run(position, QStringLiteral("GLTRBAL"));
    const QStringList texts = allTexts(pages);
    QVERIFY(pages.pageCount() >= 1);
    QCOMPARE(pages.pageTexts(0).first(), title);
    QVERIFY2(texts.contains(caption), qPrintable(texts.join(QLatin1String(" | ")).left(2000)));
    QVERIFY2(texts.contains(knownValue), qPrintable(texts.join(QLatin1String(" | ")).left(2000)));
    for (int page = 0; page < pages.pageCount(); ++page)
        QCOMPARE(pages.pageTexts(page).last(), footer);
    if (position != 7) {
        QVERIFY(texts.contains(QStringLiteral("Date:")));
        QVERIFY(texts.contains(QLocale::system().toString(QDate(2026, 12, 1), QLocale::ShortFormat)));
    } else {
        QVERIFY(!texts.contains(QStringLiteral("Date:")));
    }
    const QString printed = pdfText(pages, QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY2(printed.contains(title), qPrintable(printed.left(500)));
    QVERIFY(printed.contains(footer));
}

void ReportLayoutsTest::loginReportCoversTenDays()
{
    // The demo's logins run from fourteen days back to today: those of the last ten days
    // are listed, the older ones are not.
    vdb::DataSet logins;
    logins.setSession(&m_session);
    logins.setQueryAllRecords(true);
    logins.setSqlText(QStringLiteral("select count(*) recent, (select count(*) from fnd_login_responsibilities"
                                     " where start_time <= sysdate-10) older"
                                     " from fnd_login_responsibilities where start_time > sysdate-10"));
    logins.open();
    const int recent = int(logins.integer(0, 0));
    QVERIFY2(recent > 0 && logins.integer(0, 1) > 0, "the demo needs logins on both sides of ten days");

    const vreport::PageModel pages = run(2);
    const QStringList texts = allTexts(pages);
    const QDateTime tenDaysBack = QDateTime::currentDateTime().addDays(-10);
    static const QRegularExpression dateTime(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}"));
    int starts = 0;
    for (const vreport::DrawItem &item : pages.page(0).items) {
        if (item.rect.left() != 442 || !dateTime.match(item.text).hasMatch())
            continue;
        ++starts;
        const QDateTime start = QDateTime::fromString(item.text.left(19), QStringLiteral("MM/dd/yyyy HH:mm:ss"));
        QVERIFY2(!start.isValid() || start > tenDaysBack, qPrintable(item.text));
    }
    QCOMPARE(starts, recent);
}

void ReportLayoutsTest::programDocument_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    QTest::newRow("value sets with and without table")
        << "GLTRBAL"
        << QStringList{"Executable Registration Information:", "Incompatibilities", "Parameters", "Value Set Definitions",
                       "If the Value Set is Table dependent, the following information is provided:"}
        << QStringList{};
    QTest::newRow("incompatible with a program and a set, no parameters")
        << "APXPBBLD" << QStringList{"Program", "Set", "Parameters", "Value Set Definitions"}
        << QStringList{"If the Value Set is Table dependent, the following information is provided:"};
}

void ReportLayoutsTest::programDocument()
{
    QFETCH(QString, program);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    const QStringList texts = allTexts(run(4, program));
    QVERIFY(texts.contains(program));
    for (const QString &text : present)
        QVERIFY2(texts.contains(text), qPrintable(text));
    for (const QString &text : absent)
        QVERIFY2(!texts.contains(text), qPrintable(text));
}

void ReportLayoutsTest::unknownProgramPrintsHeaderAndFooterOnly()
{
    const vreport::PageModel pages = run(4, QStringLiteral("NO_SUCH_PROGRAM"));
    QCOMPARE(pages.pageCount(), 1);
    const QStringList texts = pages.pageTexts(0);
    QVERIFY(!texts.contains(QStringLiteral("Incompatibilities")));
    QCOMPARE(texts.first(), QStringLiteral("Concurrent Program Installation Document"));
    QCOMPARE(texts.last(), QStringLiteral("Produced by the Vandrel Series software suite."));
}

void ReportLayoutsTest::profilesWithoutValue()
{
    const vreport::PageModel pages = run(5);
    const QStringList texts = allTexts(pages);
    QVERIFY(texts.contains(QStringLiteral("No Profile Option Value")));
    QVERIFY(texts.contains(QStringLiteral("Site")));
    QCOMPARE(pages.pageTexts(0).last(), QStringLiteral("Produced by Vandrel Series software suite."));
}

// Values of the demo longer than their cell, in scripts the report font lacks, and
// two-letter codes in narrow cells: the PDF shows every word of them in their column, one
// under the other, each seen on the page with no other word over it.
void ReportLayoutsTest::wrappedValuesPrintWhole_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("program"); // report 4's program
    QTest::addColumn<QString>("value");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("width");
    QTest::newRow("0 structure name") << 0 << "" << "Operations Accounting Flex" << 0.0 << 113.0;
    QTest::newRow("5 responsibility") << 5 << "" << "Payables Manager" << 610.0 << 104.0;
    QTest::newRow("1 address") << 1 << "" << "1973 North Rulon White Boulevard" << 373.0 << 161.0;
    QTest::newRow("1 Chinese vendor") << 1 << "" << "華南電子有限公司" << 0.0 << 233.0;
    QTest::newRow("1 Japanese address") << 1 << "" << "1-2-3 名前町" << 373.0 << 161.0;
    QTest::newRow("1 Japanese city") << 1 << "" << "名古屋市" << 541.0 << 89.0;
    QTest::newRow("1 Greek address") << 1 << "" << "Ακτή Μιαούλη 25" << 373.0 << 161.0;
    // The states' cell is 17 wide: "MA" (16.0) and "MN" (16.6) fit it, "WA" (17.2) takes
    // two lines in it, a letter each.
    QTest::newRow("1 state MA") << 1 << "" << "MA" << 637.0 << 17.0;
    QTest::newRow("1 state MN") << 1 << "" << "MN" << 637.0 << 17.0;
    QTest::newRow("1 state WA") << 1 << "" << "W A" << 637.0 << 17.0;
    // Value set names wider than their 127-unit cell by less than a letter break at
    // their last underscore; one narrower than it by less than a letter fits.
    QTest::newRow("4 value set name") << 4 << "APXINRIR" << "AP_SRS_SUPPLIER_ NAME" << 0.0 << 127.0;
    QTest::newRow("4 value set name that fits") << 4 << "APXINRIR" << "AP_SRS_INVOICE_TYPE" << 0.0 << 127.0;
    QTest::newRow("4 another value set name") << 4 << "GLTRBAL" << "GL_SRS_SET_OF_ BOOKS" << 0.0 << 127.0;
    QTest::newRow("8 Japanese search word") << 8 << "" << "名前" << 8.0 << 713.0;
    QTest::newRow("9 Chinese user") << 9 << "" << "陳美玲" << 0.0 << 217.0;
    const QString description = QStringLiteral(
        "Trial balance of one period, by account: the opening balance, the period's activity and the closing "
        "balance of each account in the range asked for, in the functional or a foreign currency, with a page "
        "break at each balancing segment value");
    QTest::newRow("4 long description") << 4 << "GLTRBAL" << description << 312.0 << 395.0;
}

void ReportLayoutsTest::wrappedValuesPrintWhole()
{
    QFETCH(int, position);
    QFETCH(QString, program);
    QFETCH(QString, value);
    QFETCH(double, left);
    QFETCH(double, width);
    PrintedPdf pdf(run(position, program), QString::fromLatin1(QTest::currentDataTag()));
    const QStringList valueWords = value.split(QLatin1Char(' '));
    int found = 0;
    for (const PdfWord &word : std::as_const(pdf.words)) {
        if (word.text != valueWords.first() || word.box.left() < left - 1 || word.box.left() > left + width)
            continue;
        // The cell's words, from the first one down, in the column: the value's words first,
        // each of them seen on the page.
        const QList<const PdfWord *> cell =
            wordsIn(pdf.words, word.page, QRectF(left - 1, word.box.top() - 1, width + 2, 80));
        QStringList texts;
        for (const PdfWord *inCell : cell.mid(0, valueWords.size()))
            texts << inCell->text;
        if (texts != valueWords)
            continue;
        ++found;
        for (const PdfWord *inCell : cell.mid(0, valueWords.size()))
            QVERIFY2(pdf.visible(*inCell), qPrintable(inCell->text));
    }
    QVERIFY2(found > 0, qPrintable(value));
}

// A sub-detail whose lines run onto the next page prints its captions there, above its
// first line on that page.
void ReportLayoutsTest::continuedLinesRepeatTheirCaptions_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("linesSql"); // the values of the lines' first column
    QTest::addColumn<double>("left");      // where that column prints
    QTest::addColumn<QString>("caption");  // a word of the sub-detail's captions
    QTest::newRow("4 value sets") << 4 << "GLTRBAL"
                                  << "select flex_value_set_name from fnd_flex_value_sets" << 0.0 << "MaxSz";
}

void ReportLayoutsTest::continuedLinesRepeatTheirCaptions()
{
    QFETCH(int, position);
    QFETCH(QString, program);
    QFETCH(QString, linesSql);
    QFETCH(double, left);
    QFETCH(QString, caption);
    vdb::DataSet values;
    values.setSession(&m_session);
    values.setQueryAllRecords(true);
    values.setSqlText(linesSql);
    values.open();
    QSet<QString> keys;
    for (int row = 0; row < values.recordCount(); ++row)
        keys << values.text(row, 0);

    const vreport::PageModel pages = run(position, program);
    const QList<PdfWord> words = printedWords(pages, QString::fromLatin1(QTest::currentDataTag()));
    int continued = 0;
    for (int page = 1; page < pages.pageCount(); ++page) {
        double firstLine = -1;
        double captionAt = -1;
        for (const PdfWord &word : words) {
            if (word.page != page)
                continue;
            if (startsAValue(keys, word.text) && std::abs(word.box.left() - left) < 2 && firstLine < 0)
                firstLine = word.box.top();
            if (word.text == caption && captionAt < 0)
                captionAt = word.box.top();
        }
        if (firstLine < 0)
            continue;
        ++continued;
        QVERIFY2(captionAt >= 0 && captionAt < firstLine, qPrintable(QStringLiteral("page %1").arg(page + 1)));
    }
    QVERIFY2(continued > 0, "the lines no longer reach a second page: the case needs more lines");
}

// Each value set's line and the block of its validation table under it share a page: no
// page opens with a block whose value set stood on the page before.
void ReportLayoutsTest::valueSetKeepsItsTableBlock()
{
    vdb::DataSet names;
    names.setSession(&m_session);
    names.setQueryAllRecords(true);
    names.setSqlText(QStringLiteral("select flex_value_set_name from fnd_flex_value_sets"));
    names.open();
    QSet<QString> valueSets;
    for (int row = 0; row < names.recordCount(); ++row)
        valueSets << names.text(row, 0);

    const vreport::PageModel pages = run(4, QStringLiteral("GLTRBAL"));
    const QList<PdfWord> words = printedWords(pages, QStringLiteral("4 value set blocks"));
    int blocks = 0;
    for (int page = 0; page < pages.pageCount(); ++page) {
        double firstBlock = -1;
        double firstValueSet = -1;
        for (const PdfWord &word : words) {
            if (word.page != page || word.box.left() > 2)
                continue;
            if (word.text == QLatin1String("If") && firstBlock < 0)
                firstBlock = word.box.top();
            if (startsAValue(valueSets, word.text) && firstValueSet < 0)
                firstValueSet = word.box.top();
        }
        if (firstBlock < 0)
            continue;
        ++blocks;
        QVERIFY2(firstValueSet >= 0 && firstValueSet < firstBlock,
                 qPrintable(QStringLiteral("page %1 opens with a block without its value set").arg(page + 1)));
    }
    QVERIFY(blocks > 0);
}

// Every state code of the United States in the vendor listing's 17-unit "St" cell: a code
// whose letters' advances fit the cell prints on one line, whatever the ink of its last
// letter; one wider than the cell keeps all its letters, inside the cell.
void ReportLayoutsTest::stateCodesPrintOnOneLine()
{
    const QStringList codes = QStringLiteral(
        "AL AK AZ AR CA CO CT DE DC FL GA HI ID IL IN IA KS KY LA ME MD MA MI MN MS MO MT NE NV NH NJ NM NY NC ND "
        "OH OK OR PA RI SC SD TN TX UT VT VA WA WV WI WY AS GU MP PR VI").split(QLatin1Char(' '));
    const VendorListing listing(QStringLiteral("STATE"), codes);
    PrintedPdf pdf(listing.pages, QStringLiteral("1 state codes"));
    const double left = 637;
    const double width = 17;
    // The cell's words under its caption.
    const auto caption = std::find_if(pdf.words.cbegin(), pdf.words.cend(),
                                      [](const PdfWord &word) { return word.text == QLatin1String("St"); });
    QVERIFY(caption != pdf.words.cend());
    const QList<const PdfWord *> cell =
        wordsIn(pdf.words, 0, QRectF(left - 1, caption->box.bottom(), width + 2, 900 - caption->box.bottom()));
    const QFont font = vreport::CellText::measuringFont(
        vreport::makeFont({QStringLiteral("Arial"), 8, false}, vreport::PageGeometry::kDotsPerInch));
    QStringList printed;
    for (const PdfWord *word : std::as_const(cell)) {
        QVERIFY2(word->box.left() >= left - 0.5 && word->box.right() <= left + width + 0.5,
                 qPrintable(QStringLiteral("%1 at %2..%3").arg(word->text).arg(word->box.left()).arg(word->box.right())));
        QVERIFY2(pdf.visible(*word), qPrintable(word->text));
        printed << word->text;
    }
    QString wrapped;
    for (const QString &code : codes) {
        const bool fits = QFontMetricsF(font).horizontalAdvance(code) <= width;
        if (fits && !printed.contains(code))
            wrapped += code + QLatin1Char(' ');
    }
    QVERIFY2(wrapped.isEmpty(), qPrintable(QStringLiteral("not on one line: ") + wrapped));
    QCOMPARE(printed.join(QString()).remove(QLatin1Char(' ')), codes.join(QString()));
}

// Names in right-to-left scripts, mixed with Latin, with emoji and combining marks in the
// vendor listing's 233-unit name cell, which does not wrap: each prints within its cell,
// the longer ones cut at a whole character and never dropped whole.
void ReportLayoutsTest::vendorNamesStayInTheirCell()
{
    const QStringList names{
        QStringLiteral("شركة الخليج العربي للتجارة والمقاولات العامة والاستيراد والتصدير المحدودة"),
        QStringLiteral("חברת הנדסה ובנייה צפון ישראל בע\"מ ושותפים לבנייה ירוקה"),
        QStringLiteral("Gulf Trading شركة الخليج العربي للتجارة والمقاولات العامة LLC"),
        QStringLiteral("مؤسسة النور 🚀 Logistics and Warehousing International Group"),
        QStringLiteral("Ñandú Zoe\u0308 Cafe\u0301 Société Anonyme des Établissements Réunis")};
    const VendorListing listing(QStringLiteral("VENDOR_NAME"), names);
    PrintedPdf pdf(listing.pages, QStringLiteral("1 right-to-left names"));
    for (int row = 1; row <= names.size(); ++row) {
        const auto number = std::find_if(pdf.words.cbegin(), pdf.words.cend(), [row](const PdfWord &word) {
            return word.text == QStringLiteral("V%1").arg(row);
        });
        QVERIFY(number != pdf.words.cend());
        QString shown;
        for (const PdfWord &word : std::as_const(pdf.words)) {
            if (word.page != number->page || std::abs(word.box.top() - number->box.top()) > 3 || word.box.left() >= 239)
                continue;
            QVERIFY2(word.box.left() >= -0.5 && word.box.right() <= 233.5,
                     qPrintable(QStringLiteral("%1 at %2..%3").arg(word.text).arg(word.box.left()).arg(word.box.right())));
            shown += word.text;
        }
        QVERIFY2(shown.size() >= 10, qPrintable(QStringLiteral("row %1 shows \"%2\"").arg(row).arg(shown)));
    }
}

QTEST_MAIN(ReportLayoutsTest)
#include "test_report_layouts.moc"
