#pragma once
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace vreport {

// A report is data: bands of printables over named data sets. One engine lays every
// report out (ReportEngine); no report has painting code of its own.
//
// Units: 1/96 inch, measured from the top-left corner of the printable area (inside the
// margins). A Letter page with 12.7 mm margins is 720 wide and 960 high.

enum class PrintableKind {
    Label,      // fixed text
    Field,      // the text of a field of the band's data set (or of dataSet when given)
    RichField,  // a field holding rich text (RTF), laid out at the printable's width
    Rect,       // a framed box
    Line,       // a horizontal line across the printable's width
    SystemDate, // today's date in the short format
    PageNumber, // the number of the page
};

struct Printable {
    PrintableKind kind = PrintableKind::Label;
    QString text;    // the label's text, or the field's name
    QString dataSet; // for fields of another data set than the band's; empty: the band's
    double left = 0;
    double top = 0;
    double width = 0;  // 0: as wide as the text
    double height = 0; // 0: one line of the font
    QString family = QStringLiteral("Arial");
    double pointSize = 10;
    bool bold = false;
    QColor color = Qt::black;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool wrap = true;     // wrap within the width (fields); labels print on one line
    bool stretch = false; // the band grows to the printable's full height
};

struct Band {
    double height = 0;
    QList<Printable> items;
    QString dataSet; // the data set whose current row the band's fields print
};

// What prints after each row of the main data set, in order.
struct Section {
    enum class Kind {
        Child,     // one band, once per main row (fields of any data set's current row)
        SubDetail, // a header band, then one line band per row of dataSet
    };
    Kind kind = Kind::Child;
    Band band;   // the child band, or the sub-detail's header band
    Band line;   // sub-detail: the band per row
    std::optional<Band> lineChild; // sub-detail: printed after each line band
    QString dataSet;               // sub-detail: the rows it iterates
    // The band (or header) stays on the page of the band printed just before it.
    bool keepWithPrevious = false;
};

// A declared data set: its SQL lines, its variables, and its master link.
struct DataSetDef {
    enum class VarType { String, Integer, Float, Date };
    struct Var {
        QString name;
        VarType type = VarType::String;
        QString value; // a declared default value; empty: none
    };
    QString name;
    QStringList sql;
    QList<Var> variables;
    QString master;       // empty: a main data set
    QString masterFields; // the master's fields whose values the detail takes ("A;B")
    QString detailFields; // the detail's variables that take them
};

struct ReportLayout {
    QString className; // the layout's name (e.g. "TrepActVendor")
    QString title;
    QList<DataSetDef> dataSets;
    QString mainDataSet;
    Band columnHeader; // on every page
    Band detail;       // once per row of the main data set
    QList<Section> sections;
    Band pageFooter;   // at the bottom of every page

    const DataSetDef *dataSet(const QString &name) const;
};

// Page geometry shared by every layout.
struct PageGeometry {
    static constexpr double kDotsPerInch = 96.0;
    static constexpr double kPageWidth = 816;   // Letter, 8.5 in
    static constexpr double kPageHeight = 1056; // Letter, 11 in
    static constexpr double kMargin = 48;       // 12.7 mm
    static constexpr double kPrintableWidth = kPageWidth - 2 * kMargin;   // 720
    static constexpr double kPrintableHeight = kPageHeight - 2 * kMargin; // 960
};

} // namespace vreport
