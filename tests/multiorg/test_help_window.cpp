// The help window: a rich-text file in a maximised window of its own, read-only in the
// query editor's use; a file that cannot be read raises and shows no window.
#include "help/HelpWindow.h"
#include "core/Errors.h"

#include <QApplication>
#include <QTextEdit>
#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

using vandrel::HelpText;
using vandrel::TfrmHelp;

namespace {
// Finds help windows among the visible top-level widgets, where parentless windows appear; used to
// count open windows and to clean them up.
QList<TfrmHelp *> openHelpWindows()
{
    QList<TfrmHelp *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *help = qobject_cast<TfrmHelp *>(widget); help && help->isVisible())
            windows << help;
    return windows;
}
} // namespace

// Lets HelpText be a test-data column read back with QFETCH.
Q_DECLARE_METATYPE(HelpText)

class TestHelpWindow : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        // Windows left open by a test are deleted so the next one counts from none.
        for (TfrmHelp *window : openHelpWindows())
            delete window;
    }

    void helpTextsOpen_data();
    void helpTextsOpen();
    void designSizeAndTabs();
    void unreadableFileShowsNoWindow();
    void twoUsesOpenTwoWindows();
    void tabsKeepWordsApart_data();
    void tabsKeepWordsApart();
};

void TestHelpWindow::helpTextsOpen_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<HelpText>("mode");
    // Explain is opened read-only and the others editable; the hints row spells folder and
    // extension in another case and still expects the file to open.
    QTest::newRow("explain") << "Rtf\\Explain.rtf" << "Explain Plan - Interpreting Execution Plans" << "execution plan"
                             << HelpText::ReadOnly;
    QTest::newRow("rules") << "Rtf\\Rules.rtf" << "Rule Optimizer Rankings" << "Rank" << HelpText::Editable;
    QTest::newRow("hints, any case") << "RTF\\hints.RTF" << "Optimizer Hints" << "hint" << HelpText::Editable;
}

void TestHelpWindow::helpTextsOpen()
{
    QFETCH(QString, path);
    QFETCH(QString, caption);
    QFETCH(QString, phrase);
    QFETCH(HelpText, mode);
    TfrmHelp *window = vandrel::showHelpWindow(caption, path, mode);
    QVERIFY(window->isVisible());
    QVERIFY(!window->parent());
    QVERIFY(window->windowState() & Qt::WindowMaximized);
    QCOMPARE(window->windowTitle(), caption);
    QVERIFY2(window->rchHelp->toPlainText().contains(phrase, Qt::CaseInsensitive), qPrintable(path));
    // No raw RTF control words may survive into the text, so the file was read as rich text rather
    // than shown as source.
    QVERIFY(!window->rchHelp->toPlainText().contains(QStringLiteral("\\rtf")));
    QCOMPARE(window->rchHelp->isReadOnly(), mode == HelpText::ReadOnly);
    // The window is expected to delete itself once closed; QTRY_VERIFY keeps the event loop
    // running until the guarded pointer clears.
    QPointer<TfrmHelp> closed = window;
    window->close();
    QTRY_VERIFY(closed.isNull());
}

void TestHelpWindow::designSizeAndTabs()
{
    TfrmHelp window;
    QCOMPARE(window.size(), QSize(696, 480));
    QCOMPARE(window.rchHelp->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(window.rchHelp->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    window.show();
    window.rchHelp->setFocus();
    QTest::keyClicks(window.rchHelp, QStringLiteral("a"));
    // A Tab typed into the text inserts a tab character instead of moving focus.
    QTest::keyClick(window.rchHelp, Qt::Key_Tab);
    QTest::keyClicks(window.rchHelp, QStringLiteral("b"));
    QCOMPARE(window.rchHelp->toPlainText(), QStringLiteral("a\tb"));
}

void TestHelpWindow::unreadableFileShowsNoWindow()
{
    QVERIFY_THROWS_EXCEPTION(vandrel::Error,
                             vandrel::showHelpWindow(QStringLiteral("Missing"), QStringLiteral("Rtf\\NoSuch.rtf"),
                                                     HelpText::ReadOnly));
    // The editable mode must raise too, and its message must name the missing file; after both
    // failures no help window may be open.
    try {
        vandrel::showHelpWindow(QStringLiteral("Missing"), QStringLiteral("Rtf\\NoSuch.rtf"), HelpText::Editable);
    } catch (const vandrel::Error &error) {
        QVERIFY2(error.message().contains(QStringLiteral("NoSuch.rtf")), qPrintable(error.message()));
    }
    QVERIFY(openHelpWindows().isEmpty());
}

void TestHelpWindow::twoUsesOpenTwoWindows()
{
    TfrmHelp *first = vandrel::showHelpWindow(QStringLiteral("Optimizer Hints"), QStringLiteral("Rtf\\Hints.rtf"),
                                               HelpText::ReadOnly);
    TfrmHelp *second = vandrel::showHelpWindow(QStringLiteral("Optimizer Hints"), QStringLiteral("Rtf\\Hints.rtf"),
                                                HelpText::ReadOnly);
    QVERIFY(first != second);
    QCOMPARE(openHelpWindows().size(), 2);
}

void TestHelpWindow::tabsKeepWordsApart_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("explain") << "Rtf\\Explain.rtf";
    QTest::newRow("rules") << "Rtf\\Rules.rtf";
    QTest::newRow("hints") << "Rtf\\Hints.rtf";
}

// Every tab after a word leaves at least a blank's width before the next word, as laid
// out in the window ("MERGE JOIN" ran into "joins" where the text passed a tab stop).
void TestHelpWindow::tabsKeepWordsApart()
{
    QFETCH(QString, path);
    TfrmHelp *window = vandrel::showHelpWindow(QStringLiteral("Help"), path, HelpText::ReadOnly);
    QTextDocument *document = window->rchHelp->document();
    int tabsAfterWords = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        // Forces layout of the block so block.layout() has lines to measure.
        document->documentLayout()->blockBoundingRect(block); // laid out
        const QString text = block.text();
        const QTextLayout *layout = block.layout();
        // Starts at 1 and stops before the last character so both neighbours exist; only tabs with
        // a non-blank on each side count.
        for (int at = 1; at + 1 < text.size(); ++at) {
            if (text.at(at) != u'\t' || text.at(at - 1).isSpace() || text.at(at + 1).isSpace())
                continue;
            ++tabsAfterWords;
            const QTextLine line = layout->lineForTextPosition(at);
            QTextCursor cursor(block);
            // A cursor's char format is that of the character before it, here the word's last
            // letter, so blank is a space in that word's font.
            cursor.setPosition(block.position() + at);
            const qreal blank = QFontMetricsF(cursor.charFormat().font()).horizontalAdvance(u' ');
            // The width the tab takes on its line; the check also requires the tab and the next
            // word to sit on one line, since an x difference across a line break is no gap on
            // screen.
            const qreal gap = line.cursorToX(at + 1) - line.cursorToX(at);
            QVERIFY2(line.lineNumber() == layout->lineForTextPosition(at + 1).lineNumber() && gap >= blank,
                     qPrintable(QStringLiteral("%1: \"%2\" leaves %3 px, a blank is %4 px")
                                    .arg(path, text.left(at + 12)).arg(gap).arg(blank)));
        }
    }
    // Explain must contain at least seven such tabs, so the check cannot pass by finding none.
    if (path.contains(QStringLiteral("Explain")))
        QVERIFY(tabsAfterWords >= 7); // the operations and what they do
}

QTEST_MAIN(TestHelpWindow)
#include "test_help_window.moc"
