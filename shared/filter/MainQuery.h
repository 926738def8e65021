#pragma once
#include "filter/SelectParser.h"

#include <QString>

namespace vfilter {

// The parts of a statement around its main query, the one whose WHERE clause the filter
// reads and writes: the WITH items before it, and a FROM list that may join its items
// the ANSI way.

// Where the main query's SELECT begins: the cursor's position, or behind the WITH items
// when the statement opens with WITH (each "name [(columns)] AS (query)", a nested WITH
// inside its parentheses). Sets withText to the WITH clause (empty without one). Raises
// vandrel::Error naming the form when the WITH clause holds what the filter does not
// pass over (a function or procedure, SEARCH or CYCLE, a main query that is no SELECT).
int skipWithClause(SqlCursor &cursor, QString &withText);

// The names of the WITH items of a WITH clause, upper-cased, in order.
QStringList withItemNames(const QString &withText);

// Reads the FROM list up to WHERE (or the cursor text's end): items separated by commas
// or joined by [INNER | CROSS | LEFT | RIGHT | FULL [OUTER]] JOIN (or APPLY), each with
// its alias; an item in parentheses (an inline view) is one item; ON conditions are
// passed over. A NATURAL join and a join with USING are refused with vandrel::Error:
// their common columns take no table name, so a condition the filter writes on one
// would be refused by the database.
void ReadFromList(SqlCursor &cursor, NameList &list);

} // namespace vfilter
