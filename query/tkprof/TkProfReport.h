#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The overall totals of a tkprof report and the ratios drawn from them.
//
// tkprof's layout puts the totals of the statements the user ran under the heading
// "OVERALL TOTALS FOR ALL NON-RECURSIVE STATEMENTS": two lines below it the column
// heading, then the Parse, Execute and Fetch lines between separators and the line that
// begins with "total". Its fields stand in fixed columns (1-based): count 9-14,
// disk 37-46, query 48-57, current 59-68, rows 71-80.
namespace query {

inline const QString OverallTotalsHeading = QStringLiteral("OVERALL TOTALS FOR ALL NON-RECURSIVE STATEMENTS");

struct TkProfTotals {
    bool totalsFound = false;
    // The totals block as it stands in the report (column heading to total line), an
    // empty line and the three ratio lines.
    QStringList statLines;
    // The bars of the chart in their order: label and value.
    QList<QPair<QString, double>> bars;

    qint64 query = 0;
    qint64 current = 0;
    qint64 rows = 0;
    qint64 diskReads = 0;
    qint64 fetches = 0;
    qint64 fetchRows = 0;
};

// Reads the report's totals. A report without the heading, without a total line below
// it, or with too few lines above the total line for the Fetch line has no totals
// (totalsFound false, nothing else filled). A field that is not a decimal integer
// (leading blanks allowed) raises vandrel::Error naming the text.
TkProfTotals parseTkProfReport(const QStringList &lines);

} // namespace query
