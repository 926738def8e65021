#pragma once
#include <QStringList>

// The statements of the Statistics and Graph pages: the cache (class 8) and SQL (class
// 64) statistics above zero of the session that runs them.
namespace query {

// After each statement: NAME, VALUE by name, then value.
QStringList afterStatementStatisticsSql();
// Live graphing: CLASS, NAME, VALUE, the SQL statistics first.
QStringList liveStatisticsSql();

} // namespace query
