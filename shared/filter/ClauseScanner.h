#pragma once
#include <QString>

namespace vfilter {

// Word-level look at a statement for the places where the filter joins its conditions
// to the statement: quoted texts, quoted names and comments are passed over, so a word
// inside them counts for nothing.

// True when the text holds the word WHERE (any case, as a whole word).
bool containsWhereWord(const QString &text);

// The offset of the first ORDER BY or GROUP BY that starts at or after notBefore and
// stands at the parenthesis level of offset from; -1 when there is none (or when the
// text leaves that level first).
int findTrailingClause(const QString &text, int from, int notBefore);

// What closes a comment or quoted text that the text leaves open at its end: "*/",
// "'", a double quote, or a line break for a "--" comment; empty when nothing is open.
QString closingOfOpenText(const QString &text);

} // namespace vfilter
