#pragma once
#include <QList>
#include <QString>

namespace vfilter {

// Word-level look at a statement for the places where the filter joins its conditions
// to the statement: quoted texts, quoted names and comments are passed over, so a word
// inside them counts for nothing.

// The offset of the first clause that follows a query's conditions and stands at the
// parenthesis level of offset from: START WITH, CONNECT BY, GROUP BY, HAVING, ORDER BY
// (or ORDER SIBLINGS BY), FOR UPDATE, OFFSET ... ROWS, FETCH FIRST/NEXT, MODEL, or the ";"
// that ends the statement. -1 when there is none (or when the text leaves that level first).
int findTrailingClause(const QString &text, int from);

// The offset of the word (any case, as a whole word) at the parenthesis level of offset
// from, before offset to; -1 when there is none.
int findWordAtLevel(const QString &text, int from, int to, QLatin1String word);
inline int findWhereWord(const QString &text, int from, int to)
{
    return findWordAtLevel(text, from, to, QLatin1String("WHERE"));
}

// True when the statement combines queries at its top level: UNION, INTERSECT, MINUS
// or EXCEPT outside parentheses.
bool isCompoundQuery(const QString &text);

// The conditions of a WHERE clause, text[from, to), as far as they are joined by AND at
// their own level: the offsets of the joining AND words (not the AND of a BETWEEN, nor
// one inside CASE ... END), and whether an OR joins anything at that level (then the
// AND-joined pieces are no conditions of their own), and whether the clause is unfinished:
// its parentheses do not match, a CASE is left open, or a BETWEEN still waits for its AND
// (a condition joined behind would become part of it, or stand outside the clause).
struct ConditionJoins {
    QList<int> andOffsets;
    bool hasOr = false;
    bool unfinished = false;
};
ConditionJoins splitConditions(const QString &text, int from, int to);

} // namespace vfilter
