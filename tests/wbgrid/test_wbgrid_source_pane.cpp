// The source pane's commands (editing, line numbers, margin, save as), the caret text of
// its key strokes, and the status bar's clock.
#include "MainForm.h"
#include "MainFormUi.h"
#include "StatusPanels.h"
#include "shell/StatusClock.h"
#include "WorkbenchFixture.h"
#include "editor/MemoEditor.h"
#include "memo/SourcePaneCommands.h"
#include "options/OptionsRec.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

using hub::Options;
using hub::SourcePaneCommands;
using hub::TfrmMainForm;

class TestWbgridSourcePane : public QObject {
    Q_OBJECT
private slots:
    // QTest calls init before each test function, and before each data row, and calls cleanup
    // after it, so every test works against a new WorkbenchFixture and reads only the sounds and
    // messages recorded since then.
    void init() { m_fixture = std::make_unique<WorkbenchFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void clockText_data();
    void clockText();
    void clockStopsWithItsTimer();
    void caretTextAfterAKey();
    void errorListStartsSmallAndGrows();
    void keyClickFollowsItsOption_data();
    void keyClickFollowsItsOption();
    void editingCommands();
    void popupKeysActOnceInTheEditor();
    void lineNumbersAndMarginToggle();
    void saveAsWritesTheFileAndCaption();
    void saveAsToAnUnwritablePlaceChangesNothing();
    void saveAsCancelledChangesNothing();

private:
    // Owns the fixture for one test; the tests read its recorded sounds and shown messages to
    // check side effects that the widgets do not expose.
    std::unique_ptr<WorkbenchFixture> m_fixture;
};

void TestWbgridSourcePane::clockText_data()
{
    // Each row pairs a moment with the exact clock text: weekday, month name, day without padding,
    // year, then a 12-hour time with two-digit hour, minute and second and AM or PM.
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QString>("text");
    QTest::newRow("afternoon") << QDateTime(QDate(2023, 12, 14), QTime(17, 45, 12))
                               << QStringLiteral("Thursday, December 14, 2023, 05:45:12 PM");
    // Minutes, not the month, after the hour; one-digit day without a leading zero.
    QTest::newRow("morning") << QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3)) << QStringLiteral("Tuesday, March 5, 2024, 09:07:03 AM");
    // Hour 0 appears as 12 AM, and the next row checks that 12:30 appears as 12:30 PM rather than
    // 00:30 PM; these are the two ends of the 12-hour conversion.
    QTest::newRow("midnight") << QDateTime(QDate(2024, 1, 1), QTime(0, 0, 0)) << QStringLiteral("Monday, January 1, 2024, 12:00:00 AM");
    QTest::newRow("noon") << QDateTime(QDate(2024, 1, 1), QTime(12, 30, 0)) << QStringLiteral("Monday, January 1, 2024, 12:30:00 PM");
}

// The comparison is character for character, so a change in padding, commas or the AM/PM marker
// fails this test.
void TestWbgridSourcePane::clockText()
{
    QFETCH(QDateTime, moment);
    QFETCH(QString, text);
    QCOMPARE(vandrel::clockText(moment), text);
}

void TestWbgridSourcePane::clockStopsWithItsTimer()
{
    // Building the main form starts the status timer, and the test never runs the event loop for
    // it; every tick below comes from calling the handler directly.
    TfrmMainForm window;
    hub::StatusPanels &status = window.statusPanels();
    QVERIFY(status.Timer1->isActive());
    // The clock ticks once a second.
    QCOMPARE(status.Timer1->interval(), 1000);
    // A direct call fills the date panel without waiting for a timeout.
    status.Timer1Timer();
    QVERIFY(!status.DatePanel->text().isEmpty());
    // While the timer is stopped the panel keeps its last text.
    status.Timer1->stop();
    status.DatePanel->setText(QStringLiteral("last"));
    // A tick while the timer is inactive must leave the panel alone, so the handler has to check
    // the timer's state and not only that it was called.
    status.Timer1Timer();
    QCOMPARE(status.DatePanel->text(), QStringLiteral("last"));
}

// The error list under the editor starts 78 pixels high; dragging the splitter's handle
// up enlarges it.
void TestWbgridSourcePane::errorListStartsSmallAndGrows()
{
    TfrmMainForm window;
    // A fixed window size gives the splitter enough room for the 78-pixel start and for a
    // 100-pixel drag upward.
    window.resize(900, 700);
    // The memo panel is shown before the window so that the splitter holding the editor and the
    // error list takes part in the first layout.
    window.form().PanelMemoBack->show();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSplitter *splitter = window.form().SplitterMemo;
    QWidget *errors = window.form().PanelMemoErrors;
    // QTRY_COMPARE waits because the splitter settles its sizes only after the layout that follows
    // exposure.
    QTRY_COMPARE(errors->height(), 78);

    // Handle 1 lies between the splitter's first and second widgets; handle 0 always stays hidden
    // in a QSplitter.
    QSplitterHandle *handle = splitter->handle(1);
    const QPoint grip = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    // QTest has no drag helper, so the move is built by hand with the left button held in
    // buttons(); moving it 100 pixels up gives that height to the lower pane.
    QMouseEvent drag(QEvent::MouseMove, QPointF(grip - QPoint(0, 100)), handle->mapToGlobal(QPointF(grip - QPoint(0, 100))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &drag);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, grip - QPoint(0, 100));
    // The check is a lower bound and not 78 + 100, and on failure it prints the height that was
    // reached.
    QTRY_VERIFY2(errors->height() > 150, qPrintable(QString::number(errors->height())));
}

void TestWbgridSourcePane::caretTextAfterAKey()
{
    TfrmMainForm window;
    vandrel::MemoEditor *memo = window.form().DCMemo1;
    window.form().PanelMemoBack->show();
    window.show();
    memo->setLines({QStringLiteral("select *"), QStringLiteral("from dual"), QStringLiteral("where rownum < 10")});
    memo->setFocus();
    // The line is zero-based, so this is the third line, column 3.
    memo->setCaretPosition(2, 3);
    // One step right: the caret is on the third line in the fifth character position.
    QTest::keyClick(memo, Qt::Key_Right);
    QCOMPARE(memo->caretLine(), 2);
    QCOMPARE(memo->caretColumn(), 4);
    QCOMPARE(window.statusPanels().FunctionPanel->text(), QStringLiteral("Line:3, Col:4"));
    // caretText prints its arguments as given, so the form must pass the line already raised by
    // one.
    QCOMPARE(vandrel::caretText(1, 0), QStringLiteral("Line:1, Col:0"));
}

void TestWbgridSourcePane::keyClickFollowsItsOption_data()
{
    QTest::addColumn<bool>("keyClick");
    QTest::addColumn<QStringList>("sounds");
    // With the option on, one typed character gives exactly one "Type.Wav"; with it off there is
    // no sound at all.
    QTest::newRow("on") << true << QStringList{QStringLiteral("Type.Wav")};
    QTest::newRow("off") << false << QStringList{};
}

void TestWbgridSourcePane::keyClickFollowsItsOption()
{
    QFETCH(bool, keyClick);
    QFETCH(QStringList, sounds);
    TfrmMainForm window;
    // The option is set after the form is built, so the editor has to read it at each key stroke
    // and not once at construction.
    Options.KeyClick = keyClick;
    vandrel::MemoEditor *memo = window.form().DCMemo1;
    window.form().PanelMemoBack->show();
    window.show();
    memo->setFocus();
    // Sounds made while the window was built and shown are dropped, so only the two key strokes
    // count.
    m_fixture->sounds.clear();
    // Typing 'a' leaves the caret at column 1; the Left arrow then moves it back to column 0.
    QTest::keyClick(memo, Qt::Key_A);
    // A key that types nothing (an arrow) clicks never.
    QTest::keyClick(memo, Qt::Key_Left);
    QCoreApplication::processEvents(); // what is still queued arrives now
    // The sound list must hold one entry for the typed key and none for the arrow.
    QTRY_COMPARE(m_fixture->soundNames(), sounds);
    QCOMPARE(memo->text(), QStringLiteral("a"));
    // Column 0 shows that the editor did handle the arrow, even though the arrow made no sound.
    QCOMPARE(window.statusPanels().FunctionPanel->text(), QStringLiteral("Line:1, Col:0"));
}

void TestWbgridSourcePane::editingCommands()
{
    TfrmMainForm window;
    auto &form = window.form();
    vandrel::MemoEditor *memo = form.DCMemo1;
    SourcePaneCommands &pane = window.sourcePane();
    memo->setText(QStringLiteral("alpha beta"));
    memo->setSelection(0, 0, 0, 6);

    // Menu actions and toolbar buttons are mixed on purpose, and each step relies on the text that
    // the step before it left.
    form.Copy2->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("alpha "));
    // Delete removes the selection without touching the clipboard, which still holds "alpha " for
    // later.
    form.Delete1->trigger();
    QCOMPARE(memo->text(), QStringLiteral("beta"));
    form.EditUndo1->trigger(); // the Edit menu's Undo acts on the pane too
    QCOMPARE(memo->text(), QStringLiteral("alpha beta"));
    // Redo applies the delete again.
    form.tbMemoRedo->click();
    QCOMPARE(memo->text(), QStringLiteral("beta"));
    // Undo, called directly, brings back "alpha beta", which Select All below relies on.
    pane.Undo1Click();

    form.SelectAll1->trigger();
    QCOMPARE(memo->selectedText(), QStringLiteral("alpha beta"));
    // Cut empties the editor and puts the whole text on the clipboard.
    form.tbMemoCut->click();
    QVERIFY(memo->text().isEmpty());
    form.tbMemoPaste->click();
    // Both pastes insert the clipboard at the caret, so the text appears twice with nothing
    // between the copies.
    form.Paste2->trigger();
    QCOMPARE(memo->text(), QStringLiteral("alpha betaalpha beta"));
}

void TestWbgridSourcePane::popupKeysActOnceInTheEditor()
{
    TfrmMainForm window;
    vandrel::MemoEditor *memo = window.form().DCMemo1;
    window.form().PanelMemoBack->show();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    memo->setFocus();
    memo->setText(QStringLiteral("one two"));
    // Selects "one ", the first four characters.
    memo->setSelection(0, 0, 0, 4);
    QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("one "));
    // Ctrl+Del is the popup's Delete (the editor's own binding for it is released).
    QTest::keyClick(memo, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(memo->text(), QStringLiteral("two"));
    // The editor and the popup both know Ctrl+V: the text goes in once.
    memo->setCursorPosition(0, 3);
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(memo->text(), QStringLiteral("twoone "));
    // One Ctrl+Z takes back only the paste, so a second paste would show as a second undo step.
    QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(memo->text(), QStringLiteral("two"));
    QVERIFY(window.isVisible()); // Ctrl+X/Ctrl+C of the File menu did not fire
}

// "Enforce Margin" switches the limit of lines at the margin (on at start); the margin
// line itself stays. Typing past the margin breaks the line only while the limit is on.
void TestWbgridSourcePane::lineNumbersAndMarginToggle()
{
    TfrmMainForm window;
    auto &form = window.form();
    vandrel::MemoEditor *memo = form.DCMemo1;
    // The starting state of line numbers is recorded rather than assumed, and the test checks that
    // the toggle flips it and then flips it back.
    const bool numbers = memo->lineNumbersVisible();
    QVERIFY(memo->linesLimitedAtMargin());
    // The line is 7 + 72 + 5 = 84 characters long, with a space before "from" at which it can
    // break.
    const QString longLine = QStringLiteral("select ") + QString(72, QLatin1Char('x')) + QStringLiteral(" from"); // 84 columns
    // The line is typed key by key so that the margin limit applies as it does while typing; the
    // editor is cleared first, so each call starts from an empty editor.
    const auto typeLongLine = [&] {
        memo->clear();
        QTest::keyClicks(memo, longLine);
        return memo->lines();
    };
    // With the limit on, the line breaks at the last space: the first 79 characters stay together,
    // the space is dropped and "from" starts a new line.
    QCOMPARE(typeLongLine(), (QStringList{QStringLiteral("select ") + QString(72, QLatin1Char('x')), QStringLiteral("from")}));

    // One click of each button flips line numbers and turns the margin limit off.
    form.tbMemoToggleLine->click();
    form.tbMemoMargin->click();
    QCOMPARE(memo->lineNumbersVisible(), !numbers);
    QVERIFY(!memo->linesLimitedAtMargin());
    QVERIFY(memo->rightMarginVisible());
    // Without the limit, all 84 characters stay on one line.
    QCOMPARE(typeLongLine(), QStringList{longLine});

    // A second click of each button restores both states.
    form.tbMemoToggleLine->click();
    form.tbMemoMargin->click();
    QCOMPARE(memo->lineNumbersVisible(), numbers);
    QVERIFY(memo->linesLimitedAtMargin());
    QVERIFY(memo->rightMarginVisible());
}

void TestWbgridSourcePane::saveAsWritesTheFileAndCaption()
{
    QTemporaryDir folder;
    TfrmMainForm window;
    vandrel::MemoEditor *memo = window.form().DCMemo1;
    memo->setLines({QStringLiteral("select 1"), QStringLiteral("from dual")});
    QVERIFY(memo->isModified());
    const QString typed = folder.filePath(QStringLiteral("script")); // no extension typed
    // The chooser answers the save dialog with a fixed path, so no dialog opens.
    memo->setSaveFileChooser([&](QWidget *, const QString &) { return typed; });

    window.form().tbMemoSaveAs->click();
    // ".sql" is added when the chosen name has no extension.
    const QString saved = typed + QStringLiteral(".sql");
    QVERIFY(QFile::exists(saved));
    QFile file(saved);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Lines are joined with CRLF, and no line break follows the last line.
    QCOMPARE(file.readAll(), QByteArray("select 1\r\nfrom dual"));
    QCOMPARE(memo->fileName(), saved);
    QVERIFY(!memo->isModified());
    // The caption shows the saved path with native separators, followed by " (Saved).".
    QCOMPARE(window.windowTitle(), QStringLiteral("SQL Vandrel: ") + QDir::toNativeSeparators(saved) +
                                       QStringLiteral(" (Saved)."));
    // A successful save reports nothing through the message service.
    QVERIFY(m_fixture->messages.shown.isEmpty());
}

void TestWbgridSourcePane::saveAsToAnUnwritablePlaceChangesNothing()
{
    QTemporaryDir folder;
    TfrmMainForm window;
    vandrel::MemoEditor *memo = window.form().DCMemo1;
    memo->setText(QStringLiteral("select 1"));
    const QString caption = window.windowTitle();
    // The path goes through folders that do not exist inside the temporary directory, so the file
    // cannot be created.
    memo->setSaveFileChooser(
        [&](QWidget *, const QString &) { return folder.filePath(QStringLiteral("missing/folder/script.sql")); });

    window.form().SaveAs1->trigger();
    // The failure is reported exactly once, through the message service that the fixture records.
    QCOMPARE(m_fixture->messages.shown.size(), 1);
    QVERIFY2(m_fixture->messages.shown[0].text.startsWith(QLatin1String("Non Oracle Error: ")),
             qPrintable(m_fixture->messages.shown[0].text));
    // The caption, the modified flag and the text all stay as they were before the attempt.
    QCOMPARE(window.windowTitle(), caption);
    QVERIFY(memo->isModified());
    QCOMPARE(memo->text(), QStringLiteral("select 1"));
}

void TestWbgridSourcePane::saveAsCancelledChangesNothing()
{
    TfrmMainForm window;
    vandrel::MemoEditor *memo = window.form().DCMemo1;
    memo->setText(QStringLiteral("select 1"));
    const QString caption = window.windowTitle();
    // An empty name from the chooser means the user cancelled.
    memo->setSaveFileChooser([](QWidget *, const QString &) { return QString(); });
    // The command is called directly, not through its action; it must return without writing,
    // reporting anything or changing the caption.
    window.sourcePane().SaveAs1Click();
    QCOMPARE(window.windowTitle(), caption);
    QVERIFY(memo->isModified());
    QVERIFY(m_fixture->messages.shown.isEmpty());
}

// Creates the QApplication that the widgets, clipboard and timers need, and runs each private slot
// in turn.
QTEST_MAIN(TestWbgridSourcePane)
#include "test_wbgrid_source_pane.moc"
