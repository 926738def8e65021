/*
 * Wires the SQL editor's menu items, tool buttons, pop-up menu and its file, font and colour
 * dialogs to commands on the editor widget. It also keeps the window caption and the caret panel
 * in step with the text. The constructor builds the dialogs and the pop-up, then connects the
 * commands, then installs the event filter on the editor and its viewport. New and Open ask to
 * save a modified text before replacing it, and they emit savedQueryCleared once the text no
 * longer comes from a saved query. File and sound work runs inside handled, so failures reach the
 * window's error handler instead of leaving a slot.
 */
#include "SqlEditorCommands.h"

#include "QuerySounds.h"
#include "ReportedFailure.h"
#include "SQLFormUi.h"
#include "editor/MemoEditor.h"
#include "options/OptionsRec.h"
#include "shell/StatusClock.h"
#include "widgets/Messages.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>

namespace query {

namespace {

// Marker ids in the editor's margin. The constructor defines their shapes and gives the breakpoint
// its colours.
constexpr int BookMarkMarker = 1;
constexpr int BreakPointMarker = 2;
// Every caption built below starts with this prefix, and clearedCaption is the prefix alone.
const QString CaptionPrefix = QStringLiteral("Query Vandrel: ");
const QString ClearQuestion = QStringLiteral("SQL File was Modified, Save File Before Clearing Editor?");

// The file dialogs' filters as the window gives them: pairs of a name and a pattern.
const QString OpenFilter = QStringLiteral("SQL Files|*.sql|Text Files|*.txt|PLSQL Files|*.pls|Delphi/Pascal Files|*.pas|"
                                          "Pro*C Files|*.pc|C Files|*.c|C++ Files|*.cpp|Perl Files|*.pl|"
                                          "Javascript Files|*.js|HTML Files|*.htm*");
const QString SaveFilter = QStringLiteral("SqlFiles|*.sql|All Files|*.*|Text Files|*.txt|PLSQL Files|*.pls|"
                                          "HTML Files|*.htm*|C Files|*.c|PRO*C Files|*.pc|Perl Files|*.pl");

// "Name|pattern|Name|pattern" as Qt writes it: "Name (pattern);;Name (pattern)". "*.*"
// stands for every file, also those without an extension.
QStringList qtNameFilters(const QString &pairs)
{
    // For example, "SqlFiles|*.sql|All Files|*.*" splits into four parts and gives "SqlFiles
    // (*.sql)" and "All Files (*)".
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList filters;
    // A trailing name with no pattern after it is dropped, because i + 1 must stay in range.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString pattern = parts[i + 1] == QLatin1String("*.*") ? QStringLiteral("*") : parts[i + 1];
        filters << parts[i] + QStringLiteral(" (") + pattern + QLatin1Char(')');
    }
    return filters;
}

QFileDialog *makeFileDialog(QWidget *window, const char *name, const QString &title, const QString &filter,
                            QFileDialog::AcceptMode mode)
{
    // Each dialog is a child of the window and is reused for every open or save, so its folder and
    // chosen filter carry over between uses.
    auto *dialog = new QFileDialog(window, title);
    dialog->setObjectName(QString::fromLatin1(name));
    // The dialogs are the program's own widgets, so the same window shows on every desktop.
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setAcceptMode(mode);
    // Open accepts only an existing file, while save also accepts a new name.
    dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog->setNameFilters(qtNameFilters(filter));
    // A name typed without an extension is given .sql.
    dialog->setDefaultSuffix(QStringLiteral("sql"));
    dialog->setSizeGripEnabled(true);
    return dialog;
}

QString chosenFile(QFileDialog *dialog)
{
    // An empty string means the dialog was cancelled or nothing was chosen, and callers test for
    // it with isEmpty.
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return {};
    return dialog->selectedFiles().first();
}

// Shows the path with the platform's own separators, so C:/q/a.sql is shown as C:\q\a.sql on
// Windows.
QString shownName(const QString &fileName) { return QDir::toNativeSeparators(fileName); }

} // namespace

SqlEditorCommands::SqlEditorCommands(Ui::SQLForm &form, QWidget *window, ErrorHandler handleError)
    : QObject(window), m_form(form), m_memo(form.rtfSQL), m_memoViewport(form.rtfSQL->viewport()), m_window(window),
      m_handleError(std::move(handleError))
{
    setUpDialogs(window);
    setUpPopupMenu(window);
    connectCommands();
    // Key events arrive at the editor, but mouse clicks arrive at its viewport, so both need the
    // filter.
    m_memo->installEventFilter(this);
    m_memoViewport->installEventFilter(this);
    // Only a vertical scroll bar: long lines run on to the right.
    m_memo->SendScintilla(QsciScintillaBase::SCI_SETHSCROLLBAR, 0L);
    m_memo->setDoubleClickSelectsLine(true);
    // The gutter's marks: a bookmark, and a breakpoint in white on red.
    m_memo->markerDefine(QsciScintilla::Bookmark, BookMarkMarker);
    m_memo->markerDefine(QsciScintilla::Circle, BreakPointMarker);
    m_memo->setMarkerForegroundColor(Qt::white, BreakPointMarker);
    m_memo->setMarkerBackgroundColor(Qt::red, BreakPointMarker);
}

QString SqlEditorCommands::openedCaption(const QString &fileName) { return CaptionPrefix + shownName(fileName); }

QString SqlEditorCommands::savedCaption(const QString &fileName)
{
    // For /tmp/a.sql this gives "Query Vandrel: /tmp/a.sql (Saved).".
    return CaptionPrefix + shownName(fileName) + QStringLiteral(" (Saved).");
}

QString SqlEditorCommands::notSavedCaption(const QString &fileName)
{
    return CaptionPrefix + shownName(fileName) + QStringLiteral(" (Not Saved).");
}

QString SqlEditorCommands::clearedCaption() { return CaptionPrefix; }

void SqlEditorCommands::setUpDialogs(QWidget *window)
{
    OpenDialog1 = makeFileDialog(window, "OpenDialog1", QStringLiteral("Open SQL Statement"), OpenFilter,
                                 QFileDialog::AcceptOpen);
    SaveDialog1 = makeFileDialog(window, "SaveDialog1", QStringLiteral("Save SQL Statement"), SaveFilter,
                                 QFileDialog::AcceptSave);
    // The editor asks this chooser for a file name. A suggested name is preselected, and an empty
    // result means the save was cancelled.
    m_memo->setSaveFileChooser([this](QWidget *, const QString &suggested) {
        if (!suggested.isEmpty())
            SaveDialog1->selectFile(suggested);
        return chosenFile(SaveDialog1);
    });

    // Both dialogs are kept and reused, and each opening starts from the editor's current font or
    // colour.
    FontDialog1 = new QFontDialog(window);
    FontDialog1->setObjectName(QStringLiteral("FontDialog1"));
    FontDialog1->setOption(QFontDialog::DontUseNativeDialog, true);
    ColorDialog1 = new QColorDialog(window);
    ColorDialog1->setObjectName(QStringLiteral("ColorDialog1"));
    // Fully expanded, any colour: the widget dialog shows the custom colour part always.
    ColorDialog1->setOption(QColorDialog::DontUseNativeDialog, true);
}

void SqlEditorCommands::setUpPopupMenu(QWidget *window)
{
    MemoPopupMenu = new QMenu(window);
    MemoPopupMenu->setObjectName(QStringLiteral("MemoPopupMenu"));
    // A null caption marks a separator, so the table's order is the menu's order.
    const struct {
        const char *caption;
        QKeySequence keys;
        void (SqlEditorCommands::*handler)();
    } items[] = {
        {"Undo", QKeySequence(Qt::CTRL | Qt::Key_Z), &SqlEditorCommands::Undo1Click},
        {"Redo", QKeySequence(), &SqlEditorCommands::Redo1Click},
        {nullptr, {}, nullptr},
        {"&Find", QKeySequence(Qt::CTRL | Qt::Key_F), &SqlEditorCommands::Find1Click},
        {"&Replace", QKeySequence(Qt::CTRL | Qt::Key_R), &SqlEditorCommands::Replace1Click},
        {"Search Again", QKeySequence(Qt::Key_F3), &SqlEditorCommands::SearchAgain1Click},
        {"Go To &Line Number", QKeySequence(Qt::CTRL | Qt::Key_L), &SqlEditorCommands::Gotolinenumber1Click},
        {nullptr, {}, nullptr},
        {"Cut", QKeySequence(Qt::CTRL | Qt::Key_X), &SqlEditorCommands::Cut1Click},
        {"&Copy", QKeySequence(Qt::CTRL | Qt::Key_C), &SqlEditorCommands::Copy1Click},
        {"Paste", QKeySequence(Qt::CTRL | Qt::Key_V), &SqlEditorCommands::Paste1Click},
        {"&Delete", QKeySequence(Qt::CTRL | Qt::Key_Delete), &SqlEditorCommands::Delete1Click},
        {"Select &All", QKeySequence(Qt::CTRL | Qt::Key_A), &SqlEditorCommands::SelectAll1Click},
        {nullptr, {}, nullptr},
    };
    for (const auto &item : items) {
        if (!item.caption) {
            MemoPopupMenu->addSeparator();
            continue;
        }
        // An & in a caption marks the mnemonic letter.
        QAction *action = MemoPopupMenu->addAction(QString::fromLatin1(item.caption));
        action->setShortcut(item.keys);
        connect(action, &QAction::triggered, this, item.handler);
        // The main menu's items hold these keys, except Ctrl+L, which only the pop-up
        // offers: it works while the editor has the focus.
        if (item.keys == QKeySequence(Qt::CTRL | Qt::Key_L)) {
            action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            m_memo->addAction(action);
        }
    }
    // The lambda calls SaveAs1Click with no arguments and drops its bool result.
    QAction *saveAs = MemoPopupMenu->addAction(QStringLiteral("Save As..."));
    connect(saveAs, &QAction::triggered, this, [this] { SaveAs1Click(); });

    m_memo->setContextMenuPolicy(Qt::CustomContextMenu);
    // The request gives a position in the editor's own coordinates, so it is mapped to the screen
    // before the menu pops up there.
    connect(m_memo, &QWidget::customContextMenuRequested, MemoPopupMenu,
            [this](const QPoint &position) { MemoPopupMenu->popup(m_memo->mapToGlobal(position)); });
}

void SqlEditorCommands::connectCommands()
{
    // A menu item and its tool button are bound to the same handler, so both always run the same
    // command.
    const auto bind = [this](QAction *action, auto handler) { connect(action, &QAction::triggered, this, handler); };
    const auto bindButton = [this](QToolButton *button, auto handler) {
        connect(button, &QToolButton::clicked, this, handler);
    };
    bind(m_form.New1, &SqlEditorCommands::New1Click);
    bindButton(m_form.NewBtn, &SqlEditorCommands::New1Click);
    bind(m_form.Open1, &SqlEditorCommands::Open1Click);
    bindButton(m_form.OpenBtn, &SqlEditorCommands::Open1Click);
    bind(m_form.Save1, &SqlEditorCommands::Save1Click);
    bindButton(m_form.SaveBtn, &SqlEditorCommands::Save1Click);
    connect(m_form.SaveAs1, &QAction::triggered, this, [this] { SaveAs1Click(); });
    bind(m_form.Print1, &SqlEditorCommands::Print1Click);
    bindButton(m_form.PrintBtn, &SqlEditorCommands::Print1Click);

    bind(m_form.Undo1, &SqlEditorCommands::Undo1Click);
    bind(m_form.Redo1, &SqlEditorCommands::Redo1Click);
    bind(m_form.Cut1, &SqlEditorCommands::Cut1Click);
    bindButton(m_form.CutBtn, &SqlEditorCommands::Cut1Click);
    bind(m_form.Copy1, &SqlEditorCommands::Copy1Click);
    bindButton(m_form.CopyBtn, &SqlEditorCommands::Copy1Click);
    bind(m_form.Paste1, &SqlEditorCommands::Paste1Click);
    bindButton(m_form.PasteBtn, &SqlEditorCommands::Paste1Click);
    bind(m_form.Delete1, &SqlEditorCommands::Delete1Click);
    bind(m_form.SelectAll1, &SqlEditorCommands::SelectAll1Click);
    bind(m_form.Find1, &SqlEditorCommands::Find1Click);
    bindButton(m_form.FindBtn, &SqlEditorCommands::Find1Click);
    bind(m_form.Replace1, &SqlEditorCommands::Replace1Click);
    bindButton(m_form.ReplaceBtn, &SqlEditorCommands::Replace1Click);
    bind(m_form.SearchAgain1, &SqlEditorCommands::SearchAgain1Click);
    bind(m_form.Gotolinenumber1, &SqlEditorCommands::Gotolinenumber1Click);
    // The Edit and Search menus act on the SQL editor: their keys work there only (in the
    // plan or the TkProf memos Ctrl+Del would delete the hidden SQL editor's selection).
    m_memo->bindCommands({m_form.Undo1, m_form.Redo1, m_form.Cut1, m_form.Copy1, m_form.Paste1, m_form.Delete1,
                          m_form.SelectAll1, m_form.Find1, m_form.Replace1, m_form.SearchAgain1,
                          m_form.Gotolinenumber1});

    bindButton(m_form.FontBtn, &SqlEditorCommands::Font1Click);
    bind(m_form.ChangeFont1, &SqlEditorCommands::ChangeFont1Click);
    bindButton(m_form.ColorBtn, &SqlEditorCommands::ChangeColor1Click);
    bind(m_form.ChangeColor1, &SqlEditorCommands::ChangeColor1Click);
    bindButton(m_form.ToolButton3, &SqlEditorCommands::ToolButton3Click);
}

template <typename F>
bool SqlEditorCommands::handled(F &&body)
{
    // A failure inside body goes to m_handleError instead of leaving the slot. Callers that need
    // to know whether work succeeded also keep their own flag.
    return runReported(m_handleError, std::forward<F>(body));
}

void SqlEditorCommands::setCaption(const QString &caption)
{
    // When there is no window, the caption is skipped.
    if (m_window)
        m_window->setWindowTitle(caption);
}

void SqlEditorCommands::clearEditorText(bool clearSavedQuery)
{
    m_memo->clear();
    // Clearing the file name makes the next Save go through Save As to ask for a name.
    m_memo->setFileName(QString());
    m_memo->setModified(false);
    // Listeners are told only when the caller asks, so a text saved under its file name keeps its
    // saved-query link.
    if (clearSavedQuery)
        emit savedQueryCleared();
}

bool SqlEditorCommands::saveNamed()
{
    return m_memo->saveToFile(m_memo->fileName());
}

// Returns true when the caller may replace the text: it was unmodified, the answer was No, or it
// was saved. On an unnamed text, Yes goes through Save As and returns that result.
bool SqlEditorCommands::askToSaveBeforeReplacing()
{
    if (!m_memo->isModified())
        return true;
    const auto answer = vandrel::askQuestion(m_window, ClearQuestion,
                                             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::No)
        return true;
    // Any answer other than Yes or No, such as Cancel or closing the box, stops the caller.
    if (answer != QMessageBox::Yes)
        return false;
    if (m_memo->fileName().isEmpty())
        return SaveAs1Click();
    bool saved = false;
    // saved stays false when saveNamed throws, so a failed save never lets the text be replaced.
    return handled([this, &saved] { saved = saveNamed(); }) && saved;
}

void SqlEditorCommands::New1Click()
{
    handled([this] {
        // An unmodified text is cleared without a question, and the caption is left as it is.
        if (!m_memo->isModified()) {
            clearEditorText(true);
            return;
        }
        const auto answer = vandrel::askQuestion(m_window, ClearQuestion,
                                                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer == QMessageBox::Yes) {
            if (m_memo->fileName().isEmpty()) {
                // The text stays in the editor, saved or not.
                SaveAs1Click();
                return;
            }
            if (!saveNamed()) // a failed or declined save keeps the text
                return;
            // After a save the saved-query link is kept, while No below clears it too. Both reset
            // the caption to the bare prefix.
            clearEditorText(false);
            setCaption(clearedCaption());
        } else if (answer == QMessageBox::No) {
            clearEditorText(true);
            setCaption(clearedCaption());
        }
    });
}

void SqlEditorCommands::Open1Click()
{
    // A modified text is not thrown away unasked: New's question comes first.
    if (!askToSaveBeforeReplacing())
        return;
    // An empty path means the open was cancelled. The text then stays, even if it was just saved
    // in answer to the question.
    const QString path = chosenFile(OpenDialog1);
    if (path.isEmpty())
        return;
    handled([this, &path] {
        // The text is replaced only when the file could be read; a failure keeps the
        // text, its name, the caption and the colouring.
        m_memo->loadFromFile(path);
        // The colouring follows the opened file's name.
        m_memo->chooseLexerForFile(path);
        m_memo->setFileName(path);
        setCaption(openedCaption(path));
        // The flag is reset after the load so that the loaded text starts as unmodified.
        m_memo->setModified(false);
        // The text now comes from a file, not from a saved query.
        emit savedQueryCleared();
    });
}

void SqlEditorCommands::Save1Click()
{
    // An unnamed text goes through Save As, which asks for a name.
    if (m_memo->fileName().isEmpty()) {
        SaveAs1Click();
        return;
    }
    handled([this] {
        // When the save fails, the caption and the modified flag stay as they are, so the text
        // still shows as changed.
        if (!saveNamed())
            return;
        setCaption(savedCaption(m_memo->fileName()));
        m_memo->setModified(false);
    });
}

bool SqlEditorCommands::SaveAs1Click()
{
    // Returns what saveAs reported. It stays false when saveAs threw, and the caption changes only
    // on success.
    bool saved = false;
    handled([this, &saved] {
        saved = m_memo->saveAs(m_window);
        if (!saved)
            return;
        setCaption(savedCaption(m_memo->fileName()));
        m_memo->setModified(false);
    });
    return saved;
}

void SqlEditorCommands::Print1Click()
{
    handled([this] { m_memo->showPrintDialog(m_window); });
}

// The Edit and Search commands pass straight to the editor, and bindCommands limits their keys to
// it.
void SqlEditorCommands::Undo1Click() { m_memo->undo(); }
void SqlEditorCommands::Redo1Click() { m_memo->redo(); }
void SqlEditorCommands::Cut1Click() { m_memo->cut(); }
void SqlEditorCommands::Copy1Click() { m_memo->copy(); }
void SqlEditorCommands::Paste1Click() { m_memo->paste(); }
void SqlEditorCommands::Delete1Click() { m_memo->deleteSelection(); }
void SqlEditorCommands::SelectAll1Click() { m_memo->selectAll(true); }
void SqlEditorCommands::Find1Click() { m_memo->showFindDialog(); }
void SqlEditorCommands::Replace1Click() { m_memo->showReplaceDialog(); }
void SqlEditorCommands::SearchAgain1Click() { m_memo->searchAgain(); }
void SqlEditorCommands::Gotolinenumber1Click() { m_memo->showGoToLineDialog(); }

void SqlEditorCommands::Font1Click()
{
    // The font lasts for this run; it is not kept in the settings.
    FontDialog1->setCurrentFont(m_memo->editorFont());
    // Cancel leaves the font as it was.
    if (FontDialog1->exec() == QDialog::Accepted)
        m_memo->setEditorFont(FontDialog1->selectedFont());
}

// The menu item and the font button open the same dialog.
void SqlEditorCommands::ChangeFont1Click() { Font1Click(); }

void SqlEditorCommands::ChangeColor1Click()
{
    // The background is kept as "Color" when the window closes.
    ColorDialog1->setCurrentColor(m_memo->backgroundColor());
    // Cancel leaves the background as it was.
    if (ColorDialog1->exec() == QDialog::Accepted)
        m_memo->setBackgroundColor(ColorDialog1->selectedColor());
}

// Each press toggles the line-number margin.
void SqlEditorCommands::ToolButton3Click() { m_memo->setLineNumbersVisible(!m_memo->lineNumbersVisible()); }

void SqlEditorCommands::showCaret()
{
    m_form.RichStatusPanel->setText(vandrel::caretText(m_memo->caretLine() + 1, m_memo->caretColumn()));
}

void SqlEditorCommands::rtfSQLKeyPress(const QString &key)
{
    // Backspace and space type without the click sound. Any other text key plays it when the
    // KeyClick option asks for it.
    const bool quiet = key == QLatin1String("\b") || key == QLatin1String(" ");
    if (!quiet)
        handled([] { playSoundIf(Options.KeyClick, vandrel::TypeSound); });
    // Only a named file shows "(Not Saved)." in the caption, and an unnamed text keeps its
    // caption.
    if (m_memo->isModified() && !m_memo->fileName().isEmpty())
        setCaption(notSavedCaption(m_memo->fileName()));
    showCaret();
}

void SqlEditorCommands::rtfSQLKeyUp() { showCaret(); }

void SqlEditorCommands::rtfSQLClick() { showCaret(); }

bool SqlEditorCommands::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_memo && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The caret panel is updated before the editor handles the key and again after it, in
        // rtfSQLKeyPress.
        rtfSQLKeyUp();
        // The editor takes the key first, so the handler sees the text as changed by it.
        static_cast<QObject *>(m_memo)->event(event);
        if (!event->isAccepted())
            return false; // not the editor's: it goes on to the window (seen once more, ignored)
        // Keys held with Ctrl or Alt are commands, and keys with no text, such as arrows, type
        // nothing, so neither counts as typing.
        if (!key->text().isEmpty() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            rtfSQLKeyPress(key->text());
        // True stops the event here, because the editor has already handled it.
        return true;
    }
    // Key releases and viewport clicks fall through to the base filter, so the editor still
    // receives them.
    if (watched == m_memo && event->type() == QEvent::KeyRelease)
        rtfSQLKeyUp();
    if (watched == m_memoViewport && event->type() == QEvent::MouseButtonRelease)
        rtfSQLClick();
    return QObject::eventFilter(watched, event);
}

} // namespace query

#include "moc_SqlEditorCommands.cpp"
