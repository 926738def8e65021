#pragma once
#include "db/SqlLexer.h"
#include "db/sqlite/RewriteEdit.h"

namespace vdb::sqlite {

class ColumnCatalog;

// Gives "||", "+" and "-" Oracle's meaning, by edits to the statement's tokens:
// - each operand of "||" counts a NULL as an empty text (IFNULL(operand, '')), and a
//   concatenation that comes out empty is NULL, as Oracle does not tell the two apart;
// - "||" binds like "+" and "-" (left to right), not tighter as in SQLite;
// - "+" and "-" with an operand known to be a date become ORA_DATE_ADD / ORA_DATE_SUB
//   (date ± days, date − date in days). SYSDATE, TO_DATE(...), the date functions and
//   columns the catalog declares DATE are known dates; anything else is left as written.
// - "/" divides without truncating, as Oracle's numbers do ("a * 1.0 / b").
// An expression whose shape the token scan cannot be sure of is left alone.
void rewriteOracleOperators(const QString &sql, const QList<SqlToken> &tokens, const ColumnCatalog *catalog,
                            std::vector<Edit> &edits);

} // namespace vdb::sqlite
