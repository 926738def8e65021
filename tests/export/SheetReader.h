#pragma once
#include <QMap>
#include <QString>
#include <QStringList>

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

// The data rows of a workbook's first worksheet as a spreadsheet program reads them
// (openpyxl, through the system's Python): one line per row from the second on, its cells
// from `firstColumn` (1-based) joined by "|", each as Python writes the value (a float in
// its shortest form); with `withTypes` each is preceded by its type ("float:1234.5",
// "str:9007199254740993", "NoneType:None"). A failure to read is one line "error: ...".
QStringList spreadsheetRows(const QString &file, bool withTypes, int firstColumn = 1);
