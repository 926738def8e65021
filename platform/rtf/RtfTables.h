#pragma once
#include <QList>
#include <QTextBlockFormat>

class QTextCursor;
class QTextTable;

namespace vrtf {

// Builds the tables of a rich text as QTextTables, nested ones inside their cells.
//
// Rich text says at each paragraph how deep in tables it stands ("\intbl", "\itapN"), ends
// a cell with "\cell" ("\nestcell" in a nested table) and a row with "\row" ("\nestrow");
// a row's definition ("\trowd", "\cellxN") comes before its cells in an outer table and
// after them in a nested one. So tables, rows and cells are made as the text reaches them:
// a table when text first stands at its depth, a row when text follows the end of the row
// before, a column when a row has more cells than the table so far. A cell that is ended
// without text makes nothing, so the empty cells some writers add after a row's last one
// leave no column behind; a cell with text beyond the row's definition is kept.
class RtfTables {
public:
    // Tables nested deeper than this read as if they stood at this depth.
    static constexpr int MaxDepth = 8;

    explicit RtfTables(QTextCursor &cursor) : m_cursor(cursor) {}

    // Puts the cursor where text at this table depth goes (0: outside every table),
    // closing deeper tables and opening tables, rows, columns and cells as needed.
    void place(int depth);
    // Ends the current cell at this depth; the cell's last paragraph takes the format.
    void endCell(int depth, const QTextBlockFormat &lastParagraph);
    // Ends the current row at this depth (and every table inside it).
    void endRow(int depth);
    int depth() const { return int(m_open.size()); }
    // The text has ended: the rows made ahead of the text are taken out again.
    void finish();

    // The row definition that the next outer table is made with.
    void startRowDefinition();
    void addCellBoundary(int twips);
    void setBorderStyle(bool drawn);
    // The row being defined is one of the table's header rows (those at its top): the
    // table's format counts them (QTextTableFormat::headerRowCount), for a printout that
    // repeats them where the table continues on a new page.
    void setHeaderRow();

private:
    struct OpenTable {
        QTextTable *table = nullptr;
        int row = 0;
        // Rows are added to a table ahead of its text, more at a time as it grows: every
        // change of a table's rows makes Qt lay out all its cells again, so one row at a
        // time would take time quadratic in the rows. The rows beyond these are spare.
        int usedRows = 1;
        int column = 0;         // the cell that text goes into next
        bool rowOpen = true;    // false after "\row": the next text begins a row
        bool cursorInCell = true;
        int headerRows = 0;
    };

    void openTable();
    void closeInnermost();
    static void removeSpareRows(OpenTable &open);
    void moveIntoCell(OpenTable &open);

    QTextCursor &m_cursor;
    QList<OpenTable> m_open; // outermost first
    QList<int> m_boundaries; // "\cellxN" of the latest row definition, in twips
    bool m_definitionOpen = false; // a row definition is being read: its borders count
    bool m_bordered = false;
    bool m_headerRow = false; // the latest row definition is a header row's
};

} // namespace vrtf
