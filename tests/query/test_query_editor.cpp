/*
 * Drives the query editor window as a user would, through the window's own buttons, menus, keys
 * and modal dialogs. Each test gets a new temporary folder and a new QueryWindowFixture in init(),
 * and cleanup() drops the fixture again. A ModalDriver is built before the click that opens its
 * dialog, because the dialog's exec blocks inside that click and the driver's timer fires in its
 * loop. Message boxes never show: they are recorded, and their answers are queued in
 * messages().replies before the action that asks. The file helpers write and read raw bytes, and
 * utf16 builds UTF-16 by hand, so that the encoding tests do not rely on the converter they check.
 */
#include "CodeTemplates.h"
#include "QueryTestSupport.h"
#include "SQLForm.h"
#include "SqlEditorCommands.h"
#include "core/Errors.h"
#include "editor/MemoEditor.h"
#include "options/OptionsRec.h"
#include "sound/SoundPlayer.h"
#include "widgets/Messages.h"
#include "SQLFormUi.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QColorDialog>
#include <QDir>
#include <QFileInfo>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTest>

using querytest::ModalDriver;
using querytest::QueryWindowFixture;
using query::SqlEditorCommands;

namespace {

// A failed write aborts the whole test run with qFatal. The path is returned so a call can feed
// straight into openThroughDialog.
QString writeFile(const QString &path, const QByteArray &text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write(text);
    return path;
}

// A missing or unreadable file yields the sentinel "<unreadable>", which tests compare against to
// assert that a file was never written.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// UTF-16 bytes written out by hand (not by the converter under test), little or big end
// first; with the byte-order mark on request.
QByteArray utf16(const QString &text, bool mark, bool bigEndian = false)
{
    QByteArray bytes;
    // Each code unit is split into two bytes; e.g. 0x0041 appends 0x41, 0x00 little end first, or
    // 0x00, 0x41 big end first.
    const auto put = [&bytes, bigEndian](char16_t unit) {
        const char high = char(unit >> 8), low = char(unit & 0xFF);
        bytes.append(bigEndian ? high : low).append(bigEndian ? low : high);
    };
    if (mark)
        put(0xFEFF);
    // QString iteration yields UTF-16 code units, so a character outside the basic plane comes out
    // as its surrogate pair.
    for (const QChar c : text)
        put(c.unicode());
    return bytes;
}

// Types text into the editor key by key, as the user does.
void type(vandrel::MemoEditor *editor, const QString &text)
{
    editor->setFocus();
    QTest::keyClicks(editor, text);
}

} // namespace

// The SQL editor of the query editor: files and captions, colourings by extension, the
// save question, key clicks, the caret panel, the code templates and the editing commands,
// each through the window's own menus, buttons, keys and dialogs.
class TestQueryEditor : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_folder;
    // Replaced in each init() and dropped in cleanup(); m_folder lives until the next init()
    // replaces it, which deletes the old folder.
    std::unique_ptr<QueryWindowFixture> m_fixture;

    query::TSQLForm &window() { return m_fixture->window(); }
    Ui::SQLForm &ui() { return m_fixture->ui(); }
    vandrel::RecordingMessageService &messages() { return m_fixture->services.messages; }
    vandrel::RecordingSoundPlayer &sounds() { return m_fixture->services.sounds; }
    vandrel::MemoEditor *editor() { return ui().rtfSQL; }
    // All test files live inside the per-test temporary folder, so file names can repeat across
    // tests.
    QString path(const QString &name) const { return m_folder->filePath(name); }

    // Open through the tool button and the open dialog, typing the file name.
    void openThroughDialog(const QString &file)
    {
        // The driver exists for the whole click, during which the open dialog runs modally; it is
        // destroyed when this helper returns.
        ModalDriver driver(QStringLiteral("OpenDialog1"), [&file](QDialog &d) { querytest::chooseFile(d, file); });
        QTest::mouseClick(ui().OpenBtn, Qt::LeftButton);
        // The window's keys work again once it is the active window after the dialog.
        QApplication::setActiveWindow(&window());
    }

private slots:
    // The window must be shown and exposed, because the key and mouse events below need a visible
    // target.
    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        m_fixture = std::make_unique<QueryWindowFixture>();
        QVERIFY(m_fixture->showWindow());
    }
    // The fixture counts the text as unmodified when it is dropped, so no save question can block
    // the teardown.
    void cleanup() { m_fixture.reset(); }

    // Checks a fresh window: every toolbar button and menu command is enabled, the file dialogs
    // carry their titles, filters and suffix, and the pop-up menu has its items in order.
    void fileCommandsAreOffered()
    {
        for (QWidget *widget : QList<QWidget *>{ui().NewBtn, ui().OpenBtn, ui().SaveBtn, ui().FindBtn, ui().ReplaceBtn,
                                                ui().CutBtn, ui().CopyBtn, ui().PasteBtn, ui().ToolButton3,
                                                ui().FontBtn, ui().ColorBtn, ui().PrintBtn})
            QVERIFY2(widget->isEnabled(), qPrintable(widget->objectName()));
        for (QAction *action : QList<QAction *>{ui().New1, ui().Open1, ui().Save1, ui().SaveAs1, ui().Print1,
                                                ui().Undo1, ui().Redo1, ui().Cut1, ui().Copy1, ui().Paste1,
                                                ui().Delete1, ui().SelectAll1, ui().Find1, ui().Replace1,
                                                ui().SearchAgain1, ui().Gotolinenumber1, ui().ChangeFont1,
                                                ui().ChangeColor1})
            QVERIFY2(action->isEnabled(), qPrintable(action->objectName()));

        const SqlEditorCommands &commands = window().editorCommands();
        QCOMPARE(commands.OpenDialog1->windowTitle(), QStringLiteral("Open SQL Statement"));
        QCOMPARE(commands.OpenDialog1->nameFilters().first(), QStringLiteral("SQL Files (*.sql)"));
        QCOMPARE(commands.OpenDialog1->nameFilters().last(), QStringLiteral("HTML Files (*.htm*)"));
        // The open dialog offers 10 filters in all, the SQL one first and the HTML one last.
        QCOMPARE(commands.OpenDialog1->nameFilters().size(), 10);
        QCOMPARE(commands.SaveDialog1->windowTitle(), QStringLiteral("Save SQL Statement"));
        QCOMPARE(commands.SaveDialog1->nameFilters().first(), QStringLiteral("SqlFiles (*.sql)"));
        QCOMPARE(commands.SaveDialog1->nameFilters().at(1), QStringLiteral("All Files (*)"));
        QCOMPARE(commands.SaveDialog1->defaultSuffix(), QStringLiteral("sql"));

        // The pop-up menu in its order, each item running the main menu's command.
        QStringList items;
        // A separator is written as "-", and an item without a shortcut ends in a bare "|", as
        // with "Redo|".
        for (QAction *action : commands.MemoPopupMenu->actions())
            items << (action->isSeparator() ? QStringLiteral("-")
                                            : action->text() + QLatin1Char('|') + action->shortcut().toString());
        QCOMPARE(items, (QStringList{"Undo|Ctrl+Z", "Redo|", "-", "&Find|Ctrl+F", "&Replace|Ctrl+R", "Search Again|F3",
                                     "Go To &Line Number|Ctrl+L", "-", "Cut|Ctrl+X", "&Copy|Ctrl+C", "Paste|Ctrl+V",
                                     "&Delete|Ctrl+Del", "Select &All|Ctrl+A", "-", "Save As...|"}));
    }

    // Each step runs in order; the %1 in the caption is replaced by the opened file's path.
    void captions_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("modified");
        QTest::newRow("open") << QStringList{"open"} << "Query Vandrel: %1" << false;
        QTest::newRow("open, key") << QStringList{"open", "key"} << "Query Vandrel: %1 (Not Saved)." << true;
        QTest::newRow("open, key, save") << QStringList{"open", "key", "save"} << "Query Vandrel: %1 (Saved)." << false;
        QTest::newRow("open, key, save, key")
            << QStringList{"open", "key", "save", "key"} << "Query Vandrel: %1 (Not Saved)." << true;
        // Both answers leave an empty caption tail and clear the text; only "new-yes" writes the
        // text to the named file first.
        QTest::newRow("open, key, new: No") << QStringList{"open", "key", "new-no"} << "Query Vandrel: " << false;
        QTest::newRow("open, key, new: Yes") << QStringList{"open", "key", "new-yes"} << "Query Vandrel: " << false;
        // An unmodified text is cleared without a question and the caption stays.
        QTest::newRow("open, new") << QStringList{"open", "new"} << "Query Vandrel: %1" << false;
    }
    void captions()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, caption);
        QFETCH(bool, modified);
        const QString file = writeFile(path("one.sql"), "select 1\r\nfrom dual\r\n");
        for (const QString &step : steps) {
            if (step == "open") {
                openThroughDialog(file);
            } else if (step == "key") {
                type(editor(), "x");
            } else if (step == "save") {
                editor()->setFocus();
                QTest::keyClick(editor(), Qt::Key_S, Qt::ControlModifier);
            } else {
                // Any other step is a New click, with its answer queued before the click so the
                // save question gets it.
                messages().replies = {step == "new-yes" ? QMessageBox::Yes : QMessageBox::No};
                QTest::mouseClick(ui().NewBtn, Qt::LeftButton);
            }
        }
        // Rows ending in a New step expect the save question, so only the others require that no
        // message was shown.
        if (!steps.last().startsWith("new-"))
            QCOMPARE(messages().texts(), QStringList());
        QCOMPARE(window().windowTitle(), QString(caption).replace("%1", file));
        QCOMPARE(editor()->isModified(), modified);
        if (steps.contains("new-yes")) {
            // The typed "x" lands at the very start, because an opened file leaves the caret
            // there.
            QCOMPARE(fileBytes(file), QByteArray("xselect 1\r\nfrom dual\r\n")); // saved before clearing
            QVERIFY(editor()->text().isEmpty());
            QVERIFY(editor()->fileName().isEmpty());
        }
        if (steps.contains("save"))
            QCOMPARE(fileBytes(file).left(9), QByteArray("xselect 1"));
    }

    // Cancel, and Yes followed by a cancelled Save As, both keep the text, the title combo and the
    // caption the test set by hand; only No clears them.
    void newOnModifiedUnnamedText_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("comboText");
        QTest::addColumn<QString>("caption");
        QTest::newRow("No clears") << int(QMessageBox::No) << "" << "" << "Query Vandrel: ";
        QTest::newRow("Cancel keeps") << int(QMessageBox::Cancel) << "select 1" << "My Query" << "Query Vandrel- Not Connected!";
        // Save As is cancelled here: the text stays, unsaved.
        QTest::newRow("Yes, Save As cancelled") << int(QMessageBox::Yes) << "select 1" << "My Query"
                                                << "Query Vandrel- Not Connected!";
    }
    void newOnModifiedUnnamedText()
    {
        QFETCH(int, answer);
        QFETCH(QString, text);
        QFETCH(QString, comboText);
        QFETCH(QString, caption);
        type(editor(), "select 1");
        ui().edWindowTitle->setEditText("My Query");
        // The caption is set by hand so each row can show whether New changed it.
        window().setWindowTitle("Query Vandrel- Not Connected!");
        messages().replies = {QMessageBox::StandardButton(answer)};
        // The text has no file name, so Yes leads to Save As; this driver rejects that dialog, and
        // the row's timesShown check proves it opened only for Yes.
        ModalDriver saveDialog(QStringLiteral("SaveDialog1"), [](QDialog &d) { d.reject(); });
        QTest::keyClick(editor(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(messages().texts(), QStringList{"SQL File was Modified, Save File Before Clearing Editor?"});
        QCOMPARE(editor()->text(), text);
        QCOMPARE(ui().edWindowTitle->currentText(), comboText);
        QCOMPARE(window().windowTitle(), caption);
        QCOMPARE(saveDialog.timesShown(), answer == QMessageBox::Yes ? 1 : 0);
    }

    // Yes on unnamed text opens Save As; the name is typed without an extension, and the dialog's
    // default suffix "sql" is appended to it.
    void newOnUnnamedTextSavesAsAndKeepsIt()
    {
        type(editor(), "select 2");
        messages().replies = {QMessageBox::Yes};
        const QString target = path("kept");
        ModalDriver saveDialog(QStringLiteral("SaveDialog1"), [&target](QDialog &d) { querytest::chooseFile(d, target); });
        QTest::mouseClick(ui().NewBtn, Qt::LeftButton);
        QCOMPARE(saveDialog.timesShown(), 1);
        // ".sql" is added to a name typed without an extension; the text stays.
        QCOMPARE(fileBytes(target + ".sql"), QByteArray("select 2"));
        QCOMPARE(editor()->text(), QStringLiteral("select 2"));
        QCOMPARE(editor()->fileName(), target + ".sql");
        QCOMPARE(window().windowTitle(), QStringLiteral("Query Vandrel: %1.sql (Saved).").arg(target));
    }

    // Extensions are matched without regard to case (".PLB", ".Html"); the "keeps" rows hold
    // extensions that leave the Pascal colouring from the previous file in place.
    void colouringByExtension_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("colouring");
        // The editor shows Pascal before each open.
        QTest::newRow("PKS keeps") << "spec.PKS" << "Pascal";
        QTest::newRow("txt keeps") << "notes.txt" << "Pascal";
        QTest::newRow(".Html") << "page.Html" << "HTML";
        QTest::newRow(".htm") << "page.htm" << "HTML";
        QTest::newRow(".pls") << "body.pls" << "SQL";
        QTest::newRow(".PLB") << "body.PLB" << "SQL";
        QTest::newRow(".sql") << "query.sql" << "SQL";
        QTest::newRow(".pl") << "script.pl" << "Perl";
        QTest::newRow(".pm") << "Module.pm" << "Perl";
        QTest::newRow(".ps") << "script.ps" << "Perl";
        QTest::newRow(".pc") << "prog.pc" << "C++";
        QTest::newRow(".cpp") << "prog.cpp" << "C++";
        QTest::newRow(".js") << "code.js" << "JavaScript";
    }
    void colouringByExtension()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, colouring);
        // A .pas file is opened first so the colouring before each row's open is known to be
        // Pascal.
        openThroughDialog(writeFile(path("unit.pas"), "begin end."));
        QCOMPARE(editor()->lexerName(), QStringLiteral("Pascal"));
        openThroughDialog(writeFile(path(fileName), "text"));
        QCOMPARE(editor()->fileName(), path(fileName));
        QCOMPARE(editor()->lexerName(), colouring);
        // New keeps the colouring.
        QTest::mouseClick(ui().NewBtn, Qt::LeftButton);
        QCOMPARE(editor()->lexerName(), colouring);
    }

    // named: the old file was opened first; saveAsAccepted: the Save As dialog gets a file name;
    // opened: the next file replaces the text; savedText: what ends up in old.sql when named,
    // otherwise in saved.sql.
    void openOverModifiedText_data()
    {
        QTest::addColumn<bool>("named");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("saveAsAccepted");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<QByteArray>("savedText");
        QTest::newRow("named, Yes") << true << int(QMessageBox::Yes) << false << true << QByteArray("old textX");
        QTest::newRow("named, No") << true << int(QMessageBox::No) << false << true << QByteArray("old text");
        QTest::newRow("named, Cancel") << true << int(QMessageBox::Cancel) << false << false << QByteArray("old text");
        QTest::newRow("unnamed, Yes, saved") << false << int(QMessageBox::Yes) << true << true << QByteArray("X");
        // For unnamed rows where Save As is not accepted, savedText is never compared: saved.sql
        // must stay unwritten.
        QTest::newRow("unnamed, Yes, Save As cancelled") << false << int(QMessageBox::Yes) << false << false << QByteArray();
        QTest::newRow("unnamed, No") << false << int(QMessageBox::No) << false << true << QByteArray();
    }
    void openOverModifiedText()
    {
        QFETCH(bool, named);
        QFETCH(int, answer);
        QFETCH(bool, saveAsAccepted);
        QFETCH(bool, opened);
        QFETCH(QByteArray, savedText);
        const QString old = writeFile(path("old.sql"), "old text");
        const QString next = writeFile(path("next.sql"), "next text");
        const QString saveTarget = path("saved.sql");
        if (named)
            openThroughDialog(old);
        editor()->setFocus();
        // Ctrl+End puts the caret at the end, so the named rows save "old textX".
        QTest::keyClick(editor(), Qt::Key_End, Qt::ControlModifier);
        type(editor(), "X");
        const QString textBefore = editor()->text();

        messages().replies = {QMessageBox::StandardButton(answer)};
        // With saveAsAccepted false the action does nothing, and the driver then cancels the
        // dialog itself; this driver and the open dialog's driver each act only on their own
        // objectName.
        ModalDriver saveDialog(QStringLiteral("SaveDialog1"), [&](QDialog &d) {
            if (saveAsAccepted)
                querytest::chooseFile(d, saveTarget);
        });
        openThroughDialog(next);

        QCOMPARE(messages().texts(), QStringList{"SQL File was Modified, Save File Before Clearing Editor?"});
        QCOMPARE(editor()->text(), opened ? QStringLiteral("next text") : textBefore);
        QCOMPARE(editor()->fileName(), opened ? next : (named ? old : QString()));
        // Examples: "named, Yes" expects old.sql to hold "old textX"; "unnamed, No" expects
        // saved.sql to read "<unreadable>" because it was never created.
        QCOMPARE(fileBytes(named ? old : saveTarget), named || saveAsAccepted ? savedText : QByteArray("<unreadable>"));
    }

    // Two messages are expected: the save question, answered No, and then the read error that
    // names the file.
    void failedOpenChangesNothing()
    {
        openThroughDialog(writeFile(path("unit.pas"), "begin end."));
        type(editor(), "X");
        window().setWindowTitle("before");
        const QString gone = writeFile(path("gone.sql"), "select 1");
        messages().replies = {QMessageBox::No};
        // The file disappears between the choice and the read.
        ModalDriver driver(QStringLiteral("OpenDialog1"), [&gone](QDialog &d) {
            // The name as typed, without a selection in the views; the file goes before
            // the dialog closes (Enter on a missing name would only warn).
            d.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(gone);
            // Without a selection in the views, the dialog takes the typed name instead of a
            // highlighted entry.
            for (auto *view : d.findChildren<QAbstractItemView *>())
                if (view->selectionModel())
                    view->selectionModel()->clear();
            QFile::remove(gone);
            // done(Accepted) closes the dialog directly and skips the dialog's own check that the
            // file exists.
            d.done(QDialog::Accepted);
        });
        QTest::mouseClick(ui().OpenBtn, Qt::LeftButton);
        QCOMPARE(driver.timesShown(), 1);
        QCOMPARE(messages().texts().size(), 2);
        QVERIFY(messages().shown.last().text.startsWith("Non Oracle Error: "));
        QVERIFY(messages().shown.last().text.contains("gone.sql"));
        QCOMPARE(editor()->text(), QStringLiteral("Xbegin end."));
        QCOMPARE(editor()->fileName(), path("unit.pas"));
        QCOMPARE(editor()->lexerName(), QStringLiteral("Pascal"));
        QCOMPARE(window().windowTitle(), QStringLiteral("before"));
        QVERIFY(editor()->isModified());
    }

    // Each letter and Enter give one click, while a space and Backspace give none; with key clicks
    // switched off nothing plays.
    void keyClicks_data()
    {
        QTest::addColumn<bool>("keyClick");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("clicks");
        QTest::newRow("select") << true << "select" << 6;
        QTest::newRow("blank") << true << " " << 0;
        QTest::newRow("Backspace") << true << "\b" << 0;
        QTest::newRow("Enter") << true << "\r" << 1;
        QTest::newRow("select, key clicks off") << false << "select" << 0;
    }
    void keyClicks()
    {
        QFETCH(bool, keyClick);
        QFETCH(QString, keys);
        QFETCH(int, clicks);
        // Options is a global that the fixture resets for every test, so changing it here does not
        // leak into later tests.
        query::Options.KeyClick = keyClick;
        query::Options.SoundEffects = false; // key clicks have their own switch
        editor()->setText("ab");
        editor()->setFocus();
        // The keys are appended after "ab", so Backspace has something to delete.
        QTest::keyClick(editor(), Qt::Key_End);
        // Backspace and Enter are sent as named keys, and every other character is typed as text.
        for (QChar key : keys) {
            if (key == QLatin1Char('\b'))
                QTest::keyClick(editor(), Qt::Key_Backspace);
            else if (key == QLatin1Char('\r'))
                QTest::keyClick(editor(), Qt::Key_Return);
            else
                QTest::keyClicks(editor(), QString(key));
        }
        // QStringList(n, value) holds n copies; e.g. "select" expects 6 "wav\\Type.Wav" entries.
        QCOMPARE(querytest::playedSounds(sounds()), QStringList(clicks, QStringLiteral("wav\\Type.Wav")));
    }

    // Lines count from 1 and columns from 0. Two Downs from the top give "Line:3, Col:0", and a
    // click near the right edge of the first line puts the caret after the 8 characters of "select
    // *".
    void caretPanel()
    {
        editor()->setText("select *\nfrom dual\nwhere 1 = 1");
        editor()->setFocus();
        QTest::keyClick(editor(), Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(editor(), Qt::Key_Down);
        QTest::keyClick(editor(), Qt::Key_Down);
        QCOMPARE(ui().RichStatusPanel->text(), QStringLiteral("Line:3, Col:0"));
        QTest::keyClick(editor(), Qt::Key_Right);
        QCOMPARE(ui().RichStatusPanel->text(), QStringLiteral("Line:3, Col:1"));
        // A click puts the caret under the mouse.
        QTest::mouseClick(editor()->viewport(), Qt::LeftButton, {}, QPoint(editor()->viewport()->width() - 5, 3));
        QCOMPARE(ui().RichStatusPanel->text(), QStringLiteral("Line:1, Col:8"));
    }

    // ToolButton3 switches the line number margin, which a fresh window starts with hidden.
    void lineNumbersToggle()
    {
        QVERIFY(!editor()->lineNumbersVisible());
        QTest::mouseClick(ui().ToolButton3, Qt::LeftButton);
        QVERIFY(editor()->lineNumbersVisible());
        QTest::mouseClick(ui().ToolButton3, Qt::LeftButton);
        QVERIFY(!editor()->lineNumbersVisible());
    }

    // The first driver stops its timer after its one dialog, so only the second driver answers the
    // menu command's dialog; a colour set and then rejected must not be applied.
    void colourDialogSetsTheBackground()
    {
        ModalDriver driver(QStringLiteral("ColorDialog1"), [](QDialog &d) {
            static_cast<QColorDialog &>(d).setCurrentColor(QColor(0x40, 0x80, 0xC0));
            d.accept();
        });
        QTest::mouseClick(ui().ColorBtn, Qt::LeftButton);
        QCOMPARE(driver.timesShown(), 1);
        QCOMPARE(editor()->backgroundColor(), QColor(0x40, 0x80, 0xC0));
        // Cancelled: the colour stays.
        ModalDriver cancelled(QStringLiteral("ColorDialog1"), [](QDialog &d) {
            static_cast<QColorDialog &>(d).setCurrentColor(Qt::red);
            d.reject();
        });
        ui().ChangeColor1->trigger();
        QCOMPARE(editor()->backgroundColor(), QColor(0x40, 0x80, 0xC0));
    }

    // A file that is not text (a NUL byte in it) is refused with a message naming it;
    // the editor keeps its file, and Save writes there, leaving the refused file whole.
    void fileThatIsNotTextIsRefused_data()
    {
        QTest::addColumn<QString>("file");
        // (none)
        QTest::addColumn<QByteArray>("bytes"); // written to the file; empty: a copy of this program
        QTest::newRow("a NUL byte in a text") << QStringLiteral("nul.sql") << QByteArray("select 1\0 from dual", 20);
        QTest::newRow("a NUL byte first") << QStringLiteral("first.sql") << QByteArray("\0select 1", 9);
        QTest::newRow("a program named .sql") << QStringLiteral("program.sql") << QByteArray();
        // Written without a mark, every ASCII character is followed by a zero byte, so this row is
        // refused by the same rule as a NUL byte.
        QTest::newRow("UTF-16 without its byte-order mark") << QStringLiteral("nomark.sql") << utf16(QStringLiteral("select 1"), false);
    }
    void fileThatIsNotTextIsRefused()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        // The empty-bytes row copies the running test executable under a .sql name.
        const QString refused =
            bytes.isEmpty() && QFile::copy(QCoreApplication::applicationFilePath(), path(file)) ? path(file)
                                                                                              : writeFile(path(file), bytes);
        // A snapshot of the refused file's bytes, compared after the later Save to show it was
        // never written.
        const QByteArray before = fileBytes(refused);
        const QString mine = writeFile(path("mine.sql"), "select 2 from dual");
        openThroughDialog(mine);
        window().setWindowTitle(QStringLiteral("before"));

        openThroughDialog(refused);
        // Exactly one message is shown: mine.sql was unmodified, so no save question comes before
        // the refusal.
        QCOMPARE(messages().texts().size(), 1);
        const QString shown = messages().texts().first();
        QVERIFY2(shown.startsWith(QStringLiteral("Non Oracle Error: Cannot open file")), qPrintable(shown));
        QVERIFY2(shown.contains(QStringLiteral("not a text file")), qPrintable(shown));
        QVERIFY2(shown.contains(QFileInfo(refused).fileName()), qPrintable(shown));
        QCOMPARE(editor()->text(), QStringLiteral("select 2 from dual"));
        QCOMPARE(editor()->fileName(), mine);
        QCOMPARE(window().windowTitle(), QStringLiteral("before"));

        // Saving after the refusal must write to mine.sql, which proves the editor did not take
        // the refused file's name.
        type(editor(), "X");
        QTest::keyClick(editor(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(fileBytes(mine), QByteArray("Xselect 2 from dual"));
        QCOMPARE(fileBytes(refused), before);
    }

    // A file is read in its encoding (a UTF-16 byte-order mark, UTF-8, else Windows-1252) and
    // written back in it after an edit, byte for byte; lines end in CR LF.
    void fileIsSavedInTheEncodingItWasReadIn_data()
    {
        // The shown text ends lines in LF while the file uses CR LF; the editor converts them on
        // reading and turns them back on saving.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QByteArray>("saved"); // after "X" typed at the start
        const QString greek = QStringLiteral("select '\u03A9\u03BC\u03AD\u03B3\u03B1 \u6771\u4EAC' from dual\n");
        const QString greekOnDisk = QString(greek).replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        // Each row's saved bytes are its original bytes with "X" placed at the start, in the same
        // encoding and with the same mark or lack of one.
        QTest::newRow("UTF-16, little end first")
            << utf16(greekOnDisk, true) << greek << utf16(QLatin1Char('X') + greekOnDisk, true);
        QTest::newRow("UTF-16, big end first")
            << utf16(greekOnDisk, true, true) << greek << utf16(QLatin1Char('X') + greekOnDisk, true, true);
        QTest::newRow("UTF-8") << greekOnDisk.toUtf8() << greek << (QLatin1Char('X') + greekOnDisk).toUtf8();
        QTest::newRow("UTF-8 with its mark") << "\xEF\xBB\xBF" + greekOnDisk.toUtf8() << greek
                                           << "\xEF\xBB\xBF" + (QLatin1Char('X') + greekOnDisk).toUtf8();
        QTest::newRow("Windows-1252, Latin-1 letters") << QByteArray("select 'Zo\xEB' from dual\r\n")
                                                       << QStringLiteral("select 'Zo\u00EB' from dual\n")
                                                       << QByteArray("Xselect 'Zo\xEB' from dual\r\n");
        // The euro sign and curly quotes in 0x80-0x9F; the bytes the code page leaves
        // unused (0x81, 0x9D) come back as they were.
        QTest::newRow("Windows-1252, euro and quotes")
            << QByteArray("select '\x80 5', \x93Zo\xEB\x94, '\x81\x9D' from dual\r\n")
            << QStringLiteral("select '\u20AC 5', \u201CZo\u00EB\u201D, '\u0081\u009D' from dual\n")
            << QByteArray("Xselect '\x80 5', \x93Zo\xEB\x94, '\x81\x9D' from dual\r\n");
    }
    // Neither the open nor the save may show a message, and the caption afterwards must match
    // SqlEditorCommands::savedCaption for the file.
    void fileIsSavedInTheEncodingItWasReadIn()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        QFETCH(QByteArray, saved);
        const QString file = writeFile(path("encoded.sql"), bytes);
        openThroughDialog(file);
        QVERIFY2(messages().texts().isEmpty(), qPrintable(messages().texts().join(u'\n')));
        QCOMPARE(editor()->text(), shown);
        type(editor(), "X");
        QTest::keyClick(editor(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY2(messages().texts().isEmpty(), qPrintable(messages().texts().join(u'\n')));
        QCOMPARE(fileBytes(file), saved);
        QCOMPARE(window().windowTitle(), SqlEditorCommands::savedCaption(file));
    }

    // A character the file's encoding cannot hold: Save and Save As say so and offer
    // UTF-8. Taken, the file is written in UTF-8 (and so are later saves); declined,
    // nothing is written and the text stays modified.
    void characterTheFileCannotHold_data()
    {
        QTest::addColumn<bool>("saveAs");
        QTest::addColumn<bool>("takeUtf8");
        QTest::newRow("Save, UTF-8 taken") << false << true;
        QTest::newRow("Save, declined") << false << false;
        QTest::newRow("Save As a new file, UTF-8 taken") << true << true;
        QTest::newRow("Save As a new file, declined") << true << false;
    }
    // The pasted characters cannot be held in Windows-1252. The question names the first of them
    // and its line, with the path in native separators; Save and Save As word it differently.
    void characterTheFileCannotHold()
    {
        QFETCH(bool, saveAs);
        QFETCH(bool, takeUtf8);
        const QByteArray windows1252("select 'Zo\xEB' from dual\r\n");
        const QString file = writeFile(path("old.sql"), windows1252);
        const QString target = saveAs ? path("new.sql") : file;
        openThroughDialog(file);
        editor()->setFocus();
        QTest::keyClick(editor(), Qt::Key_End);
        QApplication::clipboard()->setText(QStringLiteral(" -- \u03A9 \u6771\u4EAC"));
        QTest::keyClick(editor(), Qt::Key_V, Qt::ControlModifier);
        const QString text = QStringLiteral("select 'Zo\u00EB' from dual -- \u03A9 \u6771\u4EAC\n");
        QCOMPARE(editor()->text(), text);
        messages().replies = {takeUtf8 ? QMessageBox::Yes : QMessageBox::No};
        if (saveAs) {
            ModalDriver saveDialog(QStringLiteral("SaveDialog1"), [&target](QDialog &d) { querytest::chooseFile(d, target); });
            ui().SaveAs1->trigger();
            QCOMPARE(saveDialog.timesShown(), 1);
            // The window is made active again after the Save As dialog so that its keys reach the
            // editor.
            QApplication::setActiveWindow(&window());
        } else {
            QTest::keyClick(editor(), Qt::Key_S, Qt::ControlModifier);
        }
        QCOMPARE(messages().texts().size(), 1);
        QCOMPARE(messages().shown.first().kind, vandrel::MessageService::Kind::Confirmation);
        const QString said = messages().texts().first();
        const QString expected = saveAs
            ? QStringLiteral("The text was read as Windows-1252, which cannot hold the character \"\u03A9\" in line 1.\n\n"
                             "Save \"%1\" as UTF-8?").arg(QDir::toNativeSeparators(target))
            : QStringLiteral("The file \"%1\" was read as Windows-1252, which cannot hold the character \"\u03A9\" in "
                             "line 1.\n\nSave it as UTF-8?").arg(QDir::toNativeSeparators(target));
        QCOMPARE(said, expected);
        // Save As never touches the old file, and a declined Save leaves it as it was.
        if (saveAs || !takeUtf8)
            QCOMPARE(fileBytes(file), windows1252);
        if (!takeUtf8) {
            QVERIFY(!QFileInfo::exists(path("new.sql")));
            QVERIFY(editor()->isModified());
            QCOMPARE(editor()->fileName(), file);
            QVERIFY(window().windowTitle() != SqlEditorCommands::savedCaption(target));
            return;
        }
        QCOMPARE(fileBytes(target), QString(text).replace(QStringLiteral("\n"), QStringLiteral("\r\n")).toUtf8());
        QVERIFY(!editor()->isModified());
        QCOMPARE(editor()->fileName(), target);
        QCOMPARE(window().windowTitle(), SqlEditorCommands::savedCaption(target));
        // The text is UTF-8 now: the next save asks nothing.
        QTest::keyClick(editor(), Qt::Key_Home, Qt::ControlModifier);
        type(editor(), "X");
        QTest::keyClick(editor(), Qt::Key_S, Qt::ControlModifier);
        // The count staying at 1 shows the second save asked nothing.
        QCOMPARE(messages().texts().size(), 1);
        QCOMPARE(fileBytes(target), ("X" + QString(text).replace(QStringLiteral("\n"), QStringLiteral("\r\n"))).toUtf8());
    }

    // Loading a text starts the view at its first column, however far a long line had
    // scrolled it sideways.
    void loadedTextStartsAtTheLeft()
    {
        const QString file = writeFile(path("short.sql"), "select 1\r\nfrom dual\r\n");
        editor()->setText(QStringLiteral("select ") + QString(400, QLatin1Char('x')) + QStringLiteral(" from dual"));
        editor()->setModified(false); // Open asks nothing
        editor()->setFocus();
        QTest::keyClick(editor(), Qt::Key_End);
        QTRY_VERIFY(editor()->SendScintilla(QsciScintilla::SCI_GETXOFFSET) > 0);
        openThroughDialog(file);
        QCOMPARE(editor()->text(), QStringLiteral("select 1\nfrom dual\n"));
        QCOMPARE(editor()->SendScintilla(QsciScintilla::SCI_GETXOFFSET), 0L);
    }

    // The window's keys win over the editor's own bindings of them: Ctrl+D opens "Save
    // To Database..." and does not duplicate the line.
    void windowShortcutsWinInTheEditor()
    {
        editor()->setText(QStringLiteral("select 1 from dual"));
        editor()->setFocus();
        QTest::keyClick(editor(), Qt::Key_End);
        int shown = 0;
        ModalDriver driver(QStringLiteral("frmSaveDB"), [&shown](QDialog &dialog) {
            ++shown;
            dialog.reject();
        });
        QTest::keyClick(editor(), Qt::Key_D, Qt::ControlModifier);
        QTRY_COMPARE(shown, 1);
        QCOMPARE(editor()->text(), QStringLiteral("select 1 from dual"));

        // Ctrl+Del is "&Delete": the selection goes, not the word after the caret.
        QApplication::setActiveWindow(&window());
        editor()->setFocus();
        editor()->setSelection(0, 0, 0, 7);
        QTest::keyClick(editor(), Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(editor()->text(), QStringLiteral("1 from dual"));
        // A key no command holds keeps the editor's binding: Ctrl+U lowers the selection.
        editor()->setText(QStringLiteral("SELECT"));
        editor()->selectAll();
        QTest::keyClick(editor(), Qt::Key_U, Qt::ControlModifier);
        QCOMPARE(editor()->text(), QStringLiteral("select"));
    }

    // The Edit menu's keys act on the SQL editor only: in the read-only plan and TkProf
    // memos an editing key edits nothing, neither there nor in the SQL editor behind.
    void editingKeysInAReadOnlyMemoEditNothing_data()
    {
        // Three memos times four keys make 12 rows.
        QTest::addColumn<QString>("memo");
        QTest::addColumn<int>("key");
        for (const char *memo : {"mwExplain", "MemoStats", "Memo2"}) {
            QTest::addRow("%s, Ctrl+Del", memo) << memo << int(Qt::Key_Delete);
            QTest::addRow("%s, Ctrl+X", memo) << memo << int(Qt::Key_X);
            QTest::addRow("%s, Ctrl+V", memo) << memo << int(Qt::Key_V);
            QTest::addRow("%s, Ctrl+Z", memo) << memo << int(Qt::Key_Z);
        }
    }
    void editingKeysInAReadOnlyMemoEditNothing()
    {
        QFETCH(QString, memo);
        QFETCH(int, key);
        QApplication::clipboard()->setText(QStringLiteral("pasted"));
        editor()->setText(QStringLiteral("select 1 from dual"));
        // The SQL editor is given a modification and a selection, so any stray edit or lost
        // selection would show in the checks below.
        type(editor(), "X");
        editor()->setSelection(0, 0, 0, 7);
        auto *readOnly = window().findChild<vandrel::MemoEditor *>(memo);
        QVERIFY(readOnly);
        // Its pages in front, as the user brings them.
        for (QWidget *page = readOnly; page; page = page->parentWidget())
            if (auto *tabs = qobject_cast<QTabWidget *>(page->parentWidget() ? page->parentWidget()->parentWidget() : nullptr))
                tabs->setCurrentWidget(page);
        readOnly->setText(QStringLiteral("SELECT STATEMENT\n  TABLE ACCESS FULL DUAL"));
        QTRY_VERIFY(readOnly->isVisible());
        QApplication::setActiveWindow(&window());
        readOnly->setFocus();
        readOnly->selectAll();
        QTest::keyClick(readOnly, Qt::Key(key), Qt::ControlModifier);
        QCOMPARE(readOnly->text(), QStringLiteral("SELECT STATEMENT\n  TABLE ACCESS FULL DUAL"));
        QCOMPARE(editor()->text(), QStringLiteral("Xselect 1 from dual"));
        QVERIFY(editor()->hasSelectedText());
    }

    // Each command runs through its button or menu action rather than the editor's keys; Undo
    // reverses the paste, and Delete removes the selected "select ".
    void editingCommandsReachTheEditor()
    {
        editor()->setText("select 1 from dual");
        editor()->setFocus();
        ui().SelectAll1->trigger();
        QTest::mouseClick(ui().CutBtn, Qt::LeftButton);
        QVERIFY(editor()->text().isEmpty());
        QTest::mouseClick(ui().PasteBtn, Qt::LeftButton);
        QCOMPARE(editor()->text(), QStringLiteral("select 1 from dual"));
        ui().Undo1->trigger();
        QVERIFY(editor()->text().isEmpty());
        ui().Redo1->trigger();
        QCOMPARE(editor()->text(), QStringLiteral("select 1 from dual"));
        editor()->setSelection(0, 0, 0, 7);
        ui().Delete1->trigger();
        QCOMPARE(editor()->text(), QStringLiteral("1 from dual"));
    }

    // The list is compared in its exact stored order (DUMP before DECODE, for example), not in
    // sorted order; the names must be unique, and every entry needs a non-blank description and
    // code.
    void templatesAreTheList()
    {
        const QList<vandrel::CodeTemplate> templates = editor()->codeTemplates();
        QCOMPARE(templates.size(), 92);
        QStringList names;
        for (const vandrel::CodeTemplate &entry : templates) {
            names << entry.name;
            QVERIFY2(!entry.description.trimmed().isEmpty(), qPrintable(entry.name));
            QVERIFY2(!entry.code.trimmed().isEmpty(), qPrintable(entry.name));
        }
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
        const QStringList expectedOrder = QStringLiteral(
            "ABS,ACOS,ADD_MONTHS,ALTER FUNCTION,ALTER PACKAGE,ALTER PROCEDURE,ALTER RESOURCE COST,ALTER ROLE,"
            "ALTER ROLLBACK SEGMENT,ALTER SEQUENCE,ASCII,ASIN,ATAN,AUDIT,AVG,CEIL,CHARTOROWID,CHR,CONCAT,CONVERT,COS,"
            "COSH,COUNT,DELETE,DROP CLUSTER,DROP DATABASE LINK,DROP FUNCTION,DROP INDEX,DROP PACKAGE,DROP PROCEDURE,"
            "DROP PROFILE,DROP ROLE,DROP ROLLBACK SEGMENT,DROP SEQUENCE,DROP SNAPSHOT,DROP SNAPSHOT LOG,DROP SYNONYM,"
            "DROP TABLE,DROP TABLESPACE,DROP TRIGGER,DROP USER,DROP VIEW,DUMP,DECODE,EXP,FLOOR,GLB,"
            "GRANT (object privileges),GRANT (system privileges and roles),GREATEST,GREATEST_LB,HEXTORAW,INITCAP,"
            "INSERT,LAST_DAY,LEAST,LEAST_UB,LENGTH,LENGTHB,MAX,MIN,MOD,MONTHS_BETWEEN,NULL,NVL,POWER,RAWTOHEX,REPLACE,"
            "REVOKE (object privileges),REVOKE (system privileges and roles),ROUND,ROWNUM,RPAD,RTRIM,SAVEPOINT,"
            "SET ROLE,SET TRANSACTION,SIGN,SIN,SINH,SOUNDEX,SQRT,STDDEV,SUBSTR,SUBSTRB,SUM,SYSDATE,TAN,TANH,UPPER,"
            "VARIANCE,VSIZE").split(QLatin1Char(','));
        QCOMPARE(names, expectedOrder);
        QCOMPARE(templates.first().description, QStringLiteral("Returns the absolute value of n."));
        QCOMPARE(templates.first().code, QStringLiteral("Abs(n)"));
        const vandrel::CodeTemplate &rownum = templates[names.indexOf("ROWNUM")];
        QCOMPARE(rownum.description, QStringLiteral("Returns a number indicating order of the fetched row."));
        QCOMPARE(rownum.code, QStringLiteral("SELECT *\n    FROM emp\n    WHERE ROWNUM < 10"));
    }

    // The typed prefix "ROWN" filters the picker down to one entry, and Enter in its filter field
    // chooses it. The code replaces the prefix, and each later line gets the caret's two-space
    // indent added, so the 4-space lines become 6.
    void templatePickedAtAnIndentedCaret()
    {
        editor()->setText("begin\n  ");
        editor()->setFocus();
        QTest::keyClick(editor(), Qt::Key_End, Qt::ControlModifier);
        type(editor(), "ROWN");
        ModalDriver picker({}, [](QDialog &d) {
            auto *list = d.findChild<QListWidget *>();
            QVERIFY(list);
            QStringList shown;
            for (int row = 0; row < list->count(); ++row)
                if (!list->item(row)->isHidden())
                    shown << list->item(row)->text();
            QCOMPARE(shown, QStringList{"ROWNUM: Returns a number indicating order of the fetched row."});
            QTest::keyClick(d.findChild<QLineEdit *>(QStringLiteral("filterEdit")), Qt::Key_Return);
        });
        QTest::keyClick(editor(), Qt::Key_J, Qt::ControlModifier);
        QCOMPARE(picker.timesShown(), 1);
        QCOMPARE(editor()->text(), QStringLiteral("begin\n  SELECT *\n      FROM emp\n      WHERE ROWNUM < 10"));
    }

    // Each text breaks one rule: an entry with a description but no code before the next blank
    // line, a name with no description, or code with no name line.
    void malformedTemplatesAreRefused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("no code") << "ABS: Returns the absolute value.\n\nACOS: x\nAcos(n)\n";
        QTest::newRow("no description") << "ABS:\nAbs(n)\n";
        QTest::newRow("no name") << "Abs(n)\n";
    }
    void malformedTemplatesAreRefused()
    {
        QFETCH(QString, text);
        QVERIFY_THROWS_EXCEPTION(vandrel::Error, query::parseCodeTemplates(text));
    }
};

// QTEST_MAIN creates the QApplication that the window and its dialogs need.
QTEST_MAIN(TestQueryEditor)
#include "test_query_editor.moc"
