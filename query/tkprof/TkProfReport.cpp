/*
 * Reads the overall non-recursive totals from tkprof's report lines: finds the heading, walks down
 * to the total line, cuts integers from fixed columns of the total and Fetch lines, then derives
 * per-row, per-fetch and miss-rate ratios. The results go out twice, as text lines for the memo
 * and as chart bars in a fixed order.
 */
#include "TkProfReport.h"

#include "core/Errors.h"

namespace query {

namespace {

constexpr int BlockOffset = 2; // the column heading, two lines below the title
// The Fetch line stands two above the total line, with the separator between them.
constexpr int FetchAboveTotal = 2;

struct Columns {
    int first;
    int last;
};
constexpr Columns CountColumns{9, 14};
constexpr Columns DiskColumns{37, 46};
constexpr Columns QueryColumns{48, 57};
constexpr Columns CurrentColumns{59, 68};
constexpr Columns RowsColumns{71, 80};

// A fixed-column field as a decimal integer; leading blanks are allowed, nothing else.
qint64 integerInColumns(const QString &line, Columns columns)
{
    // Columns are 1-based and inclusive, so rows 71-80 becomes mid(70, 10); a line too short for
    // the field gives an empty string, which fails to parse and raises.
    const QString text = line.mid(columns.first - 1, columns.last - columns.first + 1);
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == QLatin1Char(' '))
        ++start;
    const QString digits = text.mid(start);
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok, 10);
    // A leading plus sign is rejected as well, so blanks are the only thing allowed before the
    // digits.
    if (!ok || digits.startsWith(QLatin1Char('+')))
        throw vandrel::Error(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

// A zero divisor gives 0 instead of infinity or NaN, so the text lines always print a number.
double ratio(double dividend, double divisor) { return divisor == 0 ? 0.0 : dividend / divisor; }

} // namespace

TkProfTotals parseTkProfReport(const QStringList &lines)
{
    TkProfTotals totals;
    const qsizetype heading = lines.indexOf(OverallTotalsHeading);
    if (heading < 0)
        return totals;
    const qsizetype blockStart = heading + BlockOffset;
    qsizetype totalLine = -1;
    for (qsizetype i = blockStart; i < lines.size(); ++i) {
        if (lines.at(i).startsWith(QLatin1String("total"))) {
            totalLine = i;
            break;
        }
    }
    // The Fetch line must not lie above the block start: with the heading at 10, the block starts
    // at 12, and a total at 13 would put Fetch at 11, so no totals.
    if (totalLine < 0 || totalLine - FetchAboveTotal < blockStart)
        return totals;

    totals.totalsFound = true;
    for (qsizetype i = blockStart; i <= totalLine; ++i)
        totals.statLines.append(lines.at(i));
    totals.statLines.append(QString());

    const QString &total = lines.at(totalLine);
    const QString &fetch = lines.at(totalLine - FetchAboveTotal);
    totals.query = integerInColumns(total, QueryColumns);
    totals.current = integerInColumns(total, CurrentColumns);
    totals.rows = integerInColumns(total, RowsColumns);
    totals.fetchRows = integerInColumns(fetch, RowsColumns);
    totals.fetches = integerInColumns(fetch, CountColumns);
    totals.diskReads = integerInColumns(total, DiskColumns);

    const qint64 blockReads = totals.query + totals.current;
    // Logical reads are the same sum as block reads, query plus current.
    const qint64 logicalReads = blockReads;
    const double blockReadsPerRow = ratio(double(blockReads), double(totals.rows));
    const double rowsPerFetch = ratio(double(totals.fetchRows), double(totals.fetches));
    // For example, query 900, current 100 and disk 50 give 1000 block reads and a miss rate of
    // 5.00.
    const double missRate = ratio(double(totals.diskReads), double(blockReads)) * 100.0;

    totals.statLines.append(QString::asprintf("BlockReadsPerRow:%-11.4f", blockReadsPerRow)
                            + QString::asprintf("Rows Processed:%-10lld", totals.rows)
                            + QString::asprintf("BlockReads:%-10lld", blockReads));
    totals.statLines.append(QString::asprintf("DiskReads:%-18lld", totals.diskReads)
                            + QString::asprintf("LogicalReads:%-12lld", logicalReads)
                            + QString::asprintf("DB Cache MissRate:%-3.2f", missRate) + QStringLiteral("%"));
    totals.statLines.append(QString::asprintf("RowsPerFetch:%-15.2f", rowsPerFetch)
                            + QString::asprintf("Fetches:%-10lld", totals.fetches));

    auto bar = [&totals](const char *label, double value) { totals.bars.append({QString::fromLatin1(label), value}); };
    // A ratio bar appears only when its divisor is non-zero, so a 0 from ratio() is never charted
    // as a measured value.
    if (blockReads != 0)
        bar("DB Cache MissRate", missRate);
    bar("BlockReads", double(blockReads));
    bar("DiskReads", double(totals.diskReads));
    bar("LogicalReads", double(logicalReads));
    if (totals.fetches != 0)
        bar("RowsPerFetch", rowsPerFetch);
    bar("Fetches", double(totals.fetches));
    bar("Rows Processed", double(totals.rows));
    if (totals.rows != 0)
        bar("BlockReadsPerRow", blockReadsPerRow);
    return totals;
}

} // namespace query
