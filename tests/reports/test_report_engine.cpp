#include "MemoryRows.h"
#include "PdfWords.h"

#include "core/Errors.h"

#include "report/CellText.h"
#include "report/PageModel.h"
#include "report/ReportEngine.h"
#include "report/ReportLayout.h"
#include "report/ReportOutput.h"

#include <QDir>
#include <QFontMetricsF>
#include <QScopeGuard>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBoundaryFinder>
#include <sys/stat.h>

using namespace vreport;

namespace {

Printable labelAt(const QString &text, double top)
{
    Printable printable;
    printable.text = text;
    printable.top = top;
    return printable;
}

Printable fieldAt(const QString &name, double top, double height = 16)
{
    Printable printable;
    printable.kind = PrintableKind::Field;
    printable.text = name;
    printable.top = top;
    printable.width = 300;
    printable.height = height;
    return printable;
}

Band band(double height, QList<Printable> items, const QString &dataSet = {})
{
    Band result;
    result.height = height;
    result.items = std::move(items);
    result.dataSet = dataSet;
    return result;
}

// A layout with a header that prints "Page:" and the page number, a detail band of one
// field, and a footer.
ReportLayout simpleLayout(double detailHeight = 20)
{
    ReportLayout layout;
    layout.title = QStringLiteral("Test");
    layout.mainDataSet = QStringLiteral("MAIN");
    Printable page;
    page.kind = PrintableKind::PageNumber;
    page.left = 640;
    layout.columnHeader = band(40, {labelAt(QStringLiteral("Title"), 0), labelAt(QStringLiteral("Page:"), 0), page});
    layout.detail = band(detailHeight, {fieldAt(QStringLiteral("NAME"), 0)}, QStringLiteral("MAIN"));
    layout.pageFooter = band(20, {labelAt(QStringLiteral("Footer"), 0)});
    return layout;
}

Section subDetail(const QString &title, const QString &dataSet, bool keep = false)
{
    Section section;
    section.kind = Section::Kind::SubDetail;
    section.dataSet = dataSet;
    section.band = band(30, {labelAt(title, 0)});
    section.line = band(20, {fieldAt(QStringLiteral("LINE"), 0)}, dataSet);
    section.keepWithPrevious = keep;
    return section;
}

QStringList numbered(const QString &prefix, int count)
{
    QStringList values;
    for (int i = 1; i <= count; ++i)
        values << prefix + QString::number(i);
    return values;
}

// The lines of the main row's record, re-read on every main row as a detail data set is:
// as many as the main row's COUNT, printed "<KEY>l<n>".
class LinesOfMain : public ReportRows {
public:
    explicit LinesOfMain(const MemoryRows &main) : m_main(main) {}
    void first() override { m_line = 0; }
    void next() override { ++m_line; }
    bool eof() const override { return m_line >= m_main.text(QStringLiteral("COUNT")).toInt(); }
    QString text(const QString &) const override
    {
        return eof() ? QString() : m_main.text(QStringLiteral("KEY")) + QStringLiteral("l") + QString::number(m_line + 1);
    }
    void moveTo(int row) override { m_line = row; }

private:
    const MemoryRows &m_main;
    int m_line = 0;
};

// A report whose pages start in every state the layout has: in a main row's detail, in
// its wrapped text continued from the page before (row 30 has 140 lines), among its
// sub-detail's lines (captions repeated), and with a header kept with its first line.
// Row i prints "r<i>p1" ... (1 + i % 4 lines, wrapped) and the lines "r<i>l1" ... (i % 5).
struct MixedReport {
    ReportLayout layout = simpleLayout();
    MemoryRows main;
    LinesOfMain lines{main};
    QStringList expected; // the row texts in reading order

    MixedReport()
    {
        Printable name = fieldAt(QStringLiteral("NAME"), 0);
        layout.detail = band(20, {name}, QStringLiteral("MAIN"));
        layout.sections << subDetail(QStringLiteral("Lines"), QStringLiteral("LINES"), true);
        for (int i = 1; i <= 60; ++i) {
            const QString key = QStringLiteral("r%1").arg(i);
            QStringList parts;
            for (int part = 1; part <= (i == 30 ? 140 : 1 + i % 4); ++part)
                parts << key + QStringLiteral("p%1").arg(part);
            main.rows.append({{QStringLiteral("NAME"), parts.join(QLatin1Char('\n'))},
                              {QStringLiteral("KEY"), key},
                              {QStringLiteral("COUNT"), QString::number(i % 5)}});
            expected << parts;
            for (int line = 1; line <= i % 5; ++line)
                expected << key + QStringLiteral("l%1").arg(line);
        }
    }

    PageModel run()
    {
        ReportEngine engine(layout);
        engine.setRows(QStringLiteral("MAIN"), &main);
        engine.setRows(QStringLiteral("LINES"), &lines);
        return engine.run();
    }
};

// The row texts of printed words, page by page in reading order.
QStringList rowTextsInOrder(const QList<PdfWord> &words, int pageCount)
{
    static const QRegularExpression rowText(QStringLiteral("^r\\d+[pl]\\d+$"));
    QStringList texts;
    const QRectF everything(-100, -100, 2000, 2000);
    for (int page = 0; page < pageCount; ++page) {
        for (const PdfWord *word : wordsIn(words, page, everything)) {
            if (rowText.match(word->text).hasMatch())
                texts << word->text;
        }
    }
    return texts;
}

// Which page each text landed on (the first page holding it).
int pageOf(const PageModel &pages, const QString &text)
{
    for (int page = 0; page < pages.pageCount(); ++page) {
        if (pages.pageTexts(page).contains(text))
            return page;
    }
    return -1;
}

} // namespace

class ReportEngineTest : public QObject {
    Q_OBJECT
private slots:
    void emptyMainPrintsHeaderAndFooterOnOnePage();
    void everyPageHasItsHeaderNumberAndFooter();
    void emptySubDetailStillPrintsItsHeader();
    void keptHeaderTakesItsBandToTheNextPage();
    void headerNotKeptStaysBehind();
    void stretchingTextLongerThanAPageContinues();
    void missingDataSetPrintsNoRows();
    void pdfHoldsTheTexts();
    void pagesScaleWithTheDevice();
    void textIsPrintedWithinItsCell_data();
    void textIsPrintedWithinItsCell();
    void quickMeasureAgreesWithTheLayout();
    void wordWiderThanItsCellBreaksAtAnUnderscore_data();
    void wordWiderThanItsCellBreaksAtAnUnderscore();
    void oneLineCutKeepsWholeCharacters_data();
    void oneLineCutKeepsWholeCharacters();
    void continuedTextPrintsEachLineOnce_data();
    void continuedTextPrintsEachLineOnce();
    void subDetailCaptionsOpenEveryPageItsLinesReach();
    void lineKeepsItsChildBandOnItsPage();
    void headerKeptWithItsFirstLineMovesWithIt();
    void framedBandAcrossPagesIsFramedOnEach();
    void headerAndFooterFillingThePageRaise_data();
    void headerAndFooterFillingThePageRaise();
    void pagesLaidOutAgainPrintEveryRowOnce();
    void pagesLaidOutInAnyOrderAreThePagesFound();
    void modelKeepsItsRowsUntilItGoes();
    void itemsUnderAGrownItemMoveDown();
    void pagesAreDrawnFromTheDetailRowsCounted();
    void reportPageTakesNoMarginsOfThePrinter();
    void printedFileHasTheModeOfANewFileOrItsOwn_data();
    void printedFileHasTheModeOfANewFileOrItsOwn();
};

void ReportEngineTest::emptyMainPrintsHeaderAndFooterOnOnePage()
{
    ReportLayout layout = simpleLayout();
    MemoryRows main;
    ReportEngine engine(layout);
    engine.setRows(QStringLiteral("MAIN"), &main);
    const PageModel pages = engine.run();
    QCOMPARE(pages.pageCount(), 1);
    QCOMPARE(pages.pageTexts(0), (QStringList{QStringLiteral("Title"), QStringLiteral("Page:"), QStringLiteral("1"),
                                              QStringLiteral("Footer")}));
}

void ReportEngineTest::everyPageHasItsHeaderNumberAndFooter()
{
    // 960 high less a 40 header and a 20 footer leaves room for 45 bands of 20.
    ReportLayout layout = simpleLayout();
    MemoryRows main(QStringLiteral("NAME"), numbered(QStringLiteral("row "), 100));
    ReportEngine engine(layout);
    engine.setRows(QStringLiteral("main"), &main); // names match without regard to case
    const PageModel pages = engine.run();
    QCOMPARE(pages.pageCount(), 3);
    for (int page = 0; page < 3; ++page) {
        const QStringList texts = pages.pageTexts(page);
        QCOMPARE(texts.first(), QStringLiteral("Title"));
        QCOMPARE(texts.at(2), QString::number(page + 1));
        QCOMPARE(texts.last(), QStringLiteral("Footer"));
    }
    QCOMPARE(pageOf(pages, QStringLiteral("row 45")), 0);
    QCOMPARE(pageOf(pages, QStringLiteral("row 46")), 1);
    QCOMPARE(pageOf(pages, QStringLiteral("row 100")), 2);
    // No detail band reaches into the footer.
    for (int page = 0; page < pages.pageCount(); ++page) {
        for (const DrawItem &item : pages.page(page).items) {
            if (item.text.startsWith(QLatin1String("row ")))
                QVERIFY2(item.rect.bottom() <= 940, qPrintable(item.text));
        }
    }
}

void ReportEngineTest::emptySubDetailStillPrintsItsHeader()
{
    ReportLayout layout = simpleLayout();
    layout.sections << subDetail(QStringLiteral("Parameters"), QStringLiteral("PARAMS"));
    MemoryRows main(QStringLiteral("NAME"), {QStringLiteral("program")});
    MemoryRows params;
    ReportEngine engine(layout);
    engine.setRows(QStringLiteral("MAIN"), &main);
    engine.setRows(QStringLiteral("PARAMS"), &params);
    const PageModel pages = engine.run();
    const QStringList texts = pages.pageTexts(0);
    QVERIFY(texts.contains(QStringLiteral("program")));
    QVERIFY(texts.contains(QStringLiteral("Parameters")));
    QVERIFY(texts.indexOf(QStringLiteral("program")) < texts.indexOf(QStringLiteral("Parameters")));
}

void ReportEngineTest::keptHeaderTakesItsBandToTheNextPage()
{
    // 40 header + 20 detail + 30 pad header + 41 pad lines of 20 end at 910 (the footer
    // starts at 940): the child band fits (930), the sub-detail header after it (30) does
    // not, and is kept with it, so the band moves to the next page with the header.
    ReportLayout layout = simpleLayout();
    Section child;
    child.kind = Section::Kind::Child;
    child.band = band(20, {labelAt(QStringLiteral("Kept band"), 0)});
    layout.sections << subDetail(QStringLiteral("Pad"), QStringLiteral("PAD")) << child
                    << subDetail(QStringLiteral("Incompatibilities"), QStringLiteral("LINES"), true);
    MemoryRows main(QStringLiteral("NAME"), {QStringLiteral("program")});
    MemoryRows pads(QStringLiteral("LINE"), numbered(QStringLiteral("pad "), 41));
    MemoryRows lines(QStringLiteral("LINE"), {QStringLiteral("line 1")});
    ReportEngine engine(layout);
    engine.setRows(QStringLiteral("MAIN"), &main);
    engine.setRows(QStringLiteral("PAD"), &pads);
    engine.setRows(QStringLiteral("LINES"), &lines);
    const PageModel pages = engine.run();
    QCOMPARE(pageOf(pages, QStringLiteral("pad 41")), 0);
    QVERIFY(!pages.pageTexts(0).contains(QStringLiteral("Kept band")));
    QCOMPARE(pageOf(pages, QStringLiteral("Kept band")), 1);
    QCOMPARE(pageOf(pages, QStringLiteral("Incompatibilities")), 1);
    // The moved band leads the new page, right under the column header.
    QCOMPARE(pages.pageTexts(1).at(3), QStringLiteral("Kept band"));
    for (const DrawItem &item : pages.page(1).items) {
        if (item.text == QLatin1String("Kept band"))
            QCOMPARE(item.rect.top(), 40.0);
    }
}

void ReportEngineTest::headerNotKeptStaysBehind()
{
    ReportLayout layout = simpleLayout();
    Section pad = subDetail(QStringLiteral("Pad"), QStringLiteral("PAD"));
    Section child;
    child.kind = Section::Kind::Child;
    child.band = band(20, {labelAt(QStringLiteral("Lone band"), 0)});
    layout.sections << pad << child << subDetail(QStringLiteral("Next header"), QStringLiteral("LINES"), false);
    MemoryRows main(QStringLiteral("NAME"), {QStringLiteral("program")});
    MemoryRows pads(QStringLiteral("LINE"), numbered(QStringLiteral("pad "), 41));
    MemoryRows lines;
    ReportEngine engine(layout);
    engine.setRows(QStringLiteral("MAIN"), &main);
    engine.setRows(QStringLiteral("PAD"), &pads);
    engine.setRows(QStringLiteral("LINES"), &lines);
    const PageModel pages = engine.run();
    QCOMPARE(pageOf(pages, QStringLiteral("Lone band")), 0);
    QCOMPARE(pageOf(pages, QStringLiteral("Next header")), 1);
}

void ReportEngineTest::stretchingTextLongerThanAPageContinues()
{
    ReportLayout layout = simpleLayout();
    layout.detail.items.first().stretch = true;
    layout.detail.items.first().wrap = true;
    QStringList lines;
    for (int i = 1; i <= 150; ++i)
        lines << QStringLiteral("line%1").arg(i);
    MemoryRows main(QStringLiteral("NAME"), {lines.join(QLatin1Char('\n')), QStringLiteral("after")});
    ReportEngine engine(layout);
    engine.setRows(QStringLiteral("MAIN"), &main);
    const PageModel pages = engine.run();
    QVERIFY(pages.pageCount() >= 3);
    // The long text is one item per page, each continuing where the last stopped, cut
    // between lines, and never below the footer's top.
    double printed = 0;
    for (int page = 0; page < pages.pageCount(); ++page) {
        for (const DrawItem &item : pages.page(page).items) {
            if (!item.text.startsWith(QLatin1String("line1\n")))
                continue;
            QCOMPARE(item.offset, printed);
            QVERIFY(item.rect.bottom() <= 940.001);
            printed += item.rect.height();
        }
        QCOMPARE(pages.pageTexts(page).last(), QStringLiteral("Footer"));
    }
    QVERIFY(printed >= 150 * 14);
    QCOMPARE(pageOf(pages, QStringLiteral("after")), pages.pageCount() - 1);
}

void ReportEngineTest::missingDataSetPrintsNoRows()
{
    ReportLayout layout = simpleLayout();
    layout.sections << subDetail(QStringLiteral("Lines"), QStringLiteral("NOWHERE"));
    MemoryRows main(QStringLiteral("NAME"), {QStringLiteral("one")});
    ReportEngine engine(layout);
    engine.setRows(QStringLiteral("MAIN"), &main);
    const PageModel pages = engine.run();
    QCOMPARE(pages.pageCount(), 1);
    QVERIFY(pages.pageTexts(0).contains(QStringLiteral("Lines")));
}

void ReportEngineTest::pdfHoldsTheTexts()
{
    ReportLayout layout = simpleLayout();
    MemoryRows main(QStringLiteral("NAME"), numbered(QStringLiteral("Vendor "), 50));
    ReportEngine engine(layout);
    engine.setRows(QStringLiteral("MAIN"), &main);
    const PageModel pages = engine.run();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    writePdf(pages, pdf);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY2(text.waitForFinished(30000), "pdftotext did not finish");
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY2(out.contains(QLatin1String("Vendor 1")), qPrintable(out.left(300)));
    QVERIFY(out.contains(QLatin1String("Vendor 50")));
    QCOMPARE(out.count(QLatin1String("Footer")), 2);
}

// The ink of a page drawn at 96 and at 288 dots per inch: texts and rich texts alike
// come out three times as large, so a printer's page matches the preview's.
void ReportEngineTest::pagesScaleWithTheDevice()
{
    ReportLayout layout = simpleLayout();
    Printable rich;
    rich.kind = PrintableKind::RichField;
    rich.text = QStringLiteral("SUMMARY");
    rich.left = 350;
    rich.width = 300;
    rich.stretch = true;
    layout.detail.items << rich;
    MemoryRows main;
    main.rows.append({{QStringLiteral("NAME"), QStringLiteral("Plain text")},
                      {QStringLiteral("SUMMARY"), QStringLiteral("Rich text, several words long")}});
    ReportEngine engine(layout);
    engine.setRows(QStringLiteral("MAIN"), &main);
    const PageModel pages = engine.run();

    auto inkOf = [&](double dpi, int fromX, int toX) {
        const double scale = dpi / PageGeometry::kDotsPerInch;
        QImage image(int(PageGeometry::kPageWidth * scale), int(PageGeometry::kPageHeight * scale), QImage::Format_RGB32);
        image.fill(Qt::white);
        image.setDotsPerMeterX(int(dpi / 0.0254));
        image.setDotsPerMeterY(int(dpi / 0.0254));
        {
            QPainter painter(&image);
            pages.paintPage(painter, 0, dpi);
        }
        // Rows with ink in the detail band's region (x in page units).
        int top = -1;
        int bottom = -1;
        const int y0 = int((PageGeometry::kMargin + 40) * scale);
        const int y1 = int((PageGeometry::kMargin + 80) * scale);
        for (int y = y0; y < y1; ++y) {
            for (int x = int((PageGeometry::kMargin + fromX) * scale); x < int((PageGeometry::kMargin + toX) * scale); ++x) {
                if (qGray(image.pixel(x, y)) < 128) {
                    if (top < 0)
                        top = y;
                    bottom = y;
                    break;
                }
            }
        }
        return bottom - top;
    };
    for (const auto &[fromX, toX] : {std::pair{0, 300}, std::pair{350, 650}}) {
        const int small = inkOf(96, fromX, toX);
        const int large = inkOf(288, fromX, toX);
        QVERIFY2(small > 5, qPrintable(QString::number(small)));
        QVERIFY2(std::abs(large - 3 * small) <= 6, qPrintable(QStringLiteral("%1 at 96 dpi, %2 at 288").arg(small).arg(large)));
    }
}

// A field of a detail band 16 high at left 100, then a row "I" (narrow enough for any
// cell) that marks what is printed below it: the PDF shows the
// field's text inside its cell, the whole of it where the field wraps (the band grows to
// its lines), and the next row under its last line.
namespace {
enum Shown {
    Whole = -1,      // the whole text, in reading order
    Part = 0,        // a beginning of it, not empty (some of its characters)
    WholeLetters = -2, // the whole text, its letters in any order (right-to-left words read back)
    SomeLetters = -3,  // some of its letters, not all, in any order
};

// The letters of a text as a PDF gives them back, sorted: compatibility forms (Arabic
// presentation forms, a letter with a combining mark) as the letters they show.
QString sortedLetters(const QString &text)
{
    QString letters = text.normalized(QString::NormalizationForm_KC);
    letters.remove(QLatin1Char(' ')).remove(QLatin1Char('\n'));
    std::sort(letters.begin(), letters.end());
    return letters;
}
} // namespace

void ReportEngineTest::textIsPrintedWithinItsCell_data()
{
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<bool>("stretch");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("pointSize");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("shown"); // a Shown, or n > 0: its first n characters
    const QString longWord = QStringLiteral("AP_INVOICE_DISTRIBUTIONS_ALL.AWT_INVOICE_PAYMENT_ID_REFERENCE_COLUMNS_X");
    QTest::newRow("wrapping field grows its band") << true << false << 113.0 << 10.0
                                                   << "Operations Accounting Flex" << int(Whole);
    QTest::newRow("wrapping field of several lines") << true << false << 60.0 << 8.0
                                                     << "Payables Manager of the Western Region" << int(Whole);
    QTest::newRow("word wider than a stretching cell") << true << true << 279.0 << 8.0
                                                       << longWord + " followed by more words" << int(Whole);
    QTest::newRow("word wider than a wrapping cell") << true << false << 100.0 << 10.0 << longWord << int(Whole);
    QTest::newRow("line breaks in a wrapping field") << true << false << 200.0 << 10.0
                                                     << "first line\nsecond line" << int(Whole);
    QTest::newRow("no-wrap field cut at its cell") << false << false << 60.0 << 10.0 << "Payables Manager" << int(Part);
    QTest::newRow("no-wrap field that fits") << false << false << 200.0 << 10.0 << "Payables Manager" << int(Whole);
    // Two-letter states in the vendor listing's 17 wide cell: some fit one line, some
    // take two; none loses a letter.
    for (const char *state : {"MA", "MN", "WA", "CA", "NY", "WV", "MW"})
        QTest::newRow(qPrintable(QStringLiteral("state %1 in a narrow cell").arg(QLatin1String(state))))
            << true << false << 17.0 << 8.0 << QString::fromLatin1(state) << int(Whole);
    // Texts the report font lacks, drawn from a fallback font whose line is taller.
    const QString vendor = QStringLiteral("華南電子有限公司");
    QTest::newRow("Chinese one-line wrapping field") << true << false << 233.0 << 8.0 << vendor << int(Whole);
    QTest::newRow("Chinese one-line no-wrap field") << false << false << 233.0 << 8.0 << vendor << int(Whole);
    QTest::newRow("Chinese wrapping over lines") << true << false << 30.0 << 8.0 << vendor << int(Whole);
    QTest::newRow("Chinese no-wrap cut at its cell") << false << false << 30.0 << 8.0 << vendor << int(Part);
    QTest::newRow("Japanese word") << true << false << 713.0 << 10.0 << QStringLiteral("名前") << int(Whole);
    QTest::newRow("Japanese address") << true << false << 161.0 << 8.0 << QStringLiteral("1-2-3 名前町") << int(Whole);
    QTest::newRow("Japanese in a Latin text") << true << false << 161.0 << 8.0 << QStringLiteral("Suite 名前 400") << int(Whole);
    QTest::newRow("Greek address") << false << false << 161.0 << 8.0 << QStringLiteral("Ακτή Μιαούλη 25") << int(Whole);
    // A value exactly one character wider than its cell (the cell as wide as the text
    // but the last character's advance, less a little): it wraps its last character, or,
    // not wrapping, is cut after the character before it.
    const QString name = QStringLiteral("Westgate");
    const QFont font = CellText::measuringFont(makeFont({QStringLiteral("Arial"), 8, false}, PageGeometry::kDotsPerInch));
    const double oneShort = CellText::advance(name.chopped(1), font) + 0.25;
    QTest::newRow("one character too wide, wrapping") << true << false << oneShort << 8.0 << name << int(Whole);
    QTest::newRow("one character too wide, not wrapping") << false << false << oneShort << 8.0 << name
                                                          << int(name.size() - 1);
    const QString chinese = vendor.left(3);
    const double chineseShort = CellText::advance(chinese.chopped(1), font) + 0.25;
    QTest::newRow("Chinese one character too wide, not wrapping") << false << false << chineseShort << 8.0 << chinese
                                                                  << int(chinese.size() - 1);
    // Right-to-left and mixed names, one-line and wrapping: cut (not dropped) where the
    // cell is narrower, never running into the next column.
    const QString arabic = QStringLiteral("شركة الخليج العربي للتجارة والمقاولات العامة والاستيراد والتصدير");
    const QString hebrew = QStringLiteral("חברת הנדסה ובנייה צפון ישראל בע\"מ ושותפים");
    const QString mixed = QStringLiteral("Gulf Trading شركة الخليج العربي للتجارة LLC");
    QTest::newRow("Arabic in the vendor name's cell") << false << false << 233.0 << 8.0 << arabic << int(SomeLetters);
    for (const double width : {150.0, 40.0}) {
        const QString cell = QStringLiteral(" in a one-line cell %1 wide").arg(width);
        QTest::newRow(qPrintable(QStringLiteral("Arabic") + cell)) << false << false << width << 8.0 << arabic << int(SomeLetters);
        QTest::newRow(qPrintable(QStringLiteral("Hebrew") + cell)) << false << false << width << 8.0 << hebrew << int(SomeLetters);
        QTest::newRow(qPrintable(QStringLiteral("Latin and Arabic") + cell)) << false << false << width << 8.0 << mixed
                                                                             << int(SomeLetters);
    }
    QTest::newRow("Arabic wrapping") << true << false << 150.0 << 8.0 << arabic << int(WholeLetters);
    QTest::newRow("Hebrew wrapping") << true << false << 100.0 << 8.0 << hebrew << int(WholeLetters);
    QTest::newRow("Latin and Arabic wrapping") << true << false << 100.0 << 8.0 << mixed << int(WholeLetters);
    // Letters with combining marks (two marks on one letter; a Vietnamese name), and emoji
    // the fonts lack, printed as boxes (that the PDF does not give back as text) within
    // the cell.
    const QString combining = QStringLiteral("Zoe\u0308 Nguye\u0302\u0303n Cafe\u0301 Ha\u0301\u0300i Pho\u031b\u0301");
    QTest::newRow("combining marks, one-line cut") << false << false << 60.0 << 8.0 << combining << int(SomeLetters);
    QTest::newRow("combining marks, wrapping") << true << false << 60.0 << 8.0 << combining << int(WholeLetters);
    const QString emoji = QStringLiteral("🚀 Rocket 🏢 Tower 👩\u200D👩\u200D👧 Family 🇯🇵 Freight 🚚");
    QTest::newRow("emoji, one-line cut") << false << false << 90.0 << 8.0 << emoji << int(Part);
    QTest::newRow("emoji, wrapping") << true << false << 90.0 << 8.0 << emoji << int(Whole);
}

void ReportEngineTest::textIsPrintedWithinItsCell()
{
    QFETCH(bool, wrap);
    QFETCH(bool, stretch);
    QFETCH(double, width);
    QFETCH(double, pointSize);
    QFETCH(QString, text);
    QFETCH(int, shown);
    ReportLayout layout = simpleLayout(16);
    Printable &field = layout.detail.items.first();
    field.left = 100;
    field.width = width;
    field.pointSize = pointSize;
    field.wrap = wrap;
    field.stretch = stretch;
    MemoryRows main(QStringLiteral("NAME"), {text, QStringLiteral("I")});
    ReportEngine engine(layout);
    engine.setRows(QStringLiteral("MAIN"), &main);
    PrintedPdf pdf(engine.run(), QString::fromLatin1(QTest::currentDataTag()));
    const QList<PdfWord> &words = pdf.words;

    double fieldBottom = 0;
    double belowTop = -1;
    for (const PdfWord &word : words) {
        if (word.box.top() < 40 || word.box.top() > 900)
            continue; // header and footer
        if (word.text == QLatin1String("I")) {
            belowTop = word.box.top();
            continue;
        }
        QVERIFY2(word.box.left() >= 100 - 0.5 && word.box.right() <= 100 + width + 0.5,
                 qPrintable(QStringLiteral("%1 at %2..%3").arg(word.text).arg(word.box.left()).arg(word.box.right())));
        QVERIFY2(pdf.visible(word), qPrintable(word.text));
        fieldBottom = std::max(fieldBottom, word.box.bottom());
    }
    QVERIFY(belowTop > 0);
    QVERIFY2(belowTop >= fieldBottom - 0.5, qPrintable(QStringLiteral("next row at %1, field ends at %2").arg(belowTop).arg(fieldBottom)));

    QString printed = wordsWithin(words, 0, QRectF(100 - 1, 40, width + 2, belowTop - 40));
    printed.remove(QLatin1Char(' '));
    QString expected;
    for (const char32_t c : text.toUcs4()) {
        const QChar::Category category = QChar::category(c);
        if (c != u' ' && c != u'\n' && category != QChar::Symbol_Other && category != QChar::Other_Format)
            expected += QString::fromUcs4(&c, 1);
    }
    if (shown == Whole) {
        QCOMPARE(printed, expected);
    } else if (shown > 0) {
        QCOMPARE(printed, expected.left(shown));
    } else if (shown == Part) {
        QVERIFY2(!printed.isEmpty() && printed.size() < expected.size() && expected.startsWith(printed), qPrintable(printed));
    } else if (shown == WholeLetters) {
        QCOMPARE(sortedLetters(printed), sortedLetters(expected));
    } else {
        const QString letters = sortedLetters(expected);
        QVERIFY2(!printed.isEmpty() && printed.size() < letters.size(), qPrintable(printed));
        for (const QChar letter : sortedLetters(printed))
            QVERIFY2(letters.contains(letter), qPrintable(printed));
    }
}

// Texts measured without a layout must be measured as the layout that draws them lays
// them out: every text the quick measure says fits one line is one line of the report
// font's height when laid out, at widths around where it stops fitting.
void ReportEngineTest::quickMeasureAgreesWithTheLayout()
{
    const QFont font = CellText::measuringFont(makeFont({QStringLiteral("Arial"), 8, false}, PageGeometry::kDotsPerInch));
    const CellMetrics metrics(font);
    const double lineHeight = CellText(QStringLiteral("X"), font, 1000, 0).height();
    QStringList texts{QStringLiteral("Zoë"), QStringLiteral("Façade ÀÉÎÕÜ"), QStringLiteral("f_j|y/"),
                      QStringLiteral("Ακτή"), QStringLiteral("名前"), QStringLiteral("94-1234567")};
    for (char first = 'A'; first <= 'Z'; ++first) {
        for (char second = 'A'; second <= 'Z'; ++second)
            texts << QString::fromLatin1(QByteArray{first, second});
    }
    int quick = 0;
    for (const QString &text : std::as_const(texts)) {
        const double natural = CellText::advance(text, font);
        for (double width = natural - 1; width <= natural + 2; width += 0.25) {
            if (!metrics.fitsOneLine(text, width))
                continue;
            ++quick;
            const CellText laid(text, font, width, Qt::TextWordWrap);
            QVERIFY2(laid.lineBottoms() == QList<double>{lineHeight},
                     qPrintable(QStringLiteral("%1 in %2: %3 lines, %4 high").arg(text).arg(width)
                                    .arg(laid.lineBottoms().size()).arg(laid.height())));
        }
    }
    QVERIFY(quick > 676); // the quick measure still answers for most of them
}

// A word wider than its wrapping cell breaks after its last underscore that fits, so an
// identifier wider by less than a letter is not printed with its last letter alone on a
// line; without an underscore it breaks at its last character that fits. Words that fit
// the cell are not broken. The cell is the text's advance less `short` units.
void ReportEngineTest::wordWiderThanItsCellBreaksAtAnUnderscore_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("width");
    QTest::addColumn<QStringList>("lines");
    const QFont font = CellText::measuringFont(makeFont({QStringLiteral("Arial"), 8, false}, PageGeometry::kDotsPerInch));
    const auto lessThanALetter = [&](const QString &text) { return CellText::advance(text, font) - 2; };
    QTest::newRow("value set name") << "GL_SRS_SET_OF_BOOKS" << lessThanALetter("GL_SRS_SET_OF_BOOKS")
                                    << QStringList{"GL_SRS_SET_OF_", "BOOKS"};
    QTest::newRow("another") << "AP_SRS_SUPPLIER_NAME" << lessThanALetter("AP_SRS_SUPPLIER_NAME")
                             << QStringList{"AP_SRS_SUPPLIER_", "NAME"};
    QTest::newRow("long name over lines") << "AP_INVOICE_DISTRIBUTIONS_ALL_AWT_GROUP_ID"
                                          << CellText::advance(QStringLiteral("DISTRIBUTIONS_ALL_"), font) + 1
                                          << QStringList{"AP_INVOICE_", "DISTRIBUTIONS_ALL_", "AWT_GROUP_ID"};
    QTest::newRow("no underscore") << "Westgateproperties" << lessThanALetter("Westgateproperties")
                                   << QStringList{"Westgatepropertie", "s"};
    QTest::newRow("a name that fits moves whole") << "see AP_INVOICES_ALL" << lessThanALetter("see AP_INVOICES_ALL")
                                                  << QStringList{"see ", "AP_INVOICES_ALL"};
    QTest::newRow("underscore at its start only") << "_ABCDEFGHIJKLMNOP" << lessThanALetter("_ABCDEFGHIJKLMNOP")
                                                  << QStringList{"_ABCDEFGHIJKLMNO", "P"};
}

void ReportEngineTest::wordWiderThanItsCellBreaksAtAnUnderscore()
{
    QFETCH(QString, text);
    QFETCH(double, width);
    const QFont font = CellText::measuringFont(makeFont({QStringLiteral("Arial"), 8, false}, PageGeometry::kDotsPerInch));
    const CellText laid(text, font, width, Qt::TextWordWrap);
    QStringList lines;
    double top = 0;
    for (const double bottom : laid.lineBottoms()) {
        lines << laid.textBetween(top, bottom);
        top = bottom;
    }
    QTEST(lines, "lines");
}

// A one-line cell narrower than its text keeps the longest beginning of it that fits, in
// whole characters: a letter with its marks, an emoji sequence or flag, a syllable.
void ReportEngineTest::oneLineCutKeepsWholeCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("combining marks") << QStringLiteral("Nguye\u0302\u0303n Ha\u0301\u0300i Pho\u031b\u0301 Zoe\u0308 Cafe\u0301");
    QTest::newRow("emoji sequences") << QStringLiteral("👩\u200D👩\u200D👧👨🏽\u200D🔧🇯🇵🇩🇪🚀🏢🚚👍🏿");
    QTest::newRow("Arabic with vowel marks") << QStringLiteral("شَرِكَةُ الْخَلِيجِ الْعَرَبِيِّ لِلتِّجَارَةِ");
    QTest::newRow("Hebrew with points") << QStringLiteral("בְּרֵאשִׁית בָּרָא אֱלֹהִים");
    QTest::newRow("Korean syllables from letters") << QStringLiteral("\u1112\u1161\u11AB\u1100\u1173\u11AF \u1112\u1161\u11AB");
}

void ReportEngineTest::oneLineCutKeepsWholeCharacters()
{
    QFETCH(QString, text);
    const QFont font = CellText::measuringFont(makeFont({QStringLiteral("Arial"), 8, false}, PageGeometry::kDotsPerInch));
    const double whole = CellText::advance(text, font);
    for (double width = 4; width < whole; width += whole / 13) {
        const QString cut = CellText(text, font, width, 0).text();
        const QString context = QStringLiteral("%1 wide: \"%2\"").arg(width).arg(cut);
        QVERIFY2(text.startsWith(cut), qPrintable(context));
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
        characters.setPosition(cut.size());
        QVERIFY2(characters.isAtBoundary(), qPrintable(context));
        QVERIFY2(CellText::advance(cut, font) <= width + 0.01, qPrintable(context));
        const qsizetype next = characters.toNextBoundary();
        QVERIFY2(CellText::advance(text.left(next), font) > width, qPrintable(context + QStringLiteral(": more fits")));
    }
}

// A text longer than a page continues on the next pages; each page prints only its own
// lines (none hidden under a clip), each line once, none in the footer.
void ReportEngineTest::continuedTextPrintsEachLineOnce_data()
{
    QTest::addColumn<bool>("rich");
    QTest::newRow("plain field") << false;
    QTest::newRow("rich-text field") << true;
}

void ReportEngineTest::continuedTextPrintsEachLineOnce()
{
    QFETCH(bool, rich);
    ReportLayout layout = simpleLayout();
    Printable &field = layout.detail.items.first();
    field.kind = rich ? PrintableKind::RichField : PrintableKind::Field;
    field.stretch = true;
    QStringList lines;
    for (int i = 1; i <= 150; ++i)
        lines << QStringLiteral("line%1").arg(i);
    MemoryRows main(QStringLiteral("NAME"), {lines.join(QLatin1Char('\n'))});
    ReportEngine engine(layout);
    engine.setRows(QStringLiteral("MAIN"), &main);
    const PageModel pages = engine.run();
    QVERIFY(pages.pageCount() >= 3);
    PrintedPdf pdf(pages, QString::fromLatin1(QTest::currentDataTag()));
    const QList<PdfWord> &words = pdf.words;
    for (const QString &line : std::as_const(lines))
        QVERIFY2(timesPrinted(words, line) == 1, qPrintable(QStringLiteral("%1 printed %2 times").arg(line).arg(timesPrinted(words, line))));
    for (const PdfWord &word : words) {
        if (word.text.startsWith(QLatin1String("line"))) {
            QVERIFY2(word.box.bottom() <= 942 && word.box.top() >= 38,
                     qPrintable(QStringLiteral("%1 at %2..%3").arg(word.text).arg(word.box.top()).arg(word.box.bottom())));
            QVERIFY2(pdf.visible(word), qPrintable(word.text));
        }
    }
}

void ReportEngineTest::subDetailCaptionsOpenEveryPageItsLinesReach()
{
    ReportLayout layout = simpleLayout();
    layout.sections << subDetail(QStringLiteral("Captions"), QStringLiteral("LINES"));
    Section after;
    after.kind = Section::Kind::Child;
    after.band = band(20, {labelAt(QStringLiteral("Closing"), 0)});
    layout.sections << after;
    MemoryRows main(QStringLiteral("NAME"), {QStringLiteral("program")});
    MemoryRows lines(QStringLiteral("LINE"), numbered(QStringLiteral("line"), 100));
    ReportEngine engine(layout);
    engine.setRows(QStringLiteral("MAIN"), &main);
    engine.setRows(QStringLiteral("LINES"), &lines);
    const PageModel pages = engine.run();
    QCOMPARE(pages.pageCount(), 3);
    const QList<PdfWord> words = printedWords(pages, QStringLiteral("captions"));
    for (int page = 0; page < pages.pageCount(); ++page) {
        double captionsAt = -1;
        double firstLineAt = 1e9;
        for (const PdfWord &word : words) {
            if (word.page != page)
                continue;
            if (word.text == QLatin1String("Captions"))
                captionsAt = word.box.top();
            else if (word.text.startsWith(QLatin1String("line")))
                firstLineAt = std::min(firstLineAt, word.box.top());
        }
        QVERIFY2(captionsAt >= 0 && captionsAt < firstLineAt, qPrintable(QStringLiteral("page %1").arg(page + 1)));
    }
    QCOMPARE(timesPrinted(words, QStringLiteral("Captions")), 3);
    // Once the lines have ended, the captions are not repeated: the band after them
    // follows on the page of the last line.
    QCOMPARE(pageOf(pages, QStringLiteral("Closing")), pageOf(pages, QStringLiteral("line100")));
}

void ReportEngineTest::lineKeepsItsChildBandOnItsPage()
{
    // 40 header, 20 detail and a 30 sub-detail header leave 850 above the footer: fifteen
    // lines of 20 with their 35 high child bands take 825, the sixteenth line would fit
    // but its child would not.
    ReportLayout layout = simpleLayout();
    Section section = subDetail(QStringLiteral("Value Sets"), QStringLiteral("LINES"));
    Printable child = fieldAt(QStringLiteral("CHILD"), 0);
    section.lineChild = band(35, {child}, QStringLiteral("LINES"));
    layout.sections << section;
    MemoryRows main(QStringLiteral("NAME"), {QStringLiteral("program")});
    MemoryRows lines;
    for (int i = 1; i <= 20; ++i)
        lines.rows.append({{QStringLiteral("LINE"), QStringLiteral("line %1").arg(i)},
                           {QStringLiteral("CHILD"), QStringLiteral("block of line %1").arg(i)}});
    ReportEngine engine(layout);
    engine.setRows(QStringLiteral("MAIN"), &main);
    engine.setRows(QStringLiteral("LINES"), &lines);
    const PageModel pages = engine.run();
    QCOMPARE(pageOf(pages, QStringLiteral("block of line 15")), 0);
    for (int i = 1; i <= 20; ++i)
        QCOMPARE(pageOf(pages, QStringLiteral("line %1").arg(i)), pageOf(pages, QStringLiteral("block of line %1").arg(i)));
    QCOMPARE(pageOf(pages, QStringLiteral("line 16")), 1);
}

void ReportEngineTest::headerKeptWithItsFirstLineMovesWithIt()
{
    // 40 header, 20 detail, 30 pad header and 39 pad lines end at 870: the next sub-detail's
    // header (30) and first line (20) fit above the footer at 940, the line's 35 high child
    // does not. The line takes its child's page, and the header goes with its first line:
    // it is not left alone at the foot of the page nor printed twice.
    ReportLayout layout = simpleLayout();
    Section section = subDetail(QStringLiteral("Value Set Definitions"), QStringLiteral("LINES"));
    section.lineChild = band(35, {fieldAt(QStringLiteral("CHILD"), 0)}, QStringLiteral("LINES"));
    layout.sections << subDetail(QStringLiteral("Pad"), QStringLiteral("PAD")) << section;
    MemoryRows main(QStringLiteral("NAME"), {QStringLiteral("program")});
    MemoryRows pads(QStringLiteral("LINE"), numbered(QStringLiteral("pad "), 39));
    MemoryRows lines;
    for (int i = 1; i <= 3; ++i)
        lines.rows.append({{QStringLiteral("LINE"), QStringLiteral("line %1").arg(i)},
                           {QStringLiteral("CHILD"), QStringLiteral("block of line %1").arg(i)}});
    ReportEngine engine(layout);
    engine.setRows(QStringLiteral("MAIN"), &main);
    engine.setRows(QStringLiteral("PAD"), &pads);
    engine.setRows(QStringLiteral("LINES"), &lines);
    const PageModel pages = engine.run();
    QCOMPARE(pages.pageCount(), 2);
    QCOMPARE(pageOf(pages, QStringLiteral("pad 39")), 0);
    QVERIFY(!pages.pageTexts(0).contains(QStringLiteral("Value Set Definitions")));
    const QStringList second = pages.pageTexts(1);
    QCOMPARE(second.count(QStringLiteral("Value Set Definitions")), 1);
    QCOMPARE(second.indexOf(QStringLiteral("Value Set Definitions")) + 1, second.indexOf(QStringLiteral("line 1")));
    QCOMPARE(pageOf(pages, QStringLiteral("block of line 1")), 1);
}

// A framed band of a label, a text that stretches and a label under it: one row short, the
// next one's text longer than a page, for text lengths that end the frame at every place
// on its last page. The long row starts where it is, under the short one; its frame is
// drawn on each page around the part of the text printed there, the label under the text
// stays under it, and no page holds a frame around nothing or is left without a row's
// text.
void ReportEngineTest::framedBandAcrossPagesIsFramedOnEach()
{
    ReportLayout layout = simpleLayout();
    Printable frame;
    frame.kind = PrintableKind::Rect;
    frame.left = 10;
    frame.width = 400;
    frame.height = 56;
    Printable text = fieldAt(QStringLiteral("NAME"), 20);
    text.left = 20;
    text.stretch = true;
    Printable heading = labelAt(QStringLiteral("Registration:"), 4);
    heading.left = 20;
    Printable under = labelAt(QStringLiteral("Method:"), 38);
    under.left = 20;
    layout.detail = band(60, {frame, heading, text, under}, QStringLiteral("MAIN"));
    for (int count = 60; count <= 124; count += 4) {
        const QString where = QStringLiteral("%1 lines").arg(count);
        MemoryRows main(QStringLiteral("NAME"), {QStringLiteral("short"), numbered(QStringLiteral("line"), count).join(QLatin1Char('\n'))});
        ReportEngine engine(layout);
        engine.setRows(QStringLiteral("MAIN"), &main);
        const PageModel pages = engine.run();
        QVERIFY2(pages.pageCount() >= 2, qPrintable(where));
        QCOMPARE(pages.pageTexts(0).count(QStringLiteral("Registration:")), 2);
        int printedLines = 0;
        int firstPageOfLines = -1;
        for (int page = 0; page < pages.pageCount(); ++page) {
            const QString onPage = where + QStringLiteral(", page %1").arg(page + 1);
            const Page drawn = pages.page(page);
            QList<QRectF> texts;
            QList<QRectF> frames;
            for (const DrawItem &item : drawn.items) {
                if (item.kind == DrawItem::Kind::Rect)
                    frames << item.rect;
                else if (item.kind == DrawItem::Kind::Text && item.rect.top() >= 40 && item.rect.bottom() <= 940.001)
                    texts << item.rect;
            }
            QVERIFY2(!texts.isEmpty(), qPrintable(onPage));
            // What stands under the text moves down with it, also where it continues.
            for (qsizetype a = 0; a < texts.size(); ++a) {
                for (qsizetype b = a + 1; b < texts.size(); ++b)
                    QVERIFY2(texts[a].intersected(texts[b]).height() < 0.5, qPrintable(onPage + QStringLiteral(": texts overlap")));
            }
            for (const QRectF &box : std::as_const(frames)) {
                QVERIFY2(box.top() >= 40 && box.bottom() <= 940.001, qPrintable(onPage));
                QVERIFY2(std::any_of(texts.cbegin(), texts.cend(), [&](const QRectF &inside) { return box.intersects(inside); }),
                         qPrintable(onPage + QStringLiteral(": a frame around nothing at %1").arg(box.top())));
            }
            for (const DrawItem &item : drawn.items) {
                if (item.kind != DrawItem::Kind::Text || !item.text.startsWith(QLatin1String("line1\n")))
                    continue;
                ++printedLines;
                if (firstPageOfLines < 0)
                    firstPageOfLines = page;
                QVERIFY2(std::any_of(frames.cbegin(), frames.cend(),
                                     [&](const QRectF &box) { return box.adjusted(-0.01, -0.01, 0.01, 0.01).contains(item.rect); }),
                         qPrintable(onPage + QStringLiteral(": text outside its frame")));
            }
            QCOMPARE(pages.pageTexts(page).last(), QStringLiteral("Footer"));
        }
        QVERIFY2(printedLines >= 2, qPrintable(where));
        QVERIFY2(pages.pageTexts(0).contains(QStringLiteral("short")) && firstPageOfLines == 0, qPrintable(where));
    }
}

void ReportEngineTest::headerAndFooterFillingThePageRaise_data()
{
    QTest::addColumn<double>("header");
    QTest::addColumn<double>("footer");
    QTest::newRow("filling the page") << 500.0 << 460.0;
    QTest::newRow("taller than the page") << 700.0 << 400.0;
}

void ReportEngineTest::headerAndFooterFillingThePageRaise()
{
    QFETCH(double, header);
    QFETCH(double, footer);
    ReportLayout layout = simpleLayout();
    layout.columnHeader.height = header;
    layout.pageFooter.height = footer;
    MemoryRows main(QStringLiteral("NAME"), {QStringLiteral("one")});
    ReportEngine engine(layout);
    engine.setRows(QStringLiteral("MAIN"), &main);
    QVERIFY_THROWS_EXCEPTION(vandrel::Error, engine.run());
}

void ReportEngineTest::pagesLaidOutAgainPrintEveryRowOnce()
{
    // Each page is laid out again from where it starts when it is printed: every text
    // of every row is printed once, in the rows' order, whatever page it starts on.
    MixedReport report;
    const PageModel pages = report.run();
    QVERIFY(pages.pageCount() >= 8);
    const QList<PdfWord> words = printedWords(pages, QStringLiteral("laid-out-again"));
    QCOMPARE(words.last().page + 1, pages.pageCount());
    QCOMPARE(rowTextsInOrder(words, pages.pageCount()), report.expected);
    // Row 30's text goes on over pages of its own.
    const auto pageOfWord = [&words](const QString &text) {
        return std::find_if(words.begin(), words.end(), [&](const PdfWord &word) { return word.text == text; })->page;
    };
    QVERIFY(pageOfWord(QStringLiteral("r30p140")) > pageOfWord(QStringLiteral("r30p1")) + 1);
    for (int page = 0; page < pages.pageCount(); ++page) {
        const QStringList texts = pages.pageTexts(page);
        QCOMPARE(texts.count(QStringLiteral("Footer")), 1);
        QCOMPARE(texts.count(QString::number(page + 1)), 1);
    }
}

void ReportEngineTest::pagesLaidOutInAnyOrderAreThePagesFound()
{
    // A preview finds pages in slices while pages are drawn in between (each moves the
    // rows to its own start), and pages are drawn in any order: they are the pages that
    // finding them all at once gives.
    MixedReport report;
    const PageModel reference = report.run();
    QList<QStringList> expected;
    for (int page = 0; page < reference.pageCount(); ++page)
        expected << reference.pageTexts(page);

    const PageModel sliced = report.run();
    QCOMPARE(sliced.pageTexts(0), expected[0]); // before any page was found
    QList<QStringList> drawn(expected.size());
    while (!sliced.layOutMore(QDeadlineTimer(0))) {
        const int last = sliced.pagesLaidOut() - 1;
        drawn[last] = sliced.pageTexts(last);
        drawn[last / 2] = sliced.pageTexts(last / 2);
    }
    QCOMPARE(sliced.pageCount(), reference.pageCount());
    for (int page = sliced.pageCount() - 1; page >= 0; --page) {
        QCOMPARE(sliced.pageTexts(page), expected[page]);
        if (!drawn[page].isEmpty())
            QCOMPARE(drawn[page], expected[page]);
    }
}

void ReportEngineTest::modelKeepsItsRowsUntilItGoes()
{
    // The pages are drawn from the rows long after the engine and its caller's rows are
    // gone (a preview's pages): the model keeps the rows it was given, and frees them.
    std::weak_ptr<MemoryRows> rows;
    {
        PageModel pages;
        {
            const ReportLayout layout = simpleLayout();
            auto main = std::make_shared<MemoryRows>(QStringLiteral("NAME"), numbered(QStringLiteral("row "), 100));
            rows = main;
            ReportEngine engine(layout);
            engine.setRows(QStringLiteral("MAIN"), main.get());
            pages = engine.run(main);
        }
        QVERIFY(!rows.expired());
        const QList<PdfWord> words = printedWords(pages, QStringLiteral("kept-rows"));
        QCOMPARE(timesPrinted(words, QStringLiteral("row")), 100);
        QCOMPARE(timesPrinted(words, QStringLiteral("100")), 1);
        QCOMPARE(pages.pageTexts(pages.pageCount() - 1).count(QStringLiteral("row 100")), 1);
    }
    QVERIFY(rows.expired());
}

// A form of label and value pairs in a frame: a value of several lines moves the pairs
// under it down, the frame grows around them, and the next row starts under the frame.
void ReportEngineTest::itemsUnderAGrownItemMoveDown()
{
    ReportLayout layout = simpleLayout();
    Printable frame;
    frame.kind = PrintableKind::Rect;
    frame.width = 400;
    frame.height = 46;
    Printable first = fieldAt(QStringLiteral("FIRST"), 4);
    first.left = 100;
    first.width = 120;
    Printable second = fieldAt(QStringLiteral("SECOND"), 24);
    second.left = 100;
    second.width = 120;
    Printable secondLabel = labelAt(QStringLiteral("Second:"), 24);
    secondLabel.left = 10;
    layout.detail = band(50, {frame, labelAt(QStringLiteral("First:"), 4), first, secondLabel, second},
                         QStringLiteral("MAIN"));
    MemoryRows main;
    const QString longValue = QStringLiteral("alpha bravo charlie delta echo foxtrot golf hotel india juliet kilo");
    main.rows.append({{QStringLiteral("FIRST"), longValue}, {QStringLiteral("SECOND"), QStringLiteral("secondvalue")}});
    main.rows.append({{QStringLiteral("FIRST"), QStringLiteral("nextrow")}, {QStringLiteral("SECOND"), QString()}});
    ReportEngine engine(layout);
    engine.setRows(QStringLiteral("MAIN"), &main);
    const PageModel pages = engine.run();
    PrintedPdf pdf(pages, QStringLiteral("grown-pairs"));
    double valueBottom = 0;
    double secondTop = -1;
    double labelTop = -1;
    double nextTop = -1;
    for (const PdfWord &word : std::as_const(pdf.words)) {
        if (longValue.split(QLatin1Char(' ')).contains(word.text))
            valueBottom = std::max(valueBottom, word.box.bottom());
        else if (word.text == QLatin1String("secondvalue"))
            secondTop = word.box.top();
        else if (word.text == QLatin1String("Second:"))
            labelTop = word.box.top();
        else if (word.text == QLatin1String("nextrow"))
            nextTop = word.box.top();
        if (word.box.top() > 40 && word.box.top() < 900)
            QVERIFY2(pdf.visible(word), qPrintable(word.text));
    }
    QCOMPARE(wordsWithin(pdf.words, 0, QRectF(99, 40, 122, valueBottom - 40)), longValue);
    QVERIFY2(secondTop >= valueBottom - 0.5 && labelTop >= valueBottom - 0.5,
             qPrintable(QStringLiteral("value ends at %1, the pair under it at %2 and %3").arg(valueBottom).arg(labelTop).arg(secondTop)));
    double frameBottom = 0;
    for (const DrawItem &item : pages.page(0).items) {
        if (item.kind == DrawItem::Kind::Rect && item.rect.top() < 60)
            frameBottom = item.rect.bottom();
    }
    QVERIFY2(frameBottom >= secondTop + 14, qPrintable(QStringLiteral("frame ends at %1").arg(frameBottom)));
    QVERIFY2(nextTop >= frameBottom, qPrintable(QStringLiteral("next row at %1").arg(nextTop)));
}

// The lines of a main row's record, as a detail data set re-read on each use would give
// them: rows that change with every read ("r1l1g1" on the first read, "r1l1g2" on the
// second), counted per main row.
class ChangingLines : public ReportRows {
public:
    explicit ChangingLines(const MemoryRows &main) : m_main(main) {}
    void first() override
    {
        m_line = 0;
        ++reads[key()];
    }
    void next() override { ++m_line; }
    bool eof() const override { return m_line >= 3; }
    QString text(const QString &) const override
    {
        return eof() ? QString() : QStringLiteral("%1l%2g%3").arg(key()).arg(m_line + 1).arg(reads.value(key()));
    }
    void moveTo(int row) override { m_line = row; }
    QHash<QString, int> reads;

private:
    QString key() const { return m_main.text(QStringLiteral("NAME")); }
    const MemoryRows &m_main;
    int m_line = 0;
};

void ReportEngineTest::pagesAreDrawnFromTheDetailRowsCounted()
{
    // Each main row's lines are read once, while the pages are found; pages drawn later, in
    // any order and again, are drawn from those rows, not from a read of what is there now.
    ReportLayout layout = simpleLayout();
    layout.sections << subDetail(QStringLiteral("Lines"), QStringLiteral("LINES"));
    MemoryRows main(QStringLiteral("NAME"), numbered(QStringLiteral("r"), 60));
    ChangingLines lines(main);
    ReportEngine engine(layout);
    engine.setRows(QStringLiteral("MAIN"), &main);
    engine.setRows(QStringLiteral("LINES"), &lines);
    const PageModel pages = engine.run();
    QVERIFY(pages.pageCount() >= 4);
    for (int pass = 0; pass < 2; ++pass) {
        for (int page = pages.pageCount() - 1; page >= 0; --page) {
            for (const QString &text : pages.pageTexts(page)) {
                if (text.contains(QLatin1Char('l')) && text.startsWith(QLatin1Char('r')))
                    QVERIFY2(text.endsWith(QLatin1String("g1")), qPrintable(text));
            }
        }
    }
    const QList<PdfWord> words = printedWords(pages, QStringLiteral("counted-details"));
    QCOMPARE(timesPrinted(words, QStringLiteral("r60l3g1")), 1);
    QCOMPARE(lines.reads.size(), 60);
    for (auto it = lines.reads.cbegin(); it != lines.reads.cend(); ++it)
        QVERIFY2(it.value() == 1, qPrintable(QStringLiteral("%1 read %2 times").arg(it.key()).arg(it.value())));
}

// A printer whose driver has margins of its own, set to another paper and landscape:
// the report's page is Letter, portrait, the whole sheet (the report keeps its own
// margins), and the rows print where the layout places them.
void ReportEngineTest::reportPageTakesNoMarginsOfThePrinter()
{
    const QMarginsF driverMinimum(6.35, 6.35, 6.35, 12.7);
    const QPageLayout chosen(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 20),
                             QPageLayout::Millimeter, driverMinimum);
    const QPageLayout report = reportPageLayout(chosen);
    QVERIFY(report.isValid());
    QCOMPARE(report.mode(), QPageLayout::FullPageMode);
    QCOMPARE(report.orientation(), QPageLayout::Portrait);
    QVERIFY(report.pageSize().isEquivalentTo(QPageSize(QPageSize::Letter)));
    QCOMPARE(report.paintRectPoints(), report.fullRectPoints());
    QCOMPARE(report.minimumMargins(), driverMinimum);
    // In the mode a driver's minimum margins are checked in, no margins are refused.
    QPageLayout standard = report;
    standard.setMode(QPageLayout::StandardMode);
    QVERIFY(!standard.setMargins(QMarginsF(0, 0, 0, 0)) || standard.margins() != QMarginsF(0, 0, 0, 0));

    QTemporaryDir dir;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
    printer.setPageLayout(chosen);
    MemoryRows main(QStringLiteral("NAME"), numbered(QStringLiteral("row"), 3));
    ReportLayout layout = simpleLayout();
    ReportEngine engine(layout);
    engine.setRows(QStringLiteral("MAIN"), &main);
    QCOMPARE(printPages(engine.run(), printer), 1);
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Portrait);
    QCOMPARE(printer.pageRect(QPrinter::Point), printer.paperRect(QPrinter::Point));
    const QList<PdfWord> words = pdfWords(printer.outputFileName());
    const auto row1 = std::find_if(words.begin(), words.end(), [](const PdfWord &word) { return word.text == QLatin1String("row1"); });
    QVERIFY(row1 != words.end());
    QVERIFY2(std::abs(row1->box.left()) < 1 && std::abs(row1->box.top() - 40) < 4,
             qPrintable(QStringLiteral("row1 at %1, %2").arg(row1->box.left()).arg(row1->box.top())));
}

// A report printed to a file has the mode any new file gets from the umask; printed over
// a file, that file keeps its own mode (its owner may have shared it, or kept it private).
void ReportEngineTest::printedFileHasTheModeOfANewFileOrItsOwn_data()
{
    QTest::addColumn<int>("umask");
    QTest::addColumn<int>("existing"); // the mode of the file printed over; -1: none
    QTest::addColumn<int>("expected");
    QTest::newRow("new file, umask 022") << 022 << -1 << 0644;
    QTest::newRow("new file, umask 027") << 027 << -1 << 0640;
    QTest::newRow("new file, umask 077") << 077 << -1 << 0600;
    QTest::newRow("over a shared file") << 077 << 0644 << 0644;
    QTest::newRow("over a private file") << 022 << 0600 << 0600;
    QTest::newRow("over a file the group writes") << 022 << 0664 << 0664;
}

void ReportEngineTest::printedFileHasTheModeOfANewFileOrItsOwn()
{
    QFETCH(int, umask);
    QFETCH(int, existing);
    QFETCH(int, expected);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
    if (existing >= 0) {
        QFile earlier(pdf);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        QVERIFY(::chmod(QFile::encodeName(pdf).constData(), mode_t(existing)) == 0);
    }
    const mode_t previous = ::umask(mode_t(umask));
    const auto restore = qScopeGuard([previous] { ::umask(previous); });
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    MemoryRows main(QStringLiteral("NAME"), numbered(QStringLiteral("row"), 3));
    ReportLayout layout = simpleLayout();
    ReportEngine engine(layout);
    engine.setRows(QStringLiteral("MAIN"), &main);
    QCOMPARE(printPages(engine.run(), printer), 1);
    struct stat printed {};
    QVERIFY(::stat(QFile::encodeName(pdf).constData(), &printed) == 0);
    QCOMPARE(QString::number(printed.st_mode & 07777, 8), QString::number(expected, 8));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("printed.pdf")});
    QVERIFY(!pdfWords(pdf).isEmpty());
}

QTEST_MAIN(ReportEngineTest)
#include "test_report_engine.moc"
