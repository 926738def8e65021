#include "RtfTables.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>

namespace vrtf {

namespace {

// The text width of a letter page with one-inch margins, in twips: a row as wide as this
// (or wider) spans the view.
constexpr int PageTextTwips = 9360;
// At most this many rows are made ahead of a table's text.
constexpr int MaxRowsAhead = 1024;

QTextTableFormat tableFormat(const QList<int> &boundaries, bool bordered)
{
    QTextTableFormat format;
    format.setCellSpacing(0);
    format.setCellPadding(4);
    format.setBorderCollapse(true);
    format.setBorder(bordered ? 1 : 0);
    format.setBorderBrush(QColor(Qt::black));
    format.setBorderStyle(bordered ? QTextFrameFormat::BorderStyle_Solid : QTextFrameFormat::BorderStyle_None);
    // "\cellxN" gives each cell's right edge: the columns keep their shares of the row,
    // and the row its share of the page, as the view narrows or widens.
    const int total = boundaries.isEmpty() ? 0 : boundaries.last();
    QList<QTextLength> widths;
    int left = 0;
    for (const int right : boundaries) {
        if (right <= left || total <= 0) {
            widths.clear();
            break;
        }
        widths.append(QTextLength(QTextLength::PercentageLength, 100.0 * (right - left) / total));
        left = right;
    }
    if (!widths.isEmpty()) {
        format.setColumnWidthConstraints(widths);
        format.setWidth(QTextLength(QTextLength::PercentageLength, qMin(100.0, 100.0 * total / PageTextTwips)));
    }
    return format;
}

// Whether the cursor stands at the start of its table cell, or of the document.
bool startsItsCell(const QTextCursor &cursor)
{
    if (QTextTable *table = cursor.currentTable())
        return table->cellAt(cursor).firstPosition() == cursor.position();
    return cursor.position() == cursor.currentFrame()->firstPosition();
}

} // namespace

void RtfTables::place(int depth)
{
    depth = qBound(0, depth, MaxDepth);
    while (m_open.size() > depth)
        closeInnermost();
    while (m_open.size() < depth) {
        if (!m_open.isEmpty())
            moveIntoCell(m_open.last());
        openTable();
    }
    if (!m_open.isEmpty())
        moveIntoCell(m_open.last());
}

void RtfTables::endCell(int depth, const QTextBlockFormat &lastParagraph)
{
    depth = qBound(1, depth, MaxDepth);
    while (m_open.size() > depth)
        closeInnermost();
    if (m_open.size() < depth) {
        place(depth); // a table whose first cell is empty
    } else if (!m_open.last().rowOpen) {
        place(depth); // a row whose first cell is empty
    }
    OpenTable &open = m_open.last();
    if (open.cursorInCell)
        m_cursor.setBlockFormat(lastParagraph);
    ++open.column;
    open.cursorInCell = false;
}

void RtfTables::endRow(int depth)
{
    depth = qBound(1, depth, MaxDepth);
    if (m_open.size() < depth)
        return; // no row of that depth is open
    while (m_open.size() > depth)
        closeInnermost();
    OpenTable &open = m_open.last();
    // An outer row's definition comes before its cells: a header row ends here. Only the
    // rows at the table's top are its header rows.
    if (depth == 1 && m_headerRow && open.rowOpen && open.headerRows == open.row) {
        ++open.headerRows;
        QTextTableFormat format = open.table->format();
        format.setHeaderRowCount(open.headerRows);
        open.table->setFormat(format);
    }
    open.rowOpen = false;
    open.cursorInCell = false;
}

void RtfTables::startRowDefinition()
{
    m_boundaries.clear();
    m_definitionOpen = true;
    m_bordered = false;
    m_headerRow = false;
}

void RtfTables::setHeaderRow()
{
    if (m_definitionOpen)
        m_headerRow = true;
}

void RtfTables::addCellBoundary(int twips)
{
    if (m_boundaries.size() < 64)
        m_boundaries.append(twips);
}

void RtfTables::setBorderStyle(bool drawn)
{
    if (m_definitionOpen && drawn)
        m_bordered = true;
}

void RtfTables::openTable()
{
    // An outer table takes the definition of its first row; a nested one's comes after its
    // cells, so it starts with one column and grows.
    const bool outer = m_open.isEmpty();
    const QList<int> boundaries = outer ? m_boundaries : QList<int>{};
    // A table goes into the empty paragraph it starts in: it takes that paragraph's place
    // after the paragraph before rather than following an empty line.
    if (m_cursor.block().length() == 1 && !startsItsCell(m_cursor) &&
        QTextCursor(m_cursor.block().previous()).currentFrame() == m_cursor.currentFrame())
        m_cursor.deletePreviousChar();
    QTextTable *table = m_cursor.insertTable(1, qMax(1, int(boundaries.size())), tableFormat(boundaries, m_bordered));
    m_open.append(OpenTable{table});
    m_definitionOpen = false;
}

void RtfTables::finish()
{
    for (OpenTable &open : m_open)
        removeSpareRows(open);
}

void RtfTables::removeSpareRows(OpenTable &open)
{
    if (open.table->rows() > open.usedRows)
        open.table->removeRows(open.usedRows, open.table->rows() - open.usedRows);
}

void RtfTables::closeInnermost()
{
    OpenTable open = m_open.takeLast();
    removeSpareRows(open);
    // The block after the table: where the text after it goes.
    m_cursor = open.table->lastCursorPosition();
    m_cursor.movePosition(QTextCursor::NextCharacter);
}

void RtfTables::moveIntoCell(OpenTable &open)
{
    if (!open.rowOpen) {
        if (open.usedRows == open.table->rows())
            open.table->appendRows(qMin(open.usedRows, MaxRowsAhead));
        open.row = open.usedRows++;
        open.column = 0;
        open.rowOpen = true;
        open.cursorInCell = false;
    }
    if (open.column >= open.table->columns()) {
        open.table->appendColumns(open.column - open.table->columns() + 1);
        open.cursorInCell = false;
    }
    if (!open.cursorInCell) {
        m_cursor = open.table->cellAt(open.row, open.column).lastCursorPosition();
        open.cursorInCell = true;
    }
    m_definitionOpen = false;
}

} // namespace vrtf
