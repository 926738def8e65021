// The report preview's printing: the progress window through its widgets, and the pages
// that reach the printer (a PDF file read back).
#include "MemoryRows.h"
#include "PdfWords.h"

#include "report/ReportEngine.h"
#include "report/ReportPreview.h"
#include "widgets/PrintProgressWindow.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QToolBar>

using namespace vreport;

namespace {

// Watches for the print progress window: records what its label says at each page and
// stops the print on a page through its Cancel button or the Escape key, as a user would.
class ProgressWatcher : public QObject {
public:
    int cancelAt = -1; // the page to cancel on; -1 never
    bool withEscape = false;
    QStringList labels;
    QPointer<vandrel::PrintProgressWindow> window;

    ProgressWatcher() { qApp->installEventFilter(this); }
    ~ProgressWatcher() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("PrintProgress") && !window) {
            window = qobject_cast<vandrel::PrintProgressWindow *>(watched);
            if (window)
                connect(window, &vandrel::PrintProgressWindow::pageShown, this, [this](int page, int) { onPage(page); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void onPage(int page)
    {
        labels << window->findChild<QLabel *>(QStringLiteral("pageLabel"))->text();
        if (page != cancelAt)
            return;
        if (withEscape)
            QTest::keyClick(window, Qt::Key_Escape);
        else
            QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("cancelButton")), Qt::LeftButton);
    }
};

// A report titled "Vendors" that prints each name in a 20 high band, in a cell of the
// given width; the model keeps the rows.
PageModel namesReport(std::shared_ptr<MemoryRows> main, double cellWidth)
{
    ReportLayout layout;
    layout.title = QStringLiteral("Vendors");
    layout.mainDataSet = QStringLiteral("MAIN");
    Printable title;
    title.text = QStringLiteral("Vendors");
    layout.columnHeader.height = 40;
    layout.columnHeader.items << title;
    Printable field;
    field.kind = PrintableKind::Field;
    field.text = QStringLiteral("NAME");
    field.width = cellWidth;
    field.height = 16;
    layout.detail.height = 20;
    layout.detail.dataSet = QStringLiteral("MAIN");
    layout.detail.items << field;
    layout.pageFooter.height = 20;
    ReportEngine engine(layout);
    engine.setRows(QStringLiteral("MAIN"), main.get());
    return engine.run(main);
}

PageModel namesReport(const QStringList &names, double cellWidth)
{
    return namesReport(std::make_shared<MemoryRows>(QStringLiteral("NAME"), names), cellWidth);
}

// Five pages of 45 rows each (the last one shorter), "row 1" to "row 200".
PageModel fivePages()
{
    QStringList names;
    for (int i = 1; i <= 200; ++i)
        names << QStringLiteral("row%1").arg(i);
    return namesReport(names, 300);
}

// A long report whose every row wraps (laid out line by line, slow enough that the
// preview finds its pages over many slices): 4,000 rows, "entry 1" ... "entry 4000".
PageModel longReport()
{
    QStringList names;
    for (int i = 1; i <= 4000; ++i)
        names << QStringLiteral("entry %1 with a text wrapping over lines in its narrow cell").arg(i);
    return namesReport(names, 120);
}

// Rows that note, for each row read the first time, whether the wait cursor showed.
class WatchedRows : public MemoryRows {
public:
    using MemoryRows::MemoryRows;
    QString text(const QString &field) const override
    {
        const QString value = MemoryRows::text(field);
        if (!firstRead.contains(value)) {
            const QCursor *cursor = QApplication::overrideCursor();
            firstRead.insert(value, cursor && cursor->shape() == Qt::WaitCursor);
        }
        return value;
    }
    mutable QHash<QString, bool> firstRead; // busy
};

QString status(const ReportPreview &preview)
{
    return preview.findChild<QLabel *>(QStringLiteral("PreviewStatus"))->text();
}

void clickAction(ReportPreview &preview, const QString &name)
{
    QToolBar *bar = preview.findChild<QToolBar *>(QStringLiteral("PreviewToolBar"));
    QTest::mouseClick(bar->widgetForAction(preview.findChild<QAction *>(name)), Qt::LeftButton);
}

} // namespace

class ReportPreviewTest : public QObject {
    Q_OBJECT
private slots:
    void printShowsProgressAndCancelStopsAfterThePage_data();
    void printShowsProgressAndCancelStopsAfterThePage();
    void pagesAreFoundWhileThePreviewShows();
    void printingBeforeThePagesAreFoundPrintsThemAll();
    void findingTheRestShowsTheWaitCursor_data();
    void findingTheRestShowsTheWaitCursor();
};

void ReportPreviewTest::printShowsProgressAndCancelStopsAfterThePage_data()
{
    QTest::addColumn<int>("cancelAt");
    QTest::addColumn<bool>("withEscape");
    QTest::addColumn<int>("printed");
    QTest::newRow("every page") << -1 << false << 5;
    QTest::newRow("Cancel on page 2") << 2 << false << 2;
    QTest::newRow("Escape on page 4") << 4 << true << 4;
    QTest::newRow("Cancel on the last page") << 5 << false << 5;
}

void ReportPreviewTest::printShowsProgressAndCancelStopsAfterThePage()
{
    QFETCH(int, cancelAt);
    QFETCH(bool, withEscape);
    QFETCH(int, printed);
    ReportPreview preview(fivePages(), QStringLiteral("Vendors"));
    QCOMPARE(preview.pageCount(), 5);
    preview.show();

    // A file of the chosen name stands there already: a print that stops part-way leaves
    // it as it was (no file of some of the pages under that name), a whole one replaces it.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
    {
        QFile earlier(pdf);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("an earlier file");
    }
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    ProgressWatcher watcher;
    watcher.cancelAt = cancelAt;
    watcher.withEscape = withEscape;
    QCOMPARE(preview.printWithProgress(printer), printed);

    QStringList expectedLabels;
    for (int page = 1; page <= printed; ++page)
        expectedLabels << QStringLiteral("Printing page %1 of 5").arg(page);
    QCOMPARE(watcher.labels, expectedLabels);
    QVERIFY(!watcher.window); // gone once the print has stopped
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("printed.pdf")});
    QCOMPARE(printer.outputFileName(), pdf);
    if (printed < 5) {
        QFile earlier(pdf);
        QVERIFY(earlier.open(QIODevice::ReadOnly));
        QCOMPARE(earlier.readAll(), QByteArray("an earlier file"));
        return;
    }

    const QList<PdfWord> words = pdfWords(pdf);
    QVERIFY(!words.isEmpty());
    QCOMPARE(words.last().page + 1, printed);
    QCOMPARE(timesPrinted(words, QStringLiteral("row200")), 1);
}

void ReportPreviewTest::pagesAreFoundWhileThePreviewShows()
{
    const int total = longReport().pageCount();
    ReportPreview preview(longReport(), QStringLiteral("Entries"));
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    // The window shows its first page before the last is found, and pages on meanwhile.
    QVERIFY(!preview.pages().isComplete());
    QVERIFY(status(preview).startsWith(QStringLiteral("Page 1 of at least ")));
    clickAction(preview, QStringLiteral("NextPage"));
    clickAction(preview, QStringLiteral("NextPage"));
    QCOMPARE(preview.currentPage(), 2);
    // Once all are found, the count is the report's.
    QTRY_VERIFY_WITH_TIMEOUT(preview.pages().isComplete(), 30000);
    QCOMPARE(status(preview), QStringLiteral("Page 3 of %1").arg(total));
    QTest::keyClick(&preview, Qt::Key_End);
    QCOMPARE(status(preview), QStringLiteral("Page %1 of %1").arg(total));
    QVERIFY(preview.pages().pageTexts(total - 1).join(QLatin1Char(' ')).contains(QStringLiteral("entry 4000 ")));
}

void ReportPreviewTest::printingBeforeThePagesAreFoundPrintsThemAll()
{
    const int total = longReport().pageCount();
    ReportPreview preview(longReport(), QStringLiteral("Entries"));
    QVERIFY(!preview.pages().isComplete());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    QCOMPARE(preview.printWithProgress(printer), total);
    const QList<PdfWord> words = pdfWords(pdf);
    QCOMPARE(words.last().page + 1, total);
    QCOMPARE(timesPrinted(words, QStringLiteral("4000")), 1);
    QCOMPARE(timesPrinted(words, QStringLiteral("1")), 1);
}

// End and Last Page find the pages not yet found at once: the wait cursor shows meanwhile.
void ReportPreviewTest::findingTheRestShowsTheWaitCursor_data()
{
    QTest::addColumn<bool>("withKey");
    QTest::newRow("Last Page") << false;
    QTest::newRow("End") << true;
}

void ReportPreviewTest::findingTheRestShowsTheWaitCursor()
{
    QFETCH(bool, withKey);
    QStringList names;
    for (int i = 1; i <= 4000; ++i)
        names << QStringLiteral("entry %1 with a text wrapping over lines in its narrow cell").arg(i);
    auto rows = std::make_shared<WatchedRows>(QStringLiteral("NAME"), names);
    ReportPreview preview(namesReport(rows, 120), QStringLiteral("Entries"));
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    QVERIFY(!preview.pages().isComplete());
    const QSet<QString> readBefore(rows->firstRead.keyBegin(), rows->firstRead.keyEnd());
    if (withKey)
        QTest::keyClick(&preview, Qt::Key_End);
    else
        clickAction(preview, QStringLiteral("LastPage"));
    QVERIFY(preview.pages().isComplete());
    QCOMPARE(status(preview), QStringLiteral("Page %1 of %1").arg(preview.pages().pagesLaidOut()));
    int found = 0;
    for (auto it = rows->firstRead.cbegin(); it != rows->firstRead.cend(); ++it) {
        if (readBefore.contains(it.key()))
            continue;
        ++found;
        QVERIFY2(it.value(), qPrintable(it.key() + QStringLiteral(" was found without the wait cursor")));
    }
    QVERIFY(found > 1000);
    QVERIFY(!QApplication::overrideCursor());
}

QTEST_MAIN(ReportPreviewTest)
#include "test_report_preview.moc"
