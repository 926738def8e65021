#pragma once
#include "filter/FilterItems.h"
#include "filter/SelectParser.h"

#include <QString>

namespace vfilter {

// The column as a condition writes it: table alias (or table name), ".", field alias
// (or field name); wrapped in Upper(...) for a string criterion that ignores case and
// compares a value.
QString ConditionColumn(const TDCFilterDesc &criterion);

// A value as it stands in a condition. Empty stays empty. Numbers are written as they
// were validated (a signed number in quotes, so that the statement reader reads it
// back); every other value goes in single quotes with its quotes doubled, upper-cased
// when the criterion ignores case. Raises vandrel::Error for a number that does not
// convert, whatever path the value came by.
QString FormatFilterValue(const TDCFilterDesc &criterion, const QString &value);

// The base followed by one line per criterion: "And" and four blanks, then the
// condition; a final line feed. No criteria: the base unchanged.
QString BuildWhereClause(const QString &base, const TDCFilterDescs &criteria);
// As above, with the base's trailing clause (ORDER BY, GROUP BY) after the conditions.
QString BuildWhereClause(const BaseStatement &base, const TDCFilterDescs &criteria);

} // namespace vfilter
