#pragma once
#include <QString>

// The benchmark's owner folder: BENCH.db with tables of N generated rows (ten mixed
// columns, some NULLs) and an empty dictionary SYS.db. Built once and reused.
namespace bench {

QString benchFolder();
// CPU time of the calling thread, in seconds: both sides of a measure are timed by it, so
// that other work on a busy machine does not blur the ratio (the fetch runs in the
// calling thread; the kernel's work for it counts too).
double threadSeconds();
// The table with `rows` rows, created when missing; returns its name.
QString ensureTable(const QString &folder, int rows);

} // namespace bench
