/*
 * Sets up the source pane's editor and routes every editing command to it. setUpEditor fixes the
 * SQL colouring, backups, margin and save dialog, and binds the popup's actions to the editor.
 * connectCommands then joins each menu action and toolbar button to one slot, with several of them
 * sharing a slot. The event filter, installed last on the editor, turns key presses and releases
 * into the caret read-out in the function panel. Saving goes through the editor's saveAs with the
 * file dialog built here, and only a successful save changes the window caption.
 */
#include "memo/SourcePaneCommands.h"

#include "MainFormUi.h"
#include "WorkbenchSounds.h"
#include "apperror/ApplicationErrors.h"
#include "editor/MemoEditor.h"
#include "shell/StatusClock.h"

#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>

namespace hub {

namespace {
// The lexer name handed to the editor for its SQL syntax colouring.
const QString SqlColouring = QStringLiteral("SQL");
// The save dialog: ".sql" is added when the user types no extension.
const QString SaveFilter = QStringLiteral("SQL Files (*.sql);;ALL Files (*)");

// Returns the chosen path, or an empty string when the dialog is cancelled or gives no file; the
// editor receives this function as its save file chooser.
QString chooseSqlFile(QWidget *parent, const QString &suggested)
{
    QFileDialog dialog(parent, QObject::tr("Save As"), suggested, SaveFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("sql"));
    // The emptiness test keeps first() from being called on an accepted dialog that has no
    // selection.
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                   : QString();
}
} // namespace

SourcePaneCommands::SourcePaneCommands(Ui::TfrmMainForm &form, QLabel *functionPanel, QWidget *window)
    : QObject(window), m_form(form), m_memo(form.DCMemo1), m_functionPanel(functionPanel), m_window(window)
{
    // The editor is set up before the commands are connected; the filter is installed on m_memo
    // only, so key strokes in other widgets never update the caret read-out.
    setUpEditor();
    connectCommands();
    m_memo->installEventFilter(this);
}

QString SourcePaneCommands::savedCaption(const QString &fileName)
{
    // The file name sits between a fixed prefix and " (Saved)."; SaveAs1Click passes it with
    // native separators.
    return QStringLiteral("SQL Vandrel: ") + fileName + QStringLiteral(" (Saved).");
}

void SourcePaneCommands::setUpEditor()
{
    m_memo->setLexerByName(SqlColouring);
    m_memo->setBackupOnSave(true);
    m_memo->setRightMarginVisible(true);
    // Lines start limited at the margin; tbMemoMarginClick flips this setting.
    m_memo->setLinesLimitedAtMargin(true);
    m_memo->setDoubleClickSelectsLine(true);
    m_memo->setSaveFileChooser(chooseSqlFile);
    // The popup's keys work while the editor has the focus (the actions are bound to it).
    m_memo->bindCommands({m_form.Undo1, m_form.Redo1, m_form.Cut2, m_form.Copy2, m_form.Paste2, m_form.Delete1,
                        m_form.SelectAll1, m_form.GoToLineNumber1, m_form.Find1, m_form.SearchAgain1,
                        m_form.Replace1});
}

void SourcePaneCommands::connectCommands()
{
    // The two helpers differ only in the signal: actions connect triggered, tool buttons connect
    // clicked, and both take a member slot of this object.
    const auto bind = [this](QAction *action, void (SourcePaneCommands::*handler)()) {
        connect(action, &QAction::triggered, this, handler);
    };
    const auto bindButton = [this](QToolButton *button, void (SourcePaneCommands::*handler)()) {
        connect(button, &QToolButton::clicked, this, handler);
    };
    bind(m_form.Undo1, &SourcePaneCommands::Undo1Click);
    // Undo and Redo are reached three ways (popup action, Edit menu action and toolbar button),
    // and all three land on the same slot.
    bind(m_form.EditUndo1, &SourcePaneCommands::Undo1Click);
    bindButton(m_form.tbMemoUndo, &SourcePaneCommands::Undo1Click);
    bind(m_form.Redo1, &SourcePaneCommands::Redo1Click);
    bind(m_form.EditRedo1, &SourcePaneCommands::Redo1Click);
    bindButton(m_form.tbMemoRedo, &SourcePaneCommands::Redo1Click);
    bind(m_form.Cut2, &SourcePaneCommands::Cut2Click);
    bindButton(m_form.tbMemoCut, &SourcePaneCommands::Cut2Click);
    bind(m_form.Copy2, &SourcePaneCommands::Copy2Click);
    bindButton(m_form.tbMemoCopy, &SourcePaneCommands::Copy2Click);
    bind(m_form.Paste2, &SourcePaneCommands::Paste2Click);
    bindButton(m_form.tbMemoPaste, &SourcePaneCommands::Paste2Click);
    bind(m_form.Delete1, &SourcePaneCommands::Delete1Click);
    bind(m_form.SelectAll1, &SourcePaneCommands::SelectAll1Click);
    bind(m_form.GoToLineNumber1, &SourcePaneCommands::GoToLineNumber1Click);
    bindButton(m_form.tbMemoGoToLine, &SourcePaneCommands::GoToLineNumber1Click);
    bind(m_form.Find1, &SourcePaneCommands::Find1Click);
    bindButton(m_form.tbMemoFind, &SourcePaneCommands::Find1Click);
    bind(m_form.SearchAgain1, &SourcePaneCommands::SearchAgain1Click);
    bindButton(m_form.tbMemoSearchAgain, &SourcePaneCommands::SearchAgain1Click);
    bind(m_form.Replace1, &SourcePaneCommands::Replace1Click);
    bindButton(m_form.tbMemoReplace, &SourcePaneCommands::Replace1Click);
    bind(m_form.SaveAs1, &SourcePaneCommands::SaveAs1Click);
    bindButton(m_form.tbMemoSaveAs, &SourcePaneCommands::SaveAs1Click);
    // Print, line numbers and margin have only toolbar buttons.
    bindButton(m_form.tbMemoPrint, &SourcePaneCommands::tbMemoPrintClick);
    bindButton(m_form.tbMemoToggleLine, &SourcePaneCommands::tbMemoToggleLineClick);
    bindButton(m_form.tbMemoMargin, &SourcePaneCommands::tbMemoMarginClick);
}

void SourcePaneCommands::Undo1Click() { m_memo->undo(); }
void SourcePaneCommands::Redo1Click() { m_memo->redo(); }
void SourcePaneCommands::Cut2Click() { m_memo->cut(); }
void SourcePaneCommands::Copy2Click() { m_memo->copy(); }
void SourcePaneCommands::Paste2Click() { m_memo->paste(); }
void SourcePaneCommands::Delete1Click() { m_memo->deleteSelection(); }
void SourcePaneCommands::SelectAll1Click() { m_memo->selectAll(true); }
void SourcePaneCommands::GoToLineNumber1Click() { m_memo->showGoToLineDialog(); }
void SourcePaneCommands::Find1Click() { m_memo->showFindDialog(); }
void SourcePaneCommands::SearchAgain1Click() { m_memo->searchAgain(); }
void SourcePaneCommands::Replace1Click() { m_memo->showReplaceDialog(); }

// Each toggle reads the editor's current state and sets its opposite, so no state is kept here.
void SourcePaneCommands::tbMemoToggleLineClick() { m_memo->setLineNumbersVisible(!m_memo->lineNumbersVisible()); }

void SourcePaneCommands::tbMemoMarginClick() { m_memo->setLinesLimitedAtMargin(!m_memo->linesLimitedAtMargin()); }

void SourcePaneCommands::tbMemoPrintClick()
{
    // m_window.data() is null once the window has been destroyed.
    vandrel::runGuarded([this] { m_memo->showPrintDialog(m_window.data()); });
}

void SourcePaneCommands::SaveAs1Click()
{
    vandrel::runGuarded([this] {
        // A file that cannot be written raises before the caption changes; the text then
        // stays marked as modified.
        if (!m_memo->saveAs(m_window.data()))
            return;
        // The caption changes only while the window still exists; toNativeSeparators shows the
        // path with the platform's own separators.
        if (m_window)
            m_window->setWindowTitle(savedCaption(QDir::toNativeSeparators(m_memo->fileName())));
    });
}

void SourcePaneCommands::showCaret()
{
    if (m_functionPanel)
        m_functionPanel->setText(vandrel::caretText(m_memo->caretLine() + 1, m_memo->caretColumn()));
}

void SourcePaneCommands::DCMemo1KeyDown() { showCaret(); }
void SourcePaneCommands::DCMemo1KeyUp() { showCaret(); }

void SourcePaneCommands::DCMemo1KeyPress()
{
    // Only the sound is wrapped in runGuarded; showCaret runs outside it.
    vandrel::runGuarded([] { playKeyClick(); });
    showCaret();
}

bool SourcePaneCommands::eventFilter(QObject *watched, QEvent *event)
{
    // Events for any other watched object pass straight through.
    if (watched == m_memo) {
        if (event->type() == QEvent::KeyPress) {
            // Every press writes the caret position first; a press that carries text then counts
            // as a typed character and writes it again after the click.
            DCMemo1KeyDown();
            // A key that gives a character (Enter and Backspace too).
            if (!static_cast<QKeyEvent *>(event)->text().isEmpty())
                DCMemo1KeyPress();
        } else if (event->type() == QEvent::KeyRelease) {
            DCMemo1KeyUp();
        }
    }
    // The filter never consumes an event, so the editor still receives every key.
    return QObject::eventFilter(watched, event);
}

} // namespace hub

#include "moc_SourcePaneCommands.cpp"
