// The report preview's printing: the progress window through its widgets, and the pages
// that reach the printer (a PDF file read back).
#include "MemoryRows.h"
#include "PdfWords.h"

#include "report/ReportEngine.h"
#include "report/ReportPreview.h"
#include "widgets/PrintProgressWindow.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QTest>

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

// Five pages of 45 rows each (the last one shorter), "row 1" to "row 200".
PageModel fivePages()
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
    field.width = 300;
    field.height = 16;
    layout.detail.height = 20;
    layout.detail.dataSet = QStringLiteral("MAIN");
    layout.detail.items << field;
    layout.pageFooter.height = 20;
    QStringList names;
    for (int i = 1; i <= 200; ++i)
        names << QStringLiteral("row%1").arg(i);
    auto main = std::make_shared<MemoryRows>(QStringLiteral("NAME"), names);
    ReportEngine engine(layout);
    engine.setRows(QStringLiteral("MAIN"), main.get());
    return engine.run(main);
}

} // namespace

class ReportPreviewTest : public QObject {
    Q_OBJECT
private slots:
    void printShowsProgressAndCancelStopsAfterThePage_data();
    void printShowsProgressAndCancelStopsAfterThePage();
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

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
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

    const QList<PdfWord> words = pdfWords(pdf);
    QVERIFY(!words.isEmpty());
    QCOMPARE(words.last().page + 1, printed);
    // The pages printed are the first ones, whole: the last row of the last page printed
    // is there, the first row of the next one is not.
    const int lastRow = std::min(200, printed * 45);
    QCOMPARE(timesPrinted(words, QStringLiteral("row%1").arg(lastRow)), 1);
    QCOMPARE(timesPrinted(words, QStringLiteral("row%1").arg(lastRow + 1)), 0);
}

QTEST_MAIN(ReportPreviewTest)
#include "test_report_preview.moc"
