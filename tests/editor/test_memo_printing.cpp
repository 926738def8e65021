/*
 * Checks printing from the memo editor with a progress window, sending PDF output into a temporary
 * folder. A ProgressWatcher is created before each print call. It catches the progress window when
 * it is shown, records its page label on each pageShown signal, and can press Cancel or Escape on
 * a chosen page. After printing, pdfPages reads the PDF back through pdftotext, so each test can
 * compare the outcome, the recorded labels, the page headers and the editor state against what it
 * expects.
 */
#include "editor/MemoEditor.h"
#include "editor/MemoPrinter.h"
#include "widgets/PrintProgressWindow.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using vandrel::MemoEditor;
using vandrel::MemoPrinter;
using vandrel::PrintOutcome;
using vandrel::PrintProgressWindow;

// Registers PrintOutcome with the meta-type system so it can be used as a QTest data column and
// read back with QFETCH.
Q_DECLARE_METATYPE(vandrel::PrintOutcome)

namespace {

// Watches the application for the print progress window: records what its label says at
// each page and, when asked, stops the print on a page through its Cancel button or the
// Escape key, as a user would.
class ProgressWatcher : public QObject {
public:
    int cancelAt = -1; // the page to cancel on; 0 the last page; -1 never
    bool cancelWithEscape = false;
    QStringList labels;
    bool wasVisible = true;
    // A QPointer turns null if the window is deleted, so the tests treat a null pointer the same
    // as a closed window.
    QPointer<PrintProgressWindow> window;

    // The filter is installed on the application object so it sees events of every object,
    // including a window that printWithProgress creates after the watcher exists.
    ProgressWatcher() { qApp->installEventFilter(this); }
    ~ProgressWatcher() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only the first window that matches gets connected, so a later Show event on the same
        // window cannot connect onPage twice.
        if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("PrintProgress") && !window) {
            window = qobject_cast<PrintProgressWindow *>(watched);
            if (window)
                connect(window, &PrintProgressWindow::pageShown, this, [this](int page, int total) { onPage(page, total); });
        }
        // The base result is returned, so no event is ever swallowed and the window behaves
        // normally.
        return QObject::eventFilter(watched, event);
    }

private:
    void onPage(int page, int total)
    {
        // The label is read at the moment pageShown is emitted. This relies on a child widget
        // named "pageLabel".
        labels << window->findChild<QLabel *>("pageLabel")->text();
        // Once any page finds the window hidden, the flag stays false for the rest of the print.
        wasVisible = wasVisible && window->isVisible();
        // A cancelAt of 0 maps to the total, so with seven pages the cancel happens on page 7. A
        // cancelAt of -1 never equals a page number.
        if (page != (cancelAt == 0 ? total : cancelAt))
            return;
        if (cancelWithEscape)
            QTest::keyClick(window, Qt::Key_Escape);
        else
            QTest::mouseClick(window->findChild<QPushButton *>("cancelButton"), Qt::LeftButton);
    }
};

// The text of each page of a PDF file, read back with pdftotext.
QStringList pdfPages(const QString &path)
{
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // After a 30-second wait, a failed run returns a single marker entry, so later size and
    // content checks fail instead of indexing an empty list.
    if (!text.waitForFinished(30000) || text.exitCode() != 0)
        return {QStringLiteral("pdftotext failed")};
    // pdftotext ends each page with a form feed, "-layout" keeps the printed line layout, and "-"
    // sends the text to standard output.
    QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\f'));
    // For example, "a\fb\fc\f" splits into four items with an empty last one; removing it leaves
    // three pages.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast(); // the form feed after the last page
    return pages;
}

// Builds the expected labels; for example, (1, 2, 2) gives "Printing page 1 of 2" and "Printing
// page 2 of 2".
QStringList pageLabels(int from, int to, int total)
{
    QStringList labels;
    for (int page = from; page <= to; ++page)
        labels << QStringLiteral("Printing page %1 of %2").arg(page).arg(total);
    return labels;
}

QStringList numberedLines(int count)
{
    QStringList lines;
    // Each line carries its own number, so a test can tell which lines landed on which page.
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("select %1 from dual; -- line %1").arg(i);
    return lines;
}

} // namespace

class TestMemoPrinting : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    void preparePdf(MemoPrinter &printer, const QString &name)
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        // The file name is relative to the temporary folder, so a name containing subfolders
        // points at folders that do not exist.
        printer.setOutputFileName(m_dir.filePath(name));
    }

private slots:
    // Every page goes out while the window counts them; the window closes at the end.
    void printsEveryPageWithProgress()
    {
        MemoEditor editor;
        editor.setLines(numberedLines(300));
        // The editor is marked unmodified here so the test can check at the end that printing left
        // it that way.
        editor.setModified(false);
        editor.setDocumentName("Query: LONG");
        editor.show();
        MemoPrinter printer;
        preparePdf(printer, "all.pdf");

        ProgressWatcher watcher;
        QCOMPARE(editor.printWithProgress(printer), PrintOutcome::Printed);
        const int pages = printer.pagesPrinted();
        // Three hundred lines must fill more than two pages; otherwise the first and last page
        // checks would not test anything.
        QVERIFY2(pages > 2, qPrintable(QString::number(pages)));
        QCOMPARE(watcher.labels, pageLabels(1, pages, pages));
        QVERIFY(watcher.wasVisible);
        QVERIFY(!watcher.window || !watcher.window->isVisible());

        const QStringList pdf = pdfPages(m_dir.filePath("all.pdf"));
        QCOMPARE(pdf.size(), pages);
        QVERIFY(pdf.first().contains("Query: LONG"));
        QVERIFY(pdf.first().contains("Page 1"));
        QVERIFY(pdf.last().contains(QStringLiteral("Page %1").arg(pages)));
        QVERIFY(pdf.last().contains("-- line 300"));
        QCOMPARE(editor.lines(), numberedLines(300));
        QVERIFY(!editor.isModified());
    }

    // A page range: the window counts the pages of the range, the headers keep the
    // document's page numbers.
    void printsAPageRange()
    {
        MemoEditor editor;
        editor.setLines(numberedLines(300));
        MemoPrinter printer;
        preparePdf(printer, "range.pdf");
        // The labels count only the two pages of the range, while the printed headers keep the
        // document's numbers, 2 and 3.
        printer.setFromTo(2, 3);
        ProgressWatcher watcher;
        QCOMPARE(editor.printWithProgress(printer), PrintOutcome::Printed);
        QCOMPARE(watcher.labels, pageLabels(1, 2, 2));
        const QStringList pdf = pdfPages(m_dir.filePath("range.pdf"));
        QCOMPARE(pdf.size(), 2);
        QVERIFY(pdf[0].contains("Page 2"));
        QVERIFY(pdf[1].contains("Page 3"));
        QVERIFY(!pdf[0].contains("-- line 1\n"));
    }

    // Cancel while a page prints: that page completes, none after it; what went stays.
    void cancelStopsAfterThePage_data()
    {
        QTest::addColumn<int>("cancelAt");
        QTest::addColumn<bool>("escape");
        QTest::addColumn<PrintOutcome>("outcome");
        QTest::newRow("Cancel on the first page") << 1 << false << PrintOutcome::Cancelled;
        QTest::newRow("Cancel on the second page") << 2 << false << PrintOutcome::Cancelled;
        QTest::newRow("Escape on the first page") << 1 << true << PrintOutcome::Cancelled;
        // A cancel on the last page arrives after everything has printed, so the outcome is still
        // Printed.
        QTest::newRow("Cancel on the last page: all went") << 0 << false << PrintOutcome::Printed;
    }
    void cancelStopsAfterThePage()
    {
        QFETCH(int, cancelAt);
        QFETCH(bool, escape);
        QFETCH(PrintOutcome, outcome);
        MemoEditor editor;
        editor.setLines(numberedLines(300));
        editor.setModified(true);
        // A modified flag and caret position are set here so the test can check afterwards that
        // cancelling restores neither one wrongly.
        editor.setCursorPosition(7, 3);
        editor.show();
        MemoPrinter printer;
        // Each data row writes its own file, so no row reads back another row's PDF.
        const QString file = QStringLiteral("cancel-%1-%2.pdf").arg(cancelAt).arg(escape);
        preparePdf(printer, file);

        ProgressWatcher watcher;
        watcher.cancelAt = cancelAt;
        watcher.cancelWithEscape = escape;
        QCOMPARE(editor.printWithProgress(printer), outcome);
        QVERIFY(watcher.window.isNull() || !watcher.window->isVisible());
        // The total is the last word of the first label; for example, "Printing page 1 of 7" gives
        // 7.
        const int total = int(QString(watcher.labels.first()).section(' ', -1).toInt());
        QVERIFY(total > 2);
        const int printed = cancelAt == 0 ? total : cancelAt;
        QCOMPARE(watcher.labels, pageLabels(1, printed, total));
        QCOMPARE(printer.pagesPrinted(), printed);
        QCOMPARE(pdfPages(m_dir.filePath(file)).size(), printed);
        // The editor is as it was.
        QCOMPARE(editor.lines(), numberedLines(300));
        QVERIFY(editor.isModified());
        QCOMPARE(editor.caretLine(), 7);
        QCOMPARE(editor.caretColumn(), 3);
    }

    // The selected lines only: one page of one.
    void printsTheSelection()
    {
        MemoEditor editor;
        editor.setLines(numberedLines(300));
        editor.setSelection(10, 0, 12, 0);
        MemoPrinter printer;
        preparePdf(printer, "selection.pdf");
        ProgressWatcher watcher;
        QCOMPARE(editor.printWithProgress(printer), PrintOutcome::Printed);
        QCOMPARE(watcher.labels, pageLabels(1, 1, 1));
        const QStringList pdf = pdfPages(m_dir.filePath("selection.pdf"));
        QCOMPARE(pdf.size(), 1);
        QVERIFY(pdf[0].contains("-- line 11") && pdf[0].contains("-- line 12"));
        QVERIFY2(!pdf[0].contains("-- line 13"), qPrintable(pdf[0]));
    }

    // Nothing to print, or a printer that cannot start: a failure, and no window left.
    void failuresAreReported_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("output");
        QTest::newRow("an output file that cannot be made") << numberedLines(5) << "missing/folder/out.pdf";
        QTest::newRow("an empty text") << QStringList() << "empty.pdf";
    }
    void failuresAreReported()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, output);
        MemoEditor editor;
        editor.setLines(lines);
        MemoPrinter printer;
        preparePdf(printer, output);
        ProgressWatcher watcher;
        QCOMPARE(editor.printWithProgress(printer), PrintOutcome::Failed);
        // No label was recorded, which shows the failure happened before any page was announced.
        QVERIFY(watcher.labels.isEmpty());
        QVERIFY(watcher.window.isNull() || !watcher.window->isVisible());
        QCOMPARE(editor.lines(), lines);
    }
};

QTEST_MAIN(TestMemoPrinting)
#include "test_memo_printing.moc"
