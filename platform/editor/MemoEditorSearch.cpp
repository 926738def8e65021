// The memo editor's go to line, find, search again and replace.
#include "editor/MemoEditor.h"

#include "editor/FindDialog.h"
#include "editor/GoToLineDialog.h"
#include "editor/ReplaceDialog.h"

#include "widgets/Messages.h"

namespace vandrel {

void MemoEditor::goToLine(int line)
{
    const int target = qBound(1, line, qMax(1, QsciScintilla::lines()));
    setCursorPosition(target - 1, 0);
    ensureLineVisible(target - 1);
    setFocus();
}

bool MemoEditor::showGoToLineDialog()
{
    // The dialog starts on the caret's line counted from 1 and is given the line count as its
    // limit.
    GoToLineDialog dialog(caretLine() + 1, QsciScintilla::lines(), this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    goToLine(dialog.line());
    return true;
}

// Runs one Scintilla target search over the byte positions from..to and, on a match, gives its
// bounds; when from is greater than to Scintilla searches backwards, which is how backward finds
// reach the nearest earlier occurrence.
bool MemoEditor::searchRange(const FindOptions &options, long from, long to, long *start, long *end) const
{
    const QByteArray needle = options.text.toUtf8();
    // An empty search text returns false before the search flags or the target are touched.
    if (needle.isEmpty())
        return false;
    const long flags = (options.caseSensitive ? SCFIND_MATCHCASE : 0) | (options.wholeWord ? SCFIND_WHOLEWORD : 0);
    SendScintilla(SCI_SETSEARCHFLAGS, flags);
    SendScintilla(SCI_SETTARGETSTART, static_cast<unsigned long>(from));
    SendScintilla(SCI_SETTARGETEND, static_cast<unsigned long>(to));
    // The length passed is the UTF-8 byte count, matching the byte positions Scintilla works in; a
    // miss returns a negative position.
    const long found = SendScintilla(SCI_SEARCHINTARGET, static_cast<uintptr_t>(needle.size()), needle.constData());
    if (found < 0)
        return false;
    *start = found;
    *end = SendScintilla(SCI_GETTARGETEND);
    return true;
}

// True only when the selection is exactly one occurrence: a search confined to the selection must
// match from its first byte to its last, so a selection holding the text plus more does not count.
bool MemoEditor::selectionMatches(const FindOptions &options) const
{
    const long selectionStart = SendScintilla(SCI_GETSELECTIONSTART);
    const long selectionEnd = SendScintilla(SCI_GETSELECTIONEND);
    if (selectionStart == selectionEnd)
        return false;
    long start = 0;
    long end = 0;
    return searchRange(options, selectionStart, selectionEnd, &start, &end) && start == selectionStart &&
           end == selectionEnd;
}

// Records the options as the last search even when nothing is found, so searchAgain repeats it.
bool MemoEditor::findFromCaret(const FindOptions &options, bool tellWhenMissing)
{
    m_lastSearch = options;
    m_hasSearched = true;
    // Forward searches start after the selection, so a repeated search moves on;
    // backward searches run from the selection's start towards the top.
    const long from = options.forward ? SendScintilla(SCI_GETSELECTIONEND) : SendScintilla(SCI_GETSELECTIONSTART);
    // There is no wrap-around: a forward search stops at the end of the text and a backward one at
    // the top.
    const long to = options.forward ? SendScintilla(SCI_GETLENGTH) : 0;
    long start = 0;
    long end = 0;
    if (!searchRange(options, from, to, &start, &end)) {
        if (tellWhenMissing)
            reportNotFound(options.text);
        return false;
    }
    // The match becomes the selection, which is what lets replaceNext recognise it on the next
    // call.
    SendScintilla(SCI_SETSEL, static_cast<unsigned long>(start), end);
    int line = 0;
    int index = 0;
    lineIndexFromPosition(int(start), &line, &index);
    ensureLineVisible(line);
    return true;
}

bool MemoEditor::find(const FindOptions &options)
{
    return findFromCaret(options, true);
}

// Without an earlier non-empty search this opens the find dialog and returns false, whatever that
// dialog then finds.
bool MemoEditor::searchAgain()
{
    if (!m_hasSearched || m_lastSearch.text.isEmpty()) {
        showFindDialog();
        return false;
    }
    return find(m_lastSearch);
}

// Leaves the Scintilla target around the inserted text, so callers read the target end to learn
// where the replacement stops.
void MemoEditor::replaceTarget(long start, long end, const QString &replacement)
{
    const QByteArray bytes = replacement.toUtf8();
    SendScintilla(SCI_SETTARGETSTART, static_cast<unsigned long>(start));
    SendScintilla(SCI_SETTARGETEND, static_cast<unsigned long>(end));
    SendScintilla(SCI_REPLACETARGET, static_cast<uintptr_t>(bytes.size()), bytes.constData());
}

bool MemoEditor::replaceNext(const FindOptions &options, const QString &replacement)
{
    m_lastReplacement = replacement;
    bool replaced = false;
    // Only a selection that is exactly a match, such as one left by the previous find, is
    // replaced; otherwise this call just finds.
    if (selectionMatches(options)) {
        const long start = SendScintilla(SCI_GETSELECTIONSTART);
        replaceTarget(start, SendScintilla(SCI_GETSELECTIONEND), replacement);
        const long after = SendScintilla(SCI_GETTARGETEND);
        // Collapsing the caret to just after the replacement makes the following forward search
        // start past it.
        SendScintilla(SCI_SETSEL, static_cast<unsigned long>(after), after);
        replaced = true;
    }
    // After a replacement the next occurrence is only selected; the user sees the end
    // of the text without a message.
    const bool found = findFromCaret(options, !replaced);
    // True when either a replacement was made or another occurrence was selected.
    return replaced || found;
}

// Always runs forward from the start of the text, whatever the caret position or the options'
// direction, inside one undo action so a single undo restores everything.
int MemoEditor::replaceAll(const FindOptions &options, const QString &replacement)
{
    m_lastSearch = options;
    m_hasSearched = true;
    m_lastReplacement = replacement;
    int count = 0;
    long position = 0;
    long start = 0;
    long end = 0;
    beginUndoAction();
    // The length is re-read on each pass because replacements change it; restarting after each
    // replacement means replacing "a" with "aa" ends instead of growing forever.
    while (searchRange(options, position, SendScintilla(SCI_GETLENGTH), &start, &end)) {
        replaceTarget(start, end, replacement);
        position = SendScintilla(SCI_GETTARGETEND); // never searches inside a replacement
        ++count;
    }
    endUndoAction();
    // On no match the user gets the not-found message; otherwise the caret lands after the last
    // replacement.
    if (count == 0)
        reportNotFound(options.text);
    else
        SendScintilla(SCI_SETSEL, static_cast<unsigned long>(position), position);
    return count;
}

FindOptions MemoEditor::lastSearch() const
{
    return m_lastSearch;
}

QString MemoEditor::lastReplacement() const
{
    return m_lastReplacement;
}

void MemoEditor::showFindDialog()
{
    // Modal; the dialog is handed this editor to search in.
    FindDialog dialog(this, this);
    dialog.exec();
}

void MemoEditor::showReplaceDialog()
{
    ReplaceDialog dialog(this, this);
    dialog.exec();
}

void MemoEditor::reportNotFound(const QString &text)
{
    showPlainMessage(this, tr("Search string '%1' not found.").arg(text));
}

} // namespace vandrel
