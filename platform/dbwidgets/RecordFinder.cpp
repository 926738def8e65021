/*
 * Searches a data set's rows for a field whose text matches whole, by prefix or anywhere, in
 * either case, fetching more rows when the search runs past those already read.
 */
#include "dbwidgets/RecordFinder.h"

#include "db/DataSet.h"

namespace vandrel {

namespace {
bool matches(const QString &value, const RecordMatch &match)
{
    const Qt::CaseSensitivity cs = match.caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    switch (match.mode) {
    case MatchMode::Exact: return value.compare(match.text, cs) == 0;
    case MatchMode::Prefix: return value.startsWith(match.text, cs);
    case MatchMode::Anywhere: return value.contains(match.text, cs);
    }
    return false;
}
} // namespace

int findRecord(vdb::DataSet &dataSet, const RecordMatch &match, int startRow)
{
    if (!dataSet.isActive() || match.column < 0 || match.column >= dataSet.fieldCount())
        return -1;
    // A negative start row begins at 0. The loop ends only on a match or when no further rows can
    // be fetched.
    for (int row = qMax(0, startRow);; ++row) {
        // Rows are read as they are fetched, one fetch buffer at a time.
        while (row >= dataSet.recordCount()) {
            if (dataSet.allFetched() || dataSet.fetchMore() == 0)
                return -1;
        }
        if (matches(dataSet.text(row, match.column), match))
            return row;
    }
}

} // namespace vandrel
