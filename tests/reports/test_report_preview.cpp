// The report preview's printing: the progress window through its widgets, and the pages
// that reach the printer (a PDF file read back).
#include "MemoryRows.h"
#include "PdfWords.h"

#include "report/ReportEngine.h"
#include "report/ReportPreview.h"
#include "widgets/PrintProgressWindow.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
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
// preview finds its pages over many slices): 4,000 rows, "entry 1" ... "entry 4000", or
// as many as asked for.
PageModel longReport(int rows = 4000)
{
    QStringList names;
    for (int i = 1; i <= rows; ++i)
        names << QStringLiteral("entry %1 with a text wrapping over lines in its narrow cell").arg(i);
    return namesReport(names, 120);
}

// Watches for the window that counts the pages from a timer, which fires only while the
// event loop runs: notes each text the window shows, and clicks its Cancel once it has
// shown the count grow twice, when asked to.
class CountingWatcher : public QObject {
public:
    bool cancel = false;
    QStringList labels; // each text once, in order
    bool hadCancel = false;
    QPointer<QProgressDialog> window;

    CountingWatcher()
    {
        qApp->installEventFilter(this);
        connect(&m_tick, &QTimer::timeout, this, [this] { onTick(); });
        m_tick.start(5);
    }
    ~CountingWatcher() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("CountingPages") && !window)
            window = qobject_cast<QProgressDialog *>(watched);
        return QObject::eventFilter(watched, event);
    }

private:
    void onTick()
    {
        if (!window || !window->isVisible())
            return;
        const QString text = window->labelText();
        if (labels.isEmpty() || labels.last() != text)
            labels << text;
        QPushButton *button = window->findChild<QPushButton *>();
        hadCancel = hadCancel || (button && button->isVisible() && button->text() == QLatin1String("Cancel"));
        if (cancel && labels.size() >= 3 && button)
            QTest::mouseClick(button, Qt::LeftButton);
    }
    QTimer m_tick;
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
    void countingTheRestShowsProgressAndCanStop_data();
    void countingTheRestShowsProgressAndCanStop();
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
    // Next Page goes among the pages found: three of them, however busy the machine is.
    QTRY_VERIFY_WITH_TIMEOUT(preview.pages().pagesLaidOut() >= 3, 30000);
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

// End, Last Page and printing before every page is found find the rest with a window
// that counts them as they are found and offers Cancel, while the event loop runs on.
// Cancelled, the preview stays where it was, prints nothing and finds the rest later.
void ReportPreviewTest::countingTheRestShowsProgressAndCanStop_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("cancel");
    for (const QString &how : {QStringLiteral("End"), QStringLiteral("Last Page"), QStringLiteral("Print")}) {
        QTest::newRow(qPrintable(how)) << how << false;
        QTest::newRow(qPrintable(how + QStringLiteral(", cancelled"))) << how << true;
    }
}

void ReportPreviewTest::countingTheRestShowsProgressAndCanStop()
{
    QFETCH(QString, how);
    QFETCH(bool, cancel);
    const int total = longReport(12000).pageCount();
    ReportPreview preview(longReport(12000), QStringLiteral("Entries"));
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    QVERIFY(!preview.pages().isComplete());
    clickAction(preview, QStringLiteral("NextPage"));
    CountingWatcher watcher;
    watcher.cancel = cancel;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
    int printed = -1;
    if (how == QLatin1String("End")) {
        QTest::keyClick(&preview, Qt::Key_End);
    } else if (how == QLatin1String("Last Page")) {
        clickAction(preview, QStringLiteral("LastPage"));
    } else {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printed = preview.printWithProgress(printer);
    }
    QVERIFY(watcher.window.isNull()); // gone once the wait is over
    QVERIFY(watcher.hadCancel);
    QVERIFY2(watcher.labels.size() >= 3, qPrintable(watcher.labels.join(QLatin1String(" | "))));
    static const QRegularExpression counted(QStringLiteral("^Counting the pages: (\\d+) so far\\.$"));
    int last = 0;
    for (const QString &label : std::as_const(watcher.labels)) {
        const QRegularExpressionMatch match = counted.match(label);
        QVERIFY2(match.hasMatch(), qPrintable(label));
        QVERIFY(match.captured(1).toInt() > last);
        last = match.captured(1).toInt();
    }
    if (cancel) {
        QVERIFY(!preview.pages().isComplete());
        QCOMPARE(preview.currentPage(), 1);
        QVERIFY(status(preview).startsWith(QStringLiteral("Page 2 of at least ")));
        QVERIFY(printed <= 0);
        QVERIFY(!QFile::exists(pdf));
        // The rest are found between events as before.
        QTRY_VERIFY_WITH_TIMEOUT(preview.pages().isComplete(), 60000);
        QCOMPARE(status(preview), QStringLiteral("Page 2 of %1").arg(total));
        return;
    }
    QVERIFY(preview.pages().isComplete());
    if (printed >= 0) {
        QCOMPARE(printed, total);
        QCOMPARE(pdfWords(pdf).last().page + 1, total);
    } else {
        QCOMPARE(status(preview), QStringLiteral("Page %1 of %1").arg(total));
    }
}

QTEST_MAIN(ReportPreviewTest)
#include "test_report_preview.moc"
