/*
 * Defines the operator table and two lookups over it: from a row number to the name the dialog
 * shows, and from a statement's word to a row number.
 */
#include "filter/OperationTable.h"

namespace vfilter {

// Rows follow the order of OperationRow. Several rows share a word ("is" twice, "like" three
// times), so a lookup by word gives only the first of them: "like" gives row 10, and the reader
// then picks the like form from the pattern's '%' signs.
const std::array<TOperationInfoRow, kOperationCount> TOperationInfo = {{
    {"", "<None>", 1},
    {"=", "=", 1},
    {"<>", "<>", 1},
    {"<", "<", 1},
    {">", ">", 1},
    {"<=", "<=", 1},
    {">=", ">=", 1},
    {"between", "between", 2},
    {"is", "is null", 1},
    {"is", "is not null", 1},
    {"like", "starts with", 1},
    {"like", "includes", 1},
    {"like", "ends with", 1},
}};

QString operationDisplayName(int row)
{
    // A row outside the table gives an empty name instead of reading past the array.
    if (row < 0 || row >= kOperationCount)
        return QString();
    return QString::fromLatin1(TOperationInfo[size_t(row)].DisplayName);
}

int OperationIndex(const QString &word)
{
    for (int row = 0; row < kOperationCount; ++row) {
        if (word.compare(QLatin1String(TOperationInfo[size_t(row)].SqlWord), Qt::CaseInsensitive) == 0)
            return row;
    }
    return OpNone;
}

} // namespace vfilter
