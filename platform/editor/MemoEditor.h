#pragma once
#include "editor/EditorTypes.h"
#include "editor/MemoPrinter.h"

#include <Qsci/qsciscintilla.h>

#include <QColor>
#include <QFont>
#include <functional>

namespace vandrel {

// The memo editor of the programs, over QScintilla: editing commands, go to line, find,
// search again and replace with their dialogs, printing with a page header, files in and
// out (lines end in CR LF on disk), line numbers, gutter and right margin, syntax
// colourings chosen by name at run time, and code templates.
//
// Positions: the caret's line and column are counted from 0, as the editor keeps them;
// the go-to-line dialog talks to the user in lines counted from 1.
// Messages ("not found") go through vandrel::messages().
class MemoEditor : public QsciScintilla {
    Q_OBJECT
public:
    static constexpr int GutterWidth = 16;
    static constexpr int DefaultMarginColumn = 80;
    static constexpr int TabWidth = 8;

    explicit MemoEditor(QWidget *parent = nullptr);
    ~MemoEditor() override;

    // The default font: Courier New at 8 points, or the system's fixed-pitch font at that
    // size where Courier New is missing; named by the family that draws it.
    static QFont defaultEditorFont();

    // Text as lines (a final line break ends the last line, it adds no empty line).
    QStringList lines() const;
    void setLines(const QStringList &lines);

    // Caret, counted from 0.
    int caretLine() const;
    int caretColumn() const;
    void setCaretPosition(int line, int column);

    // Editing.
    void deleteSelection();
    // The window's commands that act on this editor (its Edit and Search menus): their
    // keys work while this editor has the focus and nowhere else, so a key pressed in
    // another editor of the window (a read-only plan) stays there and never edits this
    // one behind the user's back. The menus still run them on this editor.
    void bindCommands(const QList<QAction *> &commands);

    // A long text (an export's script: lines each ended by a line feed) appended on lines
    // of its own after the text. The editor keeps its text in one block of memory, and
    // making room for tens of megabytes at once held the window for as long as the system
    // took to hand that memory over; so the text and the lines are put together in a new
    // document on a worker thread (Scintilla's loader), which then takes the shown one's
    // place with its colouring, settings, caret and scroll position. `answer` is called
    // while the editor waits for the worker, so the window answers; when it returns false
    // the append stops and the editor is left as it was (false is returned). The editor's
    // listeners are told once that its text and line count changed. One Undo takes the
    // lines back whole: the document from before comes back with its own undo history.
    // A document the system has no memory for raises vandrel::Error, the text as it was.
    // While the window answers, replacing the text (a file opened, setText, clear, an
    // earlier append undone) stops the append, which returns false and leaves the new text.
    // Only the document from before the last append is kept for its Undo.
    bool appendLinesAside(const QStringList &pieces, const std::function<bool()> &answer);
    // Whether appendLinesAside may use Scintilla's loader: the first editor made checks it
    // (a few bytes loaded and read back); where it fails, the lines go into the shown
    // document on the window's thread. useDocumentLoader sets the choice (tests).
    static void checkDocumentLoader();
    static bool usesDocumentLoader();
    static void useDocumentLoader(bool on);

    // Go to a line counted from 1 (clamped to the text); the dialog offers the caret's line.
    void goToLine(int line);
    bool showGoToLineDialog();

    // Searching from the caret. A miss shows a "not found" message and leaves the caret.
    bool find(const FindOptions &options);
    bool searchAgain(); // repeats the last search; without one, shows the find dialog
    // Replaces the selection when it is the text searched for, then selects the next one.
    bool replaceNext(const FindOptions &options, const QString &replacement);
    // Replaces every occurrence in the whole text as one undo step; returns how many.
    int replaceAll(const FindOptions &options, const QString &replacement);
    FindOptions lastSearch() const;
    QString lastReplacement() const;
    void showFindDialog();
    void showReplaceDialog();

    // Files. Loading decodes UTF-8, UTF-16 with its byte-order mark, and any other file as
    // Windows-1252, and replaces the text only when the file could be read; a file with a
    // NUL byte and no UTF-16 mark is refused (the editor's text would end there). A save
    // writes the encoding the text was read in (a UTF-8 mark kept), UTF-8 for a text of
    // no file. When that encoding cannot hold a character of the text, the user is asked
    // whether to save in UTF-8 instead (which the text keeps from then on); saveToFile
    // returns false, nothing written, when the user says no. Failures raise
    // vandrel::Error naming the file.
    void loadFromFile(const QString &path);
    bool saveToFile(const QString &path);
    // Writes the text to the file in UTF-8 without a byte-order mark, as programs that
    // take a script file read it (SQL*Plus), leaving the file name and the modified mark
    // as they are; when it is the text's own file, the text is kept as UTF-8 from then on.
    void writeAsUtf8(const QString &path);
    // The encoding a save writes; an empty file name (a new text) sets UTF-8 again.
    TextEncoding fileEncoding() const { return m_encoding; }
    // Asks for a file (adding ".sql" when no extension is typed) and saves to it; false
    // when the user cancels (the file dialog, or the offer of UTF-8).
    bool saveAs(QWidget *parent = nullptr);
    using FileChooser = std::function<QString(QWidget *parent, const QString &suggested)>;
    void setSaveFileChooser(FileChooser chooser);
    QString fileName() const;
    void setFileName(const QString &path);
    // When on, saving over a file keeps the previous version as "<file>.bak".
    void setBackupOnSave(bool on);
    // The name shown in the print header (the file name when empty).
    void setDocumentName(const QString &name);
    QString documentName() const;

    // Replaces the text (a file, a saved query, a plan): the view starts at the text's
    // first line and column, however far a long line had scrolled it sideways.
    void setText(const QString &text) override;
    // Empty the text, or add to it, as QScintilla does; like setText, they let go of the
    // document an append's Undo would bring back (their undo history starts afresh).
    void clear() override;
    void append(const QString &text) override;
    // Undo; an append's undo brings back the document from before it (see appendLinesAside).
    void undo() override;

    // Printing: wrapped lines, colours on white, only the selected lines when there is
    // a selection, a page header. Returns false when the printer failed.
    bool print(MemoPrinter &printer);
    // Prints as print() does while a progress window (PrintProgressWindow, over parent or
    // the editor's window) shows the page printing; its Cancel stops after that page.
    // The window closes when the print ends. The text is left as it is.
    PrintOutcome printWithProgress(MemoPrinter &printer, QWidget *parent = nullptr);
    // The printer dialog, then printWithProgress; a failure shows an error message, a
    // cancel (of either window) none.
    PrintOutcome showPrintDialog(QWidget *parent = nullptr);

    // Appearance.
    void setLineNumbersVisible(bool on);
    bool lineNumbersVisible() const;
    void setRightMarginVisible(bool on);
    bool rightMarginVisible() const;
    // Lines limited at the right margin (off at first): a typed character that makes its
    // line run past the margin column breaks the line at the last blank before the
    // margin (at the margin when the line has none there); the new line keeps the
    // broken line's indentation. Pasted and loaded text is left as it is.
    void setLinesLimitedAtMargin(bool on);
    bool linesLimitedAtMargin() const { return m_limitLines; }
    void setGutterVisible(bool on);
    bool gutterVisible() const;
    void setEditorFont(const QFont &font);
    QFont editorFont() const;
    void setTextColor(const QColor &color);
    void setBackgroundColor(const QColor &color);
    QColor backgroundColor() const;
    void setDoubleClickSelectsLine(bool on);

    // Syntax colouring by name ("SQL", "Pascal", "C++", "HTML", "JavaScript", "Perl", any
    // letter case); an empty name switches colouring off. Unknown names change nothing
    // and return false.
    bool setLexerByName(const QString &name);
    QString lexerName() const;
    // Chooses the colouring by a file's extension; other extensions keep the current one.
    void chooseLexerForFile(const QString &path);

    // Code templates.
    void setCodeTemplates(const QList<CodeTemplate> &templates);
    QList<CodeTemplate> codeTemplates() const;
    // Inserts the template's code at the caret (later lines get the current line's
    // indentation); false when no template has that name.
    bool insertCodeTemplate(const QString &name);
    // Shows the template list narrowed to the word before the caret; the picked code
    // replaces that word.
    void showCodeTemplates();

signals:
    // The caret moved; line and column counted from 0.
    void caretMoved(int line, int column);

protected:
    // A key the host window's commands are bound to (Ctrl+D "Save To Database...", say)
    // reaches the command, not the editor's own binding of it (duplicating the line).
    // The editing keys (cut, copy, paste, undo, redo, select all) stay with the editor.
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    bool searchRange(const FindOptions &options, long from, long to, long *start, long *end) const;
    bool selectionMatches(const FindOptions &options) const;
    bool findFromCaret(const FindOptions &options, bool tellWhenMissing);
    void replaceTarget(long start, long end, const QString &replacement);
    void reportNotFound(const QString &text);
    void releaseKey(QKeyCombination combination);
    bool windowCommandTakes(const QKeyEvent &key) const;
    void updateLineNumberWidth();
    void applyColours();
    QString wordBeforeCaret() const;
    PrintOutcome printPages(MemoPrinter &printer, const MemoPrinter::PageListener &beforePage);
    QString printTitle() const;
    void limitLineAtMargin();
    // The documents appended lines replaced, by the token of the undo step that brings each
    // back (see appendLinesAside).
    struct DocumentBefore {
        long token = 0;
        void *document = nullptr;
        long caret = 0;
        long anchor = 0;
        long firstLine = 0;
    };
    void showDocument(void *document);
    void appendInPlace(bool ownLine, const QStringList &pieces);
    void writeFile(const QString &path, const QByteArray &bytes) const;
    void restoreDocumentBefore();
    void releaseDocumentsBefore();

    QList<DocumentBefore> m_documentsBefore;
    long m_nextAppendToken = 1;
    long m_undoneAppend = 0; // the token of an append whose undo was just performed
    QString m_fileName;
    TextEncoding m_encoding;
    QString m_documentName;
    QString m_lexerName;
    QFont m_font;
    QColor m_textColor;
    QColor m_paper;
    bool m_lineNumbers = false;
    bool m_gutter = true;
    bool m_backupOnSave = false;
    bool m_doubleClickSelectsLine = true;
    bool m_hasSearched = false;
    bool m_limitLines = false;
    FindOptions m_lastSearch;
    QString m_lastReplacement;
    QList<CodeTemplate> m_templates;
    FileChooser m_chooser;
};

} // namespace vandrel
