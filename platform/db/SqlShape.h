#pragma once
#include <QString>

namespace vdb {

// The table a query's rows come from when its FROM clause names exactly one table
// ("owner.table" or "table", with an optional alias), as written; empty for joins,
// sub-queries in FROM, set operations, DISTINCT and GROUP BY.
QString singleTableOfQuery(const QString &sql);

// A name written into generated SQL as a quoted identifier.
QString quotedIdentifier(const QString &name);

// A statement that holds a NUL character is refused before it is filtered or run: the
// database would take the NUL for the statement's end and drop what follows it. Gives
// the refusal, which names the NUL's line and position (also set through the pointers,
// 1-based), or an empty text when the statement holds none.
QString nulCharacterRefusal(const QString &sql, int *line = nullptr, int *position = nullptr);
// Raises that refusal as DatabaseError with the NUL's line and position, as the data set
// and the session do before a statement reaches the database.
void refuseNulCharacter(const QString &sql);

} // namespace vdb
