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
#include "support/DemoCopy.h"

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

// Runs statements as an owner of a demo copy, each with its values bound to :V0, :V1 ...,
// and commits them; returns the rows each changed.
QList<qint64> changeDemoCopy(const QString &folder, const QString &owner,
                             const QList<std::pair<QString, QStringList>> &statements)
{
    vdb::Session session;
    session.connectAs({owner, owner.toLower(), folder});
    QList<qint64> changed;
    for (const auto &[sql, values] : statements) {
        vdb::DataSet statement;
        statement.setSession(&session);
        statement.setSqlText(sql);
        for (qsizetype i = 0; i < values.size(); ++i) {
            statement.declareVariable(QStringLiteral("V%1").arg(i), vdb::VariableType::String);
            statement.setVariable(QStringLiteral("V%1").arg(i), values[i]);
        }
        statement.execute();
        changed << statement.rowsAffected();
    }
    session.commit();
    return changed;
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
    void valueSetBlocksNameTheirOwnTables_data();
    void valueSetBlocksNameTheirOwnTables();
    void tableSummaryLongerThanAPageStartsUnderItsTitle();
    void stateCodesPrintOnOneLine();
    void vendorNamesStayInTheirCell();

private:
    vreport::PageModel run(int position, const QString &programName = {}, vdb::Session *session = nullptr);
    vdb::Session m_session;
};

void ReportLayoutsTest::initTestCase()
{
    m_session.setLogon({QStringLiteral("APPS"), QStringLiteral("apps"), QStringLiteral("demo")});
    m_session.connect();
}

vreport::PageModel ReportLayoutsTest::run(int position, const QString &programName, vdb::Session *session)
{
    ReportRunner runner(session ? session : &m_session);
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

// Each value set's block names its own validation table (or none), however many rows of
// the table's details its band reads, on pages each with its header's page number and its
// footer, none of them without lines. The program's first value set has a validation
// table whose names wrap (its block is taller than the others), the second none, the
// third another table.
void ReportLayoutsTest::valueSetBlocksNameTheirOwnTables_data()
{
    QTest::addColumn<QString>("description"); // the program's; empty: the demo's own
    QTest::newRow("the demo's description") << QString();
    // Long enough that the upper box grows past the page and the lower box crosses its end.
    QString description;
    const QString words = QStringLiteral("Registre des factures saisies 請求書の登録 سجل الفواتير Zoë Ørsted 12,345.67 ");
    while (description.size() < 2000)
        description += words;
    QTest::newRow("a 2,000-character description") << description.left(2000);
}

void ReportLayoutsTest::valueSetBlocksNameTheirOwnTables()
{
    QFETCH(QString, description);
    const QString longTable = QStringLiteral("AP_請求書_TYPES_DE_FACTURES_ÉCHUES_ET_À_VENIR_DU_FOURNISSEUR_Ω");
    const QString longId = QStringLiteral("IDENTIFIANT_DU_TYPE_DE_FACTURE_請求書種類コード_ÉTENDU_AU_DELÀ_DE_SA_CELLULE");
    const QList<QPair<QString, QString>> expected{{QStringLiteral("AP_SRS_INVOICE_TYPE"), longTable},
                                                  {QStringLiteral("AP_SRS_SUPPLIER_NAME"), QString()},
                                                  {QStringLiteral("GL_SRS_SET_OF_BOOKS"), QStringLiteral("GL_SETS_OF_BOOKS")}};
    QTemporaryDir folder;
    QVERIFY(vandrel::testing::copyDemoDatabase(folder.path()));
    // Three value sets: the program's dates lose theirs, its suppliers' set its table.
    QList<std::pair<QString, QStringList>> changes{
        {QStringLiteral("delete from FND_DESCR_FLEX_COLUMN_USAGES where DESCRIPTIVE_FLEXFIELD_NAME = '$SRS$.APXINRIR'"
                        " and FLEX_VALUE_SET_ID = 1010"),
         {}},
        {QStringLiteral("delete from FND_FLEX_VALIDATION_TABLES where FLEX_VALUE_SET_ID = 1001"), {}},
        {QStringLiteral("update FND_FLEX_VALIDATION_TABLES set APPLICATION_TABLE_NAME = :V0, ID_COLUMN_NAME = :V1"
                        " where FLEX_VALUE_SET_ID = 1004"),
         {longTable, longId}}};
    if (!description.isEmpty())
        changes.append({QStringLiteral("update FND_CONCURRENT_PROGRAMS set DESCRIPTION = :V0"
                                       " where CONCURRENT_PROGRAM_NAME = 'APXINRIR'"),
                        {description}});
    changeDemoCopy(folder.path(), QStringLiteral("APPLSYS"), changes);
    vdb::Session apps;
    apps.connectAs({QStringLiteral("APPS"), QStringLiteral("apps"), folder.path()});
    const vreport::PageModel pages = run(4, QStringLiteral("APXINRIR"), &apps);
    PrintedPdf pdf(pages, QStringLiteral("4 value set tables, ") + QString::fromLatin1(QTest::currentDataTag()));
    const QList<PdfWord> &words = pdf.words;
    QVERIFY(!words.isEmpty());

    const double bodyTop = 100; // below the column header's captions
    const double footerTop = vreport::PageGeometry::kPrintableHeight - 30;
    int pageCount = 0;
    for (const PdfWord &word : words)
        pageCount = std::max(pageCount, word.page + 1);
    QCOMPARE(pageCount, pages.pageCount());
    for (int page = 0; page < pageCount; ++page) {
        const QString where = QStringLiteral("page %1").arg(page + 1);
        const QString header = wordsWithin(words, page, QRectF(0, 0, 720, 60));
        QVERIFY2(header.contains(QStringLiteral("Page: %1").arg(page + 1)), qPrintable(where + QStringLiteral(": ") + header));
        QVERIFY2(wordsWithin(words, page, QRectF(0, footerTop, 720, 40))
                     .contains(QStringLiteral("Produced by the Vandrel Series software suite.")),
                 qPrintable(where));
        QVERIFY2(!wordsWithin(words, page, QRectF(0, bodyTop, 720, footerTop - bodyTop)).isEmpty(), qPrintable(where));
        // Each frame on the page (a box's part, where the box crosses the page's end) frames
        // something printed there.
        QList<QRectF> texts;
        QList<QRectF> frames;
        for (const vreport::DrawItem &item : pages.page(page).items) {
            if (item.kind == vreport::DrawItem::Kind::Rect)
                frames << item.rect;
            else if (!item.text.isEmpty())
                texts << item.rect;
        }
        for (const QRectF &frame : std::as_const(frames)) {
            QVERIFY2(std::any_of(texts.cbegin(), texts.cend(), [&](const QRectF &text) { return frame.intersects(text); }),
                     qPrintable(where + QStringLiteral(": a frame around nothing at %1").arg(frame.top())));
        }
    }

    // The blocks in print order, each with the value set printed above it.
    QList<QPair<QString, QString>> blocks;
    QString valueSet;
    QList<const PdfWord *> ordered;
    for (int page = 0; page < pageCount; ++page)
        ordered << wordsIn(words, page, QRectF(-10, -10, 740, 980));
    for (qsizetype i = 0; i < ordered.size(); ++i) {
        const PdfWord *word = ordered[i];
        if (word->box.left() < 2) {
            for (const auto &[name, table] : expected) {
                if (word->text.size() > 8 && name.startsWith(word->text))
                    valueSet = name;
            }
        }
        // The label "Application Table Name:".
        if (word->text != QLatin1String("Table") || i + 1 == ordered.size() || ordered[i + 1]->text != QLatin1String("Name:"))
            continue;
        // The table's name: what prints right of the label, down to the next label.
        double next = word->box.bottom() + 200;
        for (const PdfWord *below : ordered) {
            if (below->page == word->page && below->text == QLatin1String("ID") && below->box.top() > word->box.top()
                && below->box.top() < next)
                next = below->box.top();
        }
        QString table;
        for (const PdfWord *part : wordsIn(words, word->page, QRectF(196, word->box.top() - 2, 400, next - word->box.top())))
            table += part->text;
        blocks << qMakePair(valueSet, table);
    }
    QCOMPARE(blocks, expected);
}

// A table's summary holding a table of 60 rows under a caption row, taller than a page: it
// starts on the first page under the table's name and continues over the next, each row
// printed once and in order, the caption row repeated above the rows it continues with,
// every page with its footer.
void ReportLayoutsTest::tableSummaryLongerThanAPageStartsUnderItsTitle()
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\pard\\f0\\fs20 "
                                 "Payments: one row per check, in its currency.\\par\n"
                                 "\\trowd\\trhdr\\cellx2400\\cellx9000\\pard\\intbl\\b Code\\b0\\cell"
                                 "\\pard\\intbl\\b Meaning\\b0\\cell\\row\n");
    QStringList codes;
    for (int row = 1; row <= 60; ++row) {
        const QString code = QStringLiteral("CODE_%1").arg(row, 2, 10, QLatin1Char('0'));
        codes << code;
        rtf += QStringLiteral("\\trowd\\cellx2400\\cellx9000\\pard\\intbl %1\\cell\\pard\\intbl "
                              "Paiement r\\u233?gl\\u233? \\u25903?\\u25173? %2\\cell\\row\n")
                   .arg(code)
                   .arg(row);
    }
    rtf += QStringLiteral("\\pard After the table.\\par}");
    QTemporaryDir folder;
    QVERIFY(vandrel::testing::copyDemoDatabase(folder.path()));
    QCOMPARE(changeDemoCopy(folder.path(), QStringLiteral("KRV"),
                            {{QStringLiteral("update KRV_TABLES set TABLE_SUMMARY = :V0 where TABLE_NAME = 'AP_CHECKS_ALL'"),
                              {rtf}}}),
             QList<qint64>{1});
    vdb::Session apps;
    apps.connectAs({QStringLiteral("APPS"), QStringLiteral("apps"), folder.path()});
    const vreport::PageModel pages = run(7, {}, &apps);
    QVERIFY(pages.pageCount() >= 2);
    const QList<PdfWord> words = printedWords(pages, QStringLiteral("7 summary table"));
    QStringList printed;
    int firstPageRows = 0;
    for (int page = 0; page < pages.pageCount(); ++page) {
        // The table's caption row opens each page its rows are on, once.
        QStringList captionsAbove;
        bool rows = false;
        for (const PdfWord *word : wordsIn(words, page, QRectF(-10, -10, 740, 980))) {
            if (word->text == QLatin1String("Code") && !rows)
                captionsAbove << word->text;
            if (!word->text.startsWith(QLatin1String("CODE_")))
                continue;
            rows = true;
            printed << word->text;
            firstPageRows += page == 0 ? 1 : 0;
        }
        if (rows)
            QCOMPARE(captionsAbove, QStringList{QStringLiteral("Code")});
        QCOMPARE(pages.pageTexts(page).last(), QStringLiteral("Produced by the Vandrel Series software suite."));
    }
    QCOMPARE(printed, codes);
    QCOMPARE(timesPrinted(words, QStringLiteral("Meaning")), 2);
    QVERIFY2(firstPageRows >= 20, qPrintable(QStringLiteral("%1 rows on the first page").arg(firstPageRows)));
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
