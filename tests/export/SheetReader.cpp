/*
 * Reads a written .xlsx back for the tests by running `unzip -p` on one part at a time and parsing
 * that part's XML with QXmlStreamReader. The constructor first builds a list of cell styles from
 * styles.xml. It then walks sheet1.xml and resolves each cell's style index into font colour, bold
 * and number format, storing the cell under its reference such as "A1". sheetName and part read
 * other parts on demand from the same file. spreadsheetRows goes another way: it reads the
 * workbook through openpyxl in the system's Python.
 */
#include "SheetReader.h"

#include <QList>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>

namespace {

// One cellXfs entry flattened: the colour and boldness of the font it points at, and the format
// code of its numFmtId.
struct Style {
    QString fontColour;
    QString numberFormat;
    bool bold = false;
};

struct Font {
    QString colour;
    bool bold = false;
};

// Walks styles.xml once, remembering which top-level list it is inside, so font and xf elements
// under fills or cellStyleXfs are not taken. Styles come out in cellXfs order, which is the index
// a cell's s attribute names.
QList<Style> readStyles(const QString &xml)
{
    QMap<QString, QString> formats;
    QList<Font> fonts;
    QList<Style> styles;
    QString section;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement())
            continue;
        const auto name = r.name();
        const auto a = r.attributes();
        if (name == u"fonts" || name == u"cellXfs" || name == u"cellStyleXfs" || name == u"fills")
            section = name.toString();
        else if (name == u"numFmt")
            formats[a.value("numFmtId").toString()] = a.value("formatCode").toString();
        else if (section == u"fonts" && name == u"font")
            fonts.append(Font());
        else if (section == u"fonts" && name == u"b")
            fonts.last().bold = true;
        else if (section == u"fonts" && name == u"color")
            fonts.last().colour = a.value("rgb").toString();
        else if (section == u"cellXfs" && name == u"xf") {
            // A fontId past the font list yields a default Font. A numFmtId with no numFmt element
            // in the file, such as a built-in format, yields an empty format code.
            const Font font = fonts.value(a.value("fontId").toInt());
            styles.append({font.colour, formats.value(a.value("numFmtId").toString()), font.bold});
        }
    }
    return styles;
}

} // namespace

SheetReader::SheetReader(const QString &file) : m_file(file)
{
    const QList<Style> styles = readStyles(part(QStringLiteral("xl/styles.xml")));
    QXmlStreamReader r(part(QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"c") {
            ref = r.attributes().value("r").toString();
            // A cell with no s attribute converts to index 0, so it takes the first cellXfs entry.
            const Style style = styles.value(r.attributes().value("s").toInt());
            m_cells[ref] = {QString(), style.fontColour, style.numberFormat, style.bold};
        } else if (r.isStartElement() && (r.name() == u"v" || r.name() == u"t")) {
            // Text is appended to the cell opened last, so several v or t elements inside one cell
            // join into a single value.
            m_cells[ref].value += r.readElementText();
        }
    }
}

QString SheetReader::part(const QString &name) const
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), m_file, name});
    // Waits up to 30 seconds. The result is only what unzip wrote to standard output, so an absent
    // part gives an empty string.
    unzip.waitForFinished(30000);
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

QString SheetReader::sheetName() const
{
    QXmlStreamReader r(part(QStringLiteral("xl/workbook.xml")));
    while (!r.atEnd()) {
        r.readNext();
        // The first sheet element in workbook.xml, which is the workbook's first sheet.
        if (r.isStartElement() && r.name() == u"sheet")
            return r.attributes().value("name").toString();
    }
    return {};
}

QStringList spreadsheetRows(const QString &file, bool withTypes, int firstColumn)
{
    // The Python expression printed for each value v; with types, the float 1234.5 prints as
    // "float:1234.5".
    const QString cell = withTypes ? QStringLiteral("type(v).__name__ + ':' + str(v)") : QStringLiteral("str(v)");
    QProcess python;
    // The system's Python, which the distribution's openpyxl is installed for.
    const QString system = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    // Falls back to python3 on PATH when /usr/bin has none. min_row=2 skips the header row, and
    // min_col starts each row at firstColumn.
    python.start(system.isEmpty() ? QStringLiteral("python3") : system,
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, openpyxl\n"
                                 "sheet = openpyxl.load_workbook(sys.argv[1]).active\n"
                                 "for row in sheet.iter_rows(min_row=2, min_col=%1, values_only=True):\n"
                                 "    print('|'.join(%2 for v in row))\n")
                      .arg(firstColumn)
                      .arg(cell),
                  file});
    // A timeout after 60 seconds, a crash or a nonzero exit each become a single line holding
    // Python's standard error.
    if (!python.waitForFinished(60000) || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0)
        return {QStringLiteral("error: ") + QString::fromLocal8Bit(python.readAllStandardError())};
    // Trimming drops the final newline, so no empty last entry appears. With no data rows the
    // result is one empty string, not an empty list.
    return QString::fromUtf8(python.readAllStandardOutput()).trimmed().split(u'\n');
}
