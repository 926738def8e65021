#pragma once
#include "OwnerSchema.h"

#include <QList>

namespace demo {

class SqliteDatabase;

// Fills the optimizer statistics of the derived dictionary rows as an ANALYZE would:
// real row counts, average row and column lengths, distinct values and nulls per
// column, distinct keys per index, and block counts and extent sizes that follow
// from them. Runs last, when every row of every owner is in. Tables that a cross-owner
// script named in the temporary table NOT_ANALYZED (OWNER, TABLE_NAME) keep no statistics.
void gatherStatistics(SqliteDatabase &db, const QList<OwnerSchema> &schemas);

} // namespace demo
