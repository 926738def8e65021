#pragma once
#include <QString>

namespace vdb {
class DataSet;
}

namespace vandrel {

// How a field's text must match the searched text.
enum class MatchMode { Exact, Prefix, Anywhere };

struct RecordMatch {
    int column = 0;
    QString text;
    MatchMode mode = MatchMode::Exact;
    bool caseSensitive = false;
};

// The first record from startRow on whose field matches, fetching further rows of the
// data set as needed; -1 when none does. Does not move the current record.
int findRecord(vdb::DataSet &dataSet, const RecordMatch &match, int startRow = 0);

} // namespace vandrel
