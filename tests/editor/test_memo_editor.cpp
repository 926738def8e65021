/*
 * Exercises MemoEditor through its public calls and through raw Scintilla messages. The areas
 * covered are going to a line, caret signals, find, search again, replace, saving and loading
 * (encodings, line ends, file modes, backups), lexers and colours, code templates, printing, lines
 * limited at a margin, and margins. init installs a fresh RecordingMessageService for each test
 * and cleanup removes it, so "not found" messages are recorded and counted instead of shown.
 * search builds FindOptions with defaults, while selectionStart and styleAt read Scintilla's state
 * directly through SendScintilla. Each _data slot supplies the rows for the slot of the same name.
 */
#include "editor/EditorLexers.h"
#include "editor/MemoEditor.h"
#include "editor/MemoPrinter.h"

#include "core/Errors.h"
#include "widgets/Messages.h"

#include <Qsci/qscilexer.h>
#include <Qsci/qscilexersql.h>

#include <QApplication>
#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <sys/stat.h>

using vandrel::FindOptions;
using vandrel::MemoEditor;

// Registers FindOptions so it can serve as a QTest column type and be read back with QFETCH.
Q_DECLARE_METATYPE(vandrel::FindOptions)

namespace {
// By default the search ignores case, matches inside words and runs forward from the caret.
FindOptions search(const QString &text, bool caseSensitive = false, bool wholeWord = false, bool forward = true)
{
    FindOptions options;
    options.text = text;
    options.caseSensitive = caseSensitive;
    options.wholeWord = wholeWord;
    options.forward = forward;
    return options;
}

long selectionStart(const MemoEditor &editor)
{
    // Returns a Scintilla position; the test texts here are ASCII, so it equals the character
    // index.
    return editor.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART);
}

int styleAt(MemoEditor &editor, int position)
{
    // Colourising from 0 to -1 styles the whole document first, so GETSTYLEAT does not read text
    // the lexer has not styled yet.
    editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L);
    return int(editor.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(position)));
}
} // namespace

class TestMemoEditor : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // A fresh recorder for each test, so messages shown in one test are not counted in the
        // next.
        m_messages = vandrel::RecordingMessageService();
        vandrel::setMessageService(&m_messages);
    }
    void cleanup() { vandrel::setMessageService(nullptr); }

    void goToLineClampsToTheText_data()
    {
        QTest::addColumn<int>("requested");
        QTest::addColumn<int>("caretLine");
        // requested is 1-based and caretLine is 0-based: 3 goes to index 2, 0 clamps to the first
        // line, and 99 clamps to the fifth line (index 4).
        QTest::newRow("third line") << 3 << 2;
        QTest::newRow("before the first") << 0 << 0;
        QTest::newRow("past the last") << 99 << 4;
    }
    void goToLineClampsToTheText()
    {
        QFETCH(int, requested);
        QFETCH(int, caretLine);
        MemoEditor editor;
        editor.setText("one\ntwo\nthree\nfour\nfive");
        editor.goToLine(requested);
        QCOMPARE(editor.caretLine(), caretLine);
        QCOMPARE(editor.caretColumn(), 0);
    }

    void goToLineDialogOffersTheCaretLine()
    {
        MemoEditor editor;
        editor.setText("one\ntwo\nthree\nfour\nfive");
        // Line index 2 is offered in the dialog as 3.
        editor.setCursorPosition(2, 3);
        int offered = -1;
        // A zero-delay single shot runs inside the modal dialog's event loop; it reads the offered
        // value and accepts 5, which lands on line index 4.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto *spin = dialog->findChild<QSpinBox *>("lineSpin");
            QVERIFY(spin);
            offered = spin->value();
            spin->setValue(5);
            dialog->accept();
        });
        QVERIFY(editor.showGoToLineDialog());
        QCOMPARE(offered, 3);
        QCOMPARE(editor.caretLine(), 4);
    }

    void caretSignalCountsFromZero()
    {
        MemoEditor editor;
        editor.setText("one\ntwo\nthree has more");
        editor.show(); // the editor reports caret moves as it updates its display
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QSignalSpy moved(&editor, &MemoEditor::caretMoved);
        editor.setCursorPosition(2, 4);
        // The signal arrives only once the display updates, so this waits for it.
        QTRY_VERIFY(!moved.isEmpty());
        QCOMPARE(moved.last().at(0).toInt(), 2);
        QCOMPARE(moved.last().at(1).toInt(), 4);
    }

    void findFromTheCaret_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret"); // position the search starts from
        QTest::addColumn<FindOptions>("options");
        QTest::addColumn<int>("foundAt"); // -1: not found
        // Match positions in this text: "Select" at 0, "selected" at 10, "SELECT_x" at 32.
        const QString sql = "Select a, selected FROM t where SELECT_x = 1";
        // Starting at 1 skips "Select" at 0, and ignoring case finds "select" inside "selected" at
        // 10.
        QTest::newRow("ignores case") << sql << 1 << search("select") << 10;
        QTest::newRow("case sensitive") << sql << 0 << search("SELECT", true) << 32;
        // From 1, "selected" and "SELECT_x" are both parts of longer words, so a whole-word search
        // finds nothing.
        QTest::newRow("whole word skips parts") << sql << 1 << search("select", false, true) << -1;
        QTest::newRow("whole word at start") << sql << 0 << search("select", false, true) << 0;
        // From 33 the only later candidate starts at 32, before the caret, and the search does not
        // wrap around.
        QTest::newRow("starts at the caret") << sql << 33 << search("select") << -1;
        // Searching backward from 30 finds the nearest match before the caret, at 10.
        QTest::newRow("backward from the caret") << sql << 30 << search("select", false, false, false) << 10;
        // A case-sensitive "Select" passes over "selected" and lands at 0.
        QTest::newRow("backward, case sensitive") << sql << 30 << search("Select", true, false, false) << 0;
        QTest::newRow("text not there") << sql << 0 << search("missing") << -1;
    }
    void findFromTheCaret()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(FindOptions, options);
        QFETCH(int, foundAt);
        MemoEditor editor;
        editor.setText(text);
        editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, static_cast<unsigned long>(caret));
        QCOMPARE(editor.find(options), foundAt >= 0);
        if (foundAt >= 0) {
            QCOMPARE(selectionStart(editor), long(foundAt));
            QCOMPARE(editor.selectedText().toLower(), options.text.toLower());
            QVERIFY(m_messages.shown.isEmpty());
        } else {
            // A failed find shows one message naming the text and leaves the caret where it was.
            QCOMPARE(m_messages.texts(), QStringList{QString("Search string '%1' not found.").arg(options.text)});
            QCOMPARE(editor.SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS), long(caret));
        }
    }

    void searchAgainMovesOnUntilTheEnd()
    {
        MemoEditor editor;
        editor.setText("x = 1\nx = 2\ny = x");
        editor.setCursorPosition(0, 0);
        QVERIFY(editor.find(search("x")));
        QCOMPARE(editor.caretLine(), 0);
        QVERIFY(editor.searchAgain());
        QCOMPARE(editor.caretLine(), 1);
        QVERIFY(editor.searchAgain());
        QCOMPARE(editor.caretLine(), 2);
        QVERIFY(!editor.searchAgain());
        QCOMPARE(m_messages.texts().size(), 1);
        QCOMPARE(editor.selectedText(), QString("x")); // the last find stays selected
    }

    void backwardSearchAgainMovesUp()
    {
        MemoEditor editor;
        editor.setText("ab ab ab");
        // Position 8 is the end of "ab ab ab"; searching backward finds 6, 3 and 0, then fails
        // because it does not wrap.
        editor.SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 8UL);
        QVERIFY(editor.find(search("ab", false, false, false)));
        QCOMPARE(selectionStart(editor), 6L);
        QVERIFY(editor.searchAgain());
        QCOMPARE(selectionStart(editor), 3L);
        QVERIFY(editor.searchAgain());
        QCOMPARE(selectionStart(editor), 0L);
        QVERIFY(!editor.searchAgain());
    }

    void replaceNextReplacesTheFoundTextOnly()
    {
        MemoEditor editor;
        editor.setText("a b a b");
        editor.setCursorPosition(0, 0);
        // First press selects, each further press replaces and selects the next one.
        QVERIFY(editor.replaceNext(search("a"), "x"));
        // The first call only selects the match, so the text is still unchanged.
        QCOMPARE(editor.text(), QString("a b a b"));
        QVERIFY(editor.replaceNext(search("a"), "x"));
        QCOMPARE(editor.text(), QString("x b a b"));
        QVERIFY(editor.replaceNext(search("a"), "x"));
        QCOMPARE(editor.text(), QString("x b x b"));
        QVERIFY(m_messages.shown.isEmpty());
        // With no "a" left, the call returns false and shows exactly one message.
        QVERIFY(!editor.replaceNext(search("a"), "x"));
        QCOMPARE(m_messages.texts().size(), 1);
    }

    void replaceAll_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<FindOptions>("options");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("count");
        QTest::newRow("every occurrence") << "a-a-a" << search("a") << "b" << "b-b-b" << 3;
        // The inserted "aa" is not searched again, which is why the count stops at 2.
        QTest::newRow("replacement holds the text") << "a a" << search("a") << "aa" << "aa aa" << 2;
        QTest::newRow("case sensitive") << "Emp emp EMP" << search("emp", true) << "dept" << "Emp dept EMP" << 1;
        // "emps" and "emp_id" are not whole-word matches for "emp", so only the two standalone
        // words change.
        QTest::newRow("whole words") << "emp emps emp_id emp" << search("emp", false, true) << "e"
                                     << "e emps emp_id e" << 2;
        // Lines holding one, two and one x give 4 replacements across the line breaks.
        QTest::newRow("longer text across lines") << "x\nxx\nx" << search("x") << "yz" << "yz\nyzyz\nyz" << 4;
        QTest::newRow("nothing found") << "abc" << search("z") << "y" << "abc" << 0;
    }
    void replaceAll()
    {
        QFETCH(QString, text);
        QFETCH(FindOptions, options);
        QFETCH(QString, replacement);
        QFETCH(QString, expected);
        QFETCH(int, count);
        MemoEditor editor;
        editor.setText(text);
        QCOMPARE(editor.replaceAll(options, replacement), count);
        QCOMPARE(editor.text(), expected);
        // Only a run that finds nothing shows a message.
        QCOMPARE(m_messages.shown.size(), count == 0 ? 1 : 0);
        if (count > 0) {
            editor.undo(); // one step takes every replacement back
            QCOMPARE(editor.text(), text);
        }
    }

    void saveAndLoadRoundTrip()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("query.sql");
        const QString text = "select 'ä€' from dual\n\twhere 1 = 1\n";
        MemoEditor editor;
        editor.setText(text);
        QVERIFY(editor.isModified());
        editor.saveToFile(path);
        QVERIFY(!editor.isModified());
        QCOMPARE(editor.fileName(), path);

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // On disk each \n becomes \r\n and the text is written as UTF-8.
        QCOMPARE(file.readAll(), QString("select 'ä€' from dual\r\n\twhere 1 = 1\r\n").toUtf8());
        file.close();

        MemoEditor loaded;
        loaded.loadFromFile(path);
        // Loading turns \r\n back into \n, so the text equals what was saved.
        QCOMPARE(loaded.text(), text);
        // The final line end does not add an empty entry to lines().
        QCOMPARE(loaded.lines(), QStringList({"select 'ä€' from dual", "\twhere 1 = 1"}));
        QVERIFY(!loaded.isModified());
        QCOMPARE(loaded.fileName(), path);
        QVERIFY(!loaded.isUndoAvailable()); // loading is not an edit to undo
    }

    void loadsSingleByteFilesAndOldMacLineEnds()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("legacy.sql");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The byte 0xE9 on its own is not valid UTF-8; the expected line shows it read as é, and a
        // lone \r ends a line just as \r\n does.
        file.write("select 'caf\xe9'\rfrom dual\r\n");
        file.close();
        MemoEditor editor;
        editor.loadFromFile(path);
        QCOMPARE(editor.lines(), QStringList({QString::fromUtf8("select 'café'"), "from dual"}));
    }

    // A saved file has the mode any new file gets from the umask; saved over a file, that
    // file keeps its own mode (as a report printed to a file does).
    void savedFileHasTheModeOfANewFileOrItsOwn_data()
    {
        QTest::addColumn<int>("umask");
        QTest::addColumn<int>("existing"); // the mode of the file saved over; -1: none
        QTest::addColumn<int>("expected");
        // 0666 with umask 022 gives 0644, and with umask 077 it gives 0600.
        QTest::newRow("new file, umask 022") << 022 << -1 << 0644;
        QTest::newRow("new file, umask 077") << 077 << -1 << 0600;
        // A file saved over keeps its 0644 mode even under umask 077.
        QTest::newRow("over a shared file") << 077 << 0644 << 0644;
        QTest::newRow("over a private file") << 022 << 0600 << 0600;
    }
    void savedFileHasTheModeOfANewFileOrItsOwn()
    {
        QFETCH(int, umask);
        QFETCH(int, existing);
        QFETCH(int, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath("query.sql");
        if (existing >= 0) {
            QFile earlier(path);
            // Opening the file for writing creates it empty, and chmod then sets the mode the row
            // asks for.
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            QVERIFY(::chmod(QFile::encodeName(path).constData(), mode_t(existing)) == 0);
        }
        // umask returns the previous mask, and the scope guard restores it even when a QVERIFY
        // returns early.
        const mode_t previous = ::umask(mode_t(umask));
        const auto restore = qScopeGuard([previous] { ::umask(previous); });
        MemoEditor editor;
        editor.setText("select 1 from dual");
        editor.saveToFile(path);
        struct stat saved {};
        QVERIFY(::stat(QFile::encodeName(path).constData(), &saved) == 0);
        // The mask 07777 drops the file-type bits, and comparing octal strings makes a failure
        // readable.
        QCOMPARE(QString::number(saved.st_mode & 07777, 8), QString::number(expected, 8));
    }

    void fileFailuresLoseNothing()
    {
        QTemporaryDir dir;
        MemoEditor editor;
        editor.setText("keep me");
        editor.setFileName(dir.filePath("old.sql"));
        // A failed load throws vandrel::Error and leaves the text, the modified flag and the file
        // name as they were.
        QVERIFY_THROWS_EXCEPTION(vandrel::Error, editor.loadFromFile(dir.filePath("missing.sql")));
        QCOMPARE(editor.text(), QString("keep me"));
        QVERIFY(editor.isModified());
        QCOMPARE(editor.fileName(), dir.filePath("old.sql"));

        // A save into a folder that does not exist throws and keeps the modified flag and the old
        // file name.
        QVERIFY_THROWS_EXCEPTION(vandrel::Error, editor.saveToFile(dir.filePath("no/such/folder/x.sql")));
        QVERIFY(editor.isModified());
        QCOMPARE(editor.fileName(), dir.filePath("old.sql"));
    }

    void saveAsAddsTheExtensionAndKeepsBackups()
    {
        QTemporaryDir dir;
        MemoEditor editor;
        editor.setBackupOnSave(true);
        editor.setText("first");
        QString asked;
        // The chooser returns a path with no extension, and saveAs adds ".sql".
        editor.setSaveFileChooser([&](QWidget *, const QString &) { return asked = dir.filePath("report"); });
        QVERIFY(editor.saveAs());
        QCOMPARE(editor.fileName(), dir.filePath("report.sql"));
        editor.setText("second");
        // With backups on, saving over report.sql first keeps its earlier content in
        // report.sql.bak.
        editor.saveToFile(editor.fileName());
        QFile backup(dir.filePath("report.sql.bak"));
        QVERIFY(backup.open(QIODevice::ReadOnly));
        QCOMPARE(backup.readAll(), QByteArray("first"));

        // An empty path from the chooser counts as a cancel.
        editor.setSaveFileChooser([](QWidget *, const QString &) { return QString(); });
        editor.setText("third");
        QVERIFY(!editor.saveAs()); // cancelled: nothing changes
        QVERIFY(editor.isModified());
    }

    void modifiedFlagFollowsEdits()
    {
        MemoEditor editor;
        QVERIFY(!editor.isModified());
        QSignalSpy changed(&editor, &QsciScintilla::modificationChanged);
        editor.insert("x");
        QVERIFY(editor.isModified());
        editor.setModified(false);
        QVERIFY(!editor.isModified());
        // Two changes are recorded: to modified after the insert, then back to unmodified.
        QCOMPARE(changed.size(), 2);
        editor.undo(); // back beyond the save point counts as a change again
        QVERIFY(editor.isModified());
    }

    void lexersByName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("language");
        QTest::newRow("SQL") << "SQL" << "SQL";
        // The name is matched regardless of case.
        QTest::newRow("any case") << "pascal" << "Pascal";
        QTest::newRow("C++") << "C++" << "C++";
        QTest::newRow("HTML") << "HTML" << "HTML";
        QTest::newRow("JavaScript") << "JavaScript" << "JavaScript";
        QTest::newRow("Perl") << "Perl" << "Perl";
    }
    void lexersByName()
    {
        QFETCH(QString, name);
        QFETCH(QString, language);
        MemoEditor editor;
        QVERIFY(editor.setLexerByName(name));
        QVERIFY(editor.lexer());
        QCOMPARE(QString::fromLatin1(editor.lexer()->language()), language);
        QCOMPARE(editor.lexerName(), vandrel::canonicalLexerName(name));
        // The lexer's style 0 takes the editor's font family.
        QCOMPARE(editor.lexer()->font(0).family(), editor.editorFont().family());
    }

    void switchingLexers()
    {
        MemoEditor editor;
        QVERIFY(editor.setLexerByName("SQL"));
        QVERIFY(!editor.setLexerByName("COBOL")); // unknown: keeps what it has
        QCOMPARE(editor.lexerName(), QString("SQL"));
        QVERIFY(editor.setLexerByName("Pascal"));
        QCOMPARE(QString::fromLatin1(editor.lexer()->language()), QString("Pascal"));
        // An empty name removes the lexer and still counts as success.
        QVERIFY(editor.setLexerByName(QString()));
        QVERIFY(!editor.lexer());
        QVERIFY(editor.lexerName().isEmpty());

        // Extensions are matched regardless of case: .PLS gives SQL and .Html gives HTML.
        editor.chooseLexerForFile("/tmp/body.PLS");
        QCOMPARE(editor.lexerName(), QString("SQL"));
        editor.chooseLexerForFile("/tmp/package.pks"); // unknown extension keeps the colouring
        QCOMPARE(editor.lexerName(), QString("SQL"));
        editor.chooseLexerForFile("/tmp/page.Html");
        QCOMPARE(editor.lexerName(), QString("HTML"));
    }

    void sqlColours()
    {
        MemoEditor editor;
        QVERIFY(editor.setLexerByName("SQL"));
        //             0         1         2         3
        //             0123456789012345678901234567890123
        editor.setText("select 'x', 12 from dual -- note");
        // Per the ruler above: 0 is in "select", 8 is the x inside the quotes, 12 is in "12", 20
        // is in "dual" and 29 is inside the comment.
        QCOMPARE(styleAt(editor, 0), int(QsciLexerSQL::Keyword));
        QCOMPARE(styleAt(editor, 8), int(QsciLexerSQL::SingleQuotedString));
        QCOMPARE(styleAt(editor, 12), int(QsciLexerSQL::Number));
        QCOMPARE(styleAt(editor, 20), int(QsciLexerSQL::Identifier));
        QCOMPARE(styleAt(editor, 29), int(QsciLexerSQL::CommentLine));

        QsciLexer *lexer = editor.lexer();
        QCOMPARE(lexer->color(QsciLexerSQL::Keyword), QColor(0, 0, 255));
        QCOMPARE(lexer->color(QsciLexerSQL::SingleQuotedString), QColor(0x80, 0, 0));
        QCOMPARE(lexer->color(QsciLexerSQL::Number), QColor(0, 0x80, 0));
        QCOMPARE(lexer->color(QsciLexerSQL::CommentLine), QColor(0x80, 0x80, 0x80));
        QCOMPARE(lexer->color(QsciLexerSQL::Identifier), QColor(0, 0, 0));
        QCOMPARE(lexer->paper(QsciLexerSQL::Keyword), QColor(Qt::white));

        // Changing the editor's background also changes the lexer's paper colour.
        editor.setBackgroundColor(QColor(255, 255, 192));
        QCOMPARE(lexer->paper(QsciLexerSQL::Keyword), QColor(255, 255, 192));
    }

    void codeTemplatesInsertAtTheCaret()
    {
        MemoEditor editor;
        editor.setCodeTemplates({{"ABS", "Returns the absolute value of n.", "Abs(n)"},
                                 {"ROWNUM", "Returns a number indicating order of the fetched row.",
                                  "SELECT *\n    FROM emp\n    WHERE ROWNUM < 10"}});
        editor.setText("  x := ");
        editor.setCursorPosition(0, 7);
        // Template names match regardless of case; the code goes in at the caret, and the caret
        // ends after it at column 13.
        QVERIFY(editor.insertCodeTemplate("abs"));
        QCOMPARE(editor.text(), QString("  x := Abs(n)"));
        QCOMPARE(editor.caretColumn(), 13);

        editor.setText("  ");
        editor.setCursorPosition(0, 2);
        // The template's later lines get the caret line's two-space indentation added, so 4 spaces
        // become 6.
        QVERIFY(editor.insertCodeTemplate("ROWNUM"));
        QCOMPARE(editor.text(), QString("  SELECT *\n      FROM emp\n      WHERE ROWNUM < 10"));
        // An unknown template name inserts nothing and returns false.
        QVERIFY(!editor.insertCodeTemplate("NOPE"));
    }

    void printsWithHeaderAndSelection()
    {
        QTemporaryDir dir;
        MemoEditor editor;
        QStringList lines;
        for (int i = 1; i <= 300; ++i)
            lines << QString("select %1 from dual;").arg(i);
        editor.setLines(lines);
        editor.setDocumentName("View: MY_VIEW");

        vandrel::MemoPrinter all;
        all.setOutputFormat(QPrinter::PdfFormat);
        all.setOutputFileName(dir.filePath("all.pdf"));
        QVERIFY(editor.print(all));
        // Three hundred lines do not fit on one page.
        QVERIFY(all.pagesPrinted() > 1);
        QCOMPARE(all.title(), QString("View: MY_VIEW"));
        QVERIFY(QFileInfo(dir.filePath("all.pdf")).size() > 0);

        editor.setSelection(10, 0, 12, 0); // two lines
        vandrel::MemoPrinter selection;
        selection.setOutputFormat(QPrinter::PdfFormat);
        selection.setOutputFileName(dir.filePath("selection.pdf"));
        QVERIFY(editor.print(selection));
        QCOMPARE(selection.pagesPrinted(), 1);
    }

    // Typing with lines limited at a margin of 20 columns: the text before the typed
    // keys, the keys, and the lines that result.
    void linesLimitedAtMargin_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("up to the margin stays one line") << QString() << QString(20, u'a') << QStringList{QString(20, u'a')};
        // The 23 characters pass column 20, so the line breaks at the last blank before the margin
        // and that blank is dropped.
        QTest::newRow("a word past the margin moves down")
            << QString() << QStringLiteral("select col1, column_two") << QStringList{"select col1,", "column_two"};
        // With no blank to break at, the break falls exactly at column 20.
        QTest::newRow("no blank: the break is at the margin")
            << QString() << QString(23, u'b') << QStringList{QString(20, u'b'), QString(3, u'b')};
        // "where a = 1 and" ends at column 19, so "bb" moves down, and the new line repeats the
        // four spaces.
        QTest::newRow("the new line keeps the indentation")
            << QStringLiteral("    ") << QStringLiteral("where a = 1 and bb = 2") << QStringList{"    where a = 1 and", "    bb = 2"};
        // With a tab width of 8, "\tabc def ghi" ends at column 19, and " jk" would pass 20.
        QTest::newRow("a tab counts to its stop")
            << QStringLiteral("\t") << QStringLiteral("abc def ghi jk") << QStringList{"\tabc def ghi", "\tjk"};
        // Seventeen a's and three blanks fill 20 columns; the blanks at the break are dropped
        // instead of ending the first line.
        QTest::newRow("blanks at the break go") << QString() << QStringLiteral("aaaaaaaaaaaaaaaaa   bbb")
                                                << QStringList{"aaaaaaaaaaaaaaaaa", "bbb"};
    }
    void linesLimitedAtMargin()
    {
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QStringList, lines);
        MemoEditor editor;
        QVERIFY(!editor.linesLimitedAtMargin());
        editor.setEdgeColumn(20);
        editor.setLinesLimitedAtMargin(true);
        editor.setText(before);
        editor.setCursorPosition(0, int(before.size()));
        QTest::keyClicks(&editor, typed);
        QCOMPARE(editor.lines(), lines);
        // The caret ends after the last typed key, at the end of the last line.
        QCOMPARE(editor.caretLine(), int(lines.size()) - 1);
        QCOMPARE(editor.caretColumn(), int(lines.last().size()));
    }

    // Only typed keys are broken at the margin: typing without the limit, inserting text with the
    // limit on, and typing after the limit is turned off all keep the 25-character line.
    void pastedTextAndAnUnlimitedEditorKeepLongLines()
    {
        MemoEditor editor;
        editor.setEdgeColumn(20);
        QTest::keyClicks(&editor, QString(25, u'c'));
        QCOMPARE(editor.lines(), QStringList{QString(25, u'c')});
        editor.setLinesLimitedAtMargin(true);
        editor.clear();
        editor.insert(QString(25, u'd'));
        QCOMPARE(editor.lines(), QStringList{QString(25, u'd')});
        editor.setLinesLimitedAtMargin(false);
        editor.setCursorPosition(0, 25);
        QTest::keyClicks(&editor, QStringLiteral("e"));
        QCOMPARE(editor.lines(), QStringList{QString(25, u'd') + u'e'});
    }

    void marginsToggle()
    {
        MemoEditor editor;
        // Margin 0 holds line numbers and starts hidden; margin 1 is the gutter, which starts at
        // GutterWidth.
        QCOMPARE(editor.marginWidth(0), 0); // line numbers off at start
        QCOMPARE(editor.marginWidth(1), MemoEditor::GutterWidth);
        QVERIFY(editor.rightMarginVisible());
        editor.setLineNumbersVisible(true);
        QVERIFY(editor.marginWidth(0) > 0);
        editor.setLineNumbersVisible(false);
        QCOMPARE(editor.marginWidth(0), 0);
        editor.setRightMarginVisible(false);
        // Hiding the right margin turns Scintilla's edge marker off.
        QCOMPARE(editor.edgeMode(), QsciScintilla::EdgeNone);
        editor.setGutterVisible(false);
        QCOMPARE(editor.marginWidth(1), 0);
        // The default tab width is 8 and auto-indent is on.
        QCOMPARE(editor.tabWidth(), 8);
        QVERIFY(editor.autoIndent());
    }

private:
    // Recorder for the messages of the current test; init replaces it before each test.
    vandrel::RecordingMessageService m_messages;
};

QTEST_MAIN(TestMemoEditor)
#include "test_memo_editor.moc"
