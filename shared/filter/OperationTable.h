#pragma once
#include <QString>
#include <array>

namespace vfilter {

// One row of the operator table: the word the statement uses, the name the dialog
// shows, and how many values the row takes (carried, consulted by nothing).
struct TOperationInfoRow {
    const char *SqlWord;
    const char *DisplayName;
    int ValueCount;
};

// Row numbers of the operator table.
enum OperationRow : int {
    OpNone = 0,
    OpEqual = 1,
    OpNotEqual = 2,
    OpLess = 3,
    OpGreater = 4,
    OpLessOrEqual = 5,
    OpGreaterOrEqual = 6,
    OpBetween = 7,
    OpIsNull = 8,
    OpIsNotNull = 9,
    OpStartsWith = 10,
    OpIncludes = 11,
    OpEndsWith = 12,
};
inline constexpr int kOperationCount = 13;

extern const std::array<TOperationInfoRow, kOperationCount> TOperationInfo;

QString operationDisplayName(int row);
// The first row whose SqlWord equals the word without regard to case; 0 when none does.
int OperationIndex(const QString &word);
// Rows 10 to 12, which test string fields only.
inline bool isLikeOperation(int row) { return row >= OpStartsWith && row <= OpEndsWith; }
// Rows 0, 8 and 9 take no value (and no case switch).
inline bool takesNoValue(int row) { return row == OpNone || row == OpIsNull || row == OpIsNotNull; }

} // namespace vfilter
