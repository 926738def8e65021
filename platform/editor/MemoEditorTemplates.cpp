// The memo editor's code templates.
#include "editor/MemoEditor.h"

#include "editor/CodeTemplatePicker.h"

namespace vandrel {

void MemoEditor::setCodeTemplates(const QList<CodeTemplate> &templates)
{
    m_templates = templates;
}

QList<CodeTemplate> MemoEditor::codeTemplates() const
{
    return m_templates;
}

// Uses the first template whose name matches ignoring case, replacing the selection with its code;
// false when no name matches. Carriage returns are dropped and each newline gets the caret line's
// leading blanks, so with the line "    x" the code "if\n{" becomes "if\n    {".
bool MemoEditor::insertCodeTemplate(const QString &name)
{
    for (const CodeTemplate &entry : std::as_const(m_templates)) {
        if (entry.name.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // Continuation lines line up with the line the template starts on.
        const QString current = text(caretLine());
        QString indent;
        for (QChar c : current) {
            if (c != QLatin1Char(' ') && c != QLatin1Char('\t'))
                break;
            indent += c;
        }
        QString code = entry.code;
        code.remove(QLatin1Char('\r'));
        code.replace(QLatin1Char('\n'), QLatin1Char('\n') + indent);
        replaceSelectedText(code);
        return true;
    }
    return false;
}

// Walks left from the caret over letters, digits and underscores; with "  foo_1" and the caret at
// its end this gives "foo_1". The column is clamped to the line's length first.
QString MemoEditor::wordBeforeCaret() const
{
    const QString line = text(caretLine());
    int start = qMin(caretColumn(), int(line.size()));
    const int end = start;
    while (start > 0 && (line[start - 1].isLetterOrNumber() || line[start - 1] == QLatin1Char('_')))
        --start;
    return line.mid(start, end - start);
}

void MemoEditor::showCodeTemplates()
{
    if (m_templates.isEmpty())
        return;
    const QString word = wordBeforeCaret();
    CodeTemplatePicker picker(m_templates, word, this);
    if (picker.exec() != QDialog::Accepted || picker.pickedIndex() < 0)
        return;
    const int line = caretLine();
    const int column = caretColumn();
    // Selecting the typed word lets the inserted template replace it.
    setSelection(line, column - int(word.size()), line, column);
    insertCodeTemplate(m_templates[picker.pickedIndex()].name);
}

} // namespace vandrel
