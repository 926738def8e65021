#pragma once
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

// What the rich-text tests look at in a read document.
//
// The document's text with its tables drawn in: a table as "[...]", its rows separated by
// "/", its cells by "|"; paragraphs by line breaks. Empty paragraphs are left out (a table
// is always followed by one), so an outline shows what was read and where it stands.
namespace rtf_test {

QString outlineOf(QTextFrame::iterator it, const QTextFrame::iterator &end);

inline QString outlineOfTable(QTextTable *table)
{
    QStringList rows;
    for (int row = 0; row < table->rows(); ++row) {
        QStringList cells;
        for (int column = 0; column < table->columns(); ++column) {
            const QTextTableCell cell = table->cellAt(row, column);
            cells << outlineOf(cell.begin(), cell.end());
        }
        rows << cells.join(u'|');
    }
    return u'[' + rows.join(u'/') + u']';
}

inline QString outlineOf(QTextFrame::iterator it, const QTextFrame::iterator &end)
{
    QStringList parts;
    for (; it != end; ++it) {
        if (QTextFrame *frame = it.currentFrame()) {
            if (auto *table = qobject_cast<QTextTable *>(frame))
                parts << outlineOfTable(table);
        } else if (!it.currentBlock().text().isEmpty()) {
            parts << it.currentBlock().text();
        }
    }
    return parts.join(u'\n');
}

inline QString outlineOf(const QTextDocument &document)
{
    return outlineOf(document.rootFrame()->begin(), document.rootFrame()->end());
}

// The format of the first character of the first occurrence of a fragment.
inline QTextCharFormat formatOf(const QTextDocument &document, const QString &fragment)
{
    QTextCursor cursor = document.find(fragment);
    if (cursor.isNull())
        return {};
    cursor.setPosition(cursor.selectionStart() + 1);
    return cursor.charFormat();
}

// The format of the paragraph that holds the first occurrence of a fragment.
inline QTextBlockFormat blockOf(const QTextDocument &document, const QString &fragment)
{
    const QTextCursor found = document.find(fragment);
    return found.isNull() ? QTextBlockFormat() : found.block().blockFormat();
}

} // namespace rtf_test
