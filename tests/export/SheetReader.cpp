#include "SheetReader.h"

#include <QList>
#include <QProcess>
#include <QXmlStreamReader>

namespace {

struct Style {
    QString fontColour;
    QString numberFormat;
    bool bold = false;
};

struct Font {
    QString colour;
    bool bold = false;
};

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
            const Style style = styles.value(r.attributes().value("s").toInt());
            m_cells[ref] = {QString(), style.fontColour, style.numberFormat, style.bold};
        } else if (r.isStartElement() && (r.name() == u"v" || r.name() == u"t")) {
            m_cells[ref].value += r.readElementText();
        }
    }
}

QString SheetReader::part(const QString &name) const
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), m_file, name});
    unzip.waitForFinished(30000);
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

QString SheetReader::sheetName() const
{
    QXmlStreamReader r(part(QStringLiteral("xl/workbook.xml")));
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"sheet")
            return r.attributes().value("name").toString();
    }
    return {};
}
