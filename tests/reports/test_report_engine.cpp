#include "MemoryRows.h"

#include "report/PageModel.h"
#include "report/ReportEngine.h"
#include "report/ReportLayout.h"
#include "report/ReportOutput.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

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

QTEST_MAIN(ReportEngineTest)
#include "test_report_engine.moc"
