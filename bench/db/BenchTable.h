#pragma once
#include "ThreadClock.h"
#include <QString>

// The benchmark's owner folder: BENCH.db with tables of N generated rows (ten mixed
// columns, some NULLs) and an empty dictionary SYS.db. Built once and reused.
namespace bench {

QString benchFolder();
// The table with `rows` rows, created when missing; returns its name.
QString ensureTable(const QString &folder, int rows);

} // namespace bench
