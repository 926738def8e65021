#pragma once
#include <QMap>
#include <QString>

// Reads a written .xlsx back through `unzip -p`: the cells of its first worksheet with
// their font colour and number format, and the raw XML of its parts.
struct SheetCell {
    QString value;      // the text, or the number as written
    QString fontColour; // "FF0000FF" ..., empty for the default font
    QString numberFormat;
    bool bold = false;
};

class SheetReader {
public:
    explicit SheetReader(const QString &file);
    QString part(const QString &name) const; // e.g. "xl/workbook.xml"; empty when absent
    QMap<QString, SheetCell> cells() const { return m_cells; } // by reference, "A1"
    QString sheetName() const;

private:
    QString m_file;
    QMap<QString, SheetCell> m_cells;
};
