#pragma once
#include <QtGlobal>

namespace demo {

class SqliteDatabase;

// What the generated benchmark owner BIG holds.
struct BenchOwnerSize {
    qint64 ledgerRows = 0;  // rows of BIG.LEDGER_ENTRIES (0: no such table)
    int extraObjects = 0;   // further tables and views, half each
    bool wanted() const { return ledgerRows > 0 || extraObjects > 0; }
};

// Fills the open, empty owner file of BIG. The rows are the same at every build: they
// come from a fixed-seed generator, in one transaction through one prepared insert.
void buildBenchOwner(SqliteDatabase &db, const BenchOwnerSize &size);

} // namespace demo
