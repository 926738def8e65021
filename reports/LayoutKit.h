#pragma once
#include "report/ReportLayout.h"

#include <QList>
#include <QString>

namespace reports {

// The suite's report style and small builders, so that each layout reads as the list of
// its bands and printables.
namespace kit {

inline const QColor kNavy{0x00, 0x00, 0x80};
constexpr double kLine10 = 16; // a line of 10 point text
constexpr double kLine8 = 13;  // a line of 8 point text

struct Text {
    double pointSize = 10;
    bool bold = false;
    QColor color = Qt::black;
};

vreport::Printable label(const QString &text, double left, double top, Text style = {});
// A label right-aligned so that it ends at `right`.
vreport::Printable labelEndingAt(const QString &text, double right, double top, Text style = {});
vreport::Printable centredLabel(const QString &text, double top, Text style = {});
vreport::Printable field(const QString &name, double left, double top, double width, Text style = {});
vreport::Printable fieldNoWrap(const QString &name, double left, double top, double width, Text style = {});
vreport::Printable fieldCentred(const QString &name, double left, double top, double width, Text style = {});
vreport::Printable stretchingField(const QString &name, double left, double top, double width, Text style = {});
vreport::Printable rect(double left, double top, double width, double height);
vreport::Printable line(double top);

struct Caption {
    QString text;
    double left;
};

// The column header of every page: the title centred at the top, "Date:" and "Page:" at
// the right end (unless left out), the column captions below.
struct HeaderStyle {
    double titlePointSize = 14;
    Text captions{10, true};
    bool withDateAndPage = true;
    QString subtitle; // centred under the title
};
inline HeaderStyle headerStyle(double titlePointSize, Text captions = Text{10, true})
{
    HeaderStyle style;
    style.titlePointSize = titlePointSize;
    style.captions = captions;
    return style;
}

vreport::Band columnHeader(const QString &title, const QList<Caption> &captions, const HeaderStyle &style = {});
// Where column captions sit in the header; extra printables are placed relative to it.
double captionTop(const HeaderStyle &style);

vreport::Band pageFooter(const QString &text = QStringLiteral("Produced by the Vandrel Series software suite."));

// A band of one line of fields over a data set.
vreport::Band lineBand(const QString &dataSet, const QList<vreport::Printable> &fields, double height = kLine10);

// A sub-detail header: a centred navy title and captions, or a line, title and captions.
vreport::Band sectionHeader(const QString &title, Text titleStyle, const QList<Caption> &captions,
                            Text captionStyle, bool withLine);

vreport::DataSetDef dataSet(const QString &name, const QStringList &sql,
                            const QList<vreport::DataSetDef::Var> &variables = {});
vreport::DataSetDef detailOf(const QString &name, const QStringList &sql, const QString &master,
                             const QString &field, vreport::DataSetDef::VarType type);

} // namespace kit
} // namespace reports
