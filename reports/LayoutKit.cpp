/*
 * Builds the suite's report printables and bands from page positions, so each layout states only
 * text, place and style. Every text printable starts from one helper that copies the style with
 * wrapping off. The field variants build on each other to add wrapping, height, alignment or
 * stretch. lineFor turns a point size into the line height used both for printable heights and for
 * stacking header rows, so captions placed by columnHeader line up with anything positioned from
 * captionTop.
 */
#include "LayoutKit.h"

namespace reports::kit {

using vreport::Printable;
using vreport::PrintableKind;

namespace {

// Common base for labels and fields: the style's size, weight and colour are copied in and wrap
// starts off, so only field turns it on.
Printable text(PrintableKind kind, const QString &value, double left, double top, double width, Text style)
{
    Printable printable;
    printable.kind = kind;
    printable.text = value;
    printable.left = left;
    printable.top = top;
    printable.width = width;
    printable.pointSize = style.pointSize;
    printable.bold = style.bold;
    printable.color = style.color;
    printable.wrap = false;
    return printable;
}

double lineFor(double pointSize)
{
    // Sizes up to 8 points share the fixed kLine8; larger ones take the point size in pixels at 96
    // per inch plus 20% leading, e.g. 10 gives 16 (the same as kLine10) and 14 gives 22.4.
    return pointSize <= 8 ? kLine8 : pointSize * 96.0 / 72.0 * 1.2;
}

} // namespace

Printable label(const QString &value, double left, double top, Text style)
{
    return text(PrintableKind::Label, value, left, top, 0, style);
}

Printable labelEndingAt(const QString &value, double right, double top, Text style)
{
    // A fixed 240-wide box whose right edge sits at right; with right alignment the text ends
    // there.
    Printable printable = text(PrintableKind::Label, value, right - 240, top, 240, style);
    printable.alignment = Qt::AlignRight;
    return printable;
}

Printable centredLabel(const QString &value, double top, Text style)
{
    // Spans the whole printable width from 0, so the centring is across the page; the height is
    // one line of its point size.
    Printable printable = text(PrintableKind::Label, value, 0, top, vreport::PageGeometry::kPrintableWidth, style);
    printable.alignment = Qt::AlignHCenter;
    printable.height = lineFor(style.pointSize);
    return printable;
}

Printable field(const QString &name, double left, double top, double width, Text style)
{
    Printable printable = text(PrintableKind::Field, name, left, top, width, style);
    printable.wrap = true;
    printable.height = lineFor(style.pointSize);
    return printable;
}

Printable fieldNoWrap(const QString &name, double left, double top, double width, Text style)
{
    // Built from field, so it keeps the line height and only turns wrapping back off.
    Printable printable = field(name, left, top, width, style);
    printable.wrap = false;
    return printable;
}

Printable fieldCentred(const QString &name, double left, double top, double width, Text style)
{
    Printable printable = fieldNoWrap(name, left, top, width, style);
    printable.alignment = Qt::AlignHCenter;
    return printable;
}

Printable stretchingField(const QString &name, double left, double top, double width, Text style)
{
    Printable printable = field(name, left, top, width, style);
    printable.stretch = true;
    return printable;
}

Printable rect(double left, double top, double width, double height)
{
    Printable printable;
    printable.kind = PrintableKind::Rect;
    printable.left = left;
    printable.top = top;
    printable.width = width;
    printable.height = height;
    return printable;
}

Printable line(double top)
{
    Printable printable;
    printable.kind = PrintableKind::Line;
    printable.top = top;
    printable.width = vreport::PageGeometry::kPrintableWidth;
    return printable;
}

double captionTop(const HeaderStyle &style)
{
    // With the defaults (14 point title, no subtitle, date and page shown): 22.4 + 4 = 26.4,
    // raised to the two date/page rows 2 × 16 + 6 = 38, plus 6 gives 44.
    double top = lineFor(style.titlePointSize) + 4;
    if (!style.subtitle.isEmpty())
        top += kLine10;
    if (style.withDateAndPage)
        top = std::max(top, 2 * kLine10 + 6);
    return top + 6;
}

vreport::Band columnHeader(const QString &title, const QList<Caption> &captions, const HeaderStyle &style)
{
    vreport::Band band;
    band.items << centredLabel(title, 0, Text{style.titlePointSize, false, kNavy});
    if (!style.subtitle.isEmpty())
        band.items << centredLabel(style.subtitle, lineFor(style.titlePointSize) + 2);
    if (style.withDateAndPage) {
        band.items << label(QStringLiteral("Date:"), 600, 0);
        Printable date = text(PrintableKind::SystemDate, {}, 640, 0, 80, Text{});
        band.items << date;
        band.items << label(QStringLiteral("Page:"), 600, kLine10);
        Printable page = text(PrintableKind::PageNumber, {}, 640, kLine10, 80, Text{});
        band.items << page;
    }
    const double top = captionTop(style);
    for (const Caption &caption : captions)
        band.items << label(caption.text, caption.left, top, style.captions);
    // With no captions the band ends at the caption row; otherwise one caption line and 4 more are
    // added, 44 + 16 + 4 = 64 for the defaults.
    band.height = top + (captions.isEmpty() ? 0 : lineFor(style.captions.pointSize) + 4);
    return band;
}

vreport::Band pageFooter(const QString &value)
{
    vreport::Band band;
    band.height = 24;
    band.items << label(value, 0, 8, Text{8, false, Qt::black});
    return band;
}

vreport::Band lineBand(const QString &dataSet, const QList<Printable> &fields, double height)
{
    vreport::Band band;
    band.dataSet = dataSet;
    band.items = fields;
    band.height = height;
    return band;
}

vreport::Band sectionHeader(const QString &title, Text titleStyle, const QList<Caption> &captions,
                            Text captionStyle, bool withLine)
{
    vreport::Band band;
    double top = 4;
    if (withLine) {
        band.items << line(2);
        top = 6;
    }
    band.items << centredLabel(title, top, titleStyle);
    top += lineFor(titleStyle.pointSize) + 4;
    for (const Caption &caption : captions)
        band.items << label(caption.text, caption.left, top, captionStyle);
    // For a 10 point title and 8 point captions without a line: captions at 4 + 16 + 4 = 24, and
    // the height is 24 + 13 + 2 = 39.
    band.height = top + lineFor(captionStyle.pointSize) + 2;
    return band;
}

vreport::DataSetDef dataSet(const QString &name, const QStringList &sql, const QList<vreport::DataSetDef::Var> &variables)
{
    vreport::DataSetDef def;
    def.name = name;
    def.sql = sql;
    def.variables = variables;
    return def;
}

vreport::DataSetDef detailOf(const QString &name, const QStringList &sql, const QString &master, const QString &field,
                             vreport::DataSetDef::VarType type)
{
    // The one link field is the detail's only variable and also the field on both sides of the
    // master–detail link.
    vreport::DataSetDef def = dataSet(name, sql, {{field, type, {}}});
    def.master = master;
    def.masterFields = field;
    def.detailFields = field;
    return def;
}

} // namespace reports::kit
