// Lines limited at the right margin: the break a typed character makes at the margin.
#include "editor/MemoEditor.h"

namespace vandrel {

void MemoEditor::setLinesLimitedAtMargin(bool on)
{
    if (m_limitLines == on)
        return;
    m_limitLines = on;
    if (on)
        connect(this, &QsciScintillaBase::SCN_CHARADDED, this, &MemoEditor::limitLineAtMargin);
    else
        disconnect(this, &QsciScintillaBase::SCN_CHARADDED, this, &MemoEditor::limitLineAtMargin);
}

void MemoEditor::limitLineAtMargin()
{
    int line = 0;
    int index = 0;
    getCursorPosition(&line, &index);
    const long lineEnd = SendScintilla(SCI_GETLINEENDPOSITION, line);
    const int margin = edgeColumn();
    if (SendScintilla(SCI_GETCOLUMN, lineEnd) <= margin)
        return;
    const long lineStart = SendScintilla(SCI_POSITIONFROMLINE, line);
    const long indentEnd = SendScintilla(SCI_GETLINEINDENTPOSITION, line);
    // The first character that stands past the margin; the break goes before it or at
    // the last blank before it.
    const long atMargin = SendScintilla(SCI_FINDCOLUMN, line, margin);
    long blank = atMargin;
    while (blank > indentEnd) {
        const int ch = int(SendScintilla(SCI_GETCHARAT, blank));
        if (ch == ' ' || ch == '\t')
            break;
        blank = SendScintilla(SCI_POSITIONBEFORE, blank);
    }
    const QByteArray indentation = text(line).left(int(indentEnd - lineStart)).toUtf8();
    const QByteArray breakText = "\n" + indentation;
    SendScintilla(SCI_BEGINUNDOACTION);
    if (blank > indentEnd) {
        // The blank (and any blanks before it) become the line break.
        long from = blank;
        while (from > indentEnd) {
            const long before = SendScintilla(SCI_POSITIONBEFORE, from);
            const int ch = int(SendScintilla(SCI_GETCHARAT, before));
            if (ch != ' ' && ch != '\t')
                break;
            from = before;
        }
        SendScintilla(SCI_SETTARGETRANGE, from, blank + 1);
        SendScintilla(SCI_REPLACETARGET, breakText.size(), breakText.constData());
    } else {
        SendScintilla(SCI_INSERTTEXT, atMargin, breakText.constData());
    }
    SendScintilla(SCI_ENDUNDOACTION);
}

} // namespace vandrel
