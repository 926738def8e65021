#pragma once
#include <QFont>
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace hub {

// The property list's columns and rows with their width rule: a heading makes its column
// as wide as the caption and four blanks; a cell widens its column to its text and four
// blanks, at most MaxCellWidth. Columns only grow. Texts are measured in the font of
// `measure` (the paint box beside the title, in the window's font, the list's font).
class PropertyList {
public:
    static constexpr int MaxCellWidth = 300;

    PropertyList(QTreeWidget *list, const QWidget *measure);

    // Removes every column and row.
    void clear();
    void addHeading(const QString &caption);
    // Column 0 starts a new row with the text as its caption; a further column appends
    // the text to the current row.
    void addCell(int column, const QString &text);

    int columnCount() const { return m_columns; }
    int textWidth(const QString &text) const;

private:
    void widen(int column, int width);

    QTreeWidget *m_list;
    const QWidget *m_measure;
    QTreeWidgetItem *m_row = nullptr;
    int m_columns = 0;
};

} // namespace hub
