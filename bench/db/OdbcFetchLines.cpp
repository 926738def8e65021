// Hook for the ODBC backend's fetch measure ("fetch_odbc_1m ratio=... target=report"):
// it opens the same table through the SQLite ODBC driver and compares with the raw loop.
// Nothing is measured until that backend and its driver are part of the build.
#include <QString>

namespace bench {

void printOdbcFetchLines(const QString &folder, const QString &table, double rawSeconds)
{
    Q_UNUSED(folder);
    Q_UNUSED(table);
    Q_UNUSED(rawSeconds);
}

} // namespace bench
