#pragma once
#include <QString>

namespace vdb {

// The table a query's rows come from when its FROM clause names exactly one table
// ("owner.table" or "table", with an optional alias), as written; empty for joins,
// sub-queries in FROM, set operations, DISTINCT and GROUP BY.
QString singleTableOfQuery(const QString &sql);

// A name written into generated SQL as a quoted identifier.
QString quotedIdentifier(const QString &name);

} // namespace vdb
