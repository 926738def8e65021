// The ODBC backend's fetch measure: the same table read by a data set through the SQLite
// ODBC driver, against the caller's raw SQLite loop. Prints
// "fetch_odbc_<size> ratio=<ODBC data set / raw> target=report": the ratio is reported,
// not held to a target, since it measures the driver as much as the layer. Skipped, with
// a note on stderr, when the driver is not installed.
#include "BenchTable.h"
#include "db/DataSet.h"
#include "db/Session.h"

#include <QDir>
#include <cstdio>

namespace bench {

namespace {

QString sizeLabel(const QString &table)
{
    const int rows = table.section(u'_', -1).toInt();
    return rows % 1000000 == 0 ? QStringLiteral("%1m").arg(rows / 1000000) : QStringLiteral("%1k").arg(rows / 1000);
}

} // namespace

void printOdbcFetchLines(const QString &folder, const QString &table, double rawSeconds)
{
    vdb::Session session;
    session.setLogon({QStringLiteral("BENCH"), QString(),
                      QStringLiteral("Driver=SQLite3;Database=%1").arg(QDir(folder).filePath(QStringLiteral("BENCH.db")))});
    try {
        session.connect();
        double best = 0;
        qint64 rows = 0;
        for (int run = 0; run < 3; ++run) {
            vdb::DataSet ds;
            ds.setSession(&session);
            ds.setFetchBuffer(2500);
            ds.setSqlText(QStringLiteral("SELECT * FROM %1").arg(table));
            const double started = bench::threadSeconds();
            ds.open();
            while (ds.fetchMore() > 0) {
            }
            const double seconds = bench::threadSeconds() - started;
            rows = ds.recordCount();
            if (run == 0 || seconds < best)
                best = seconds;
        }
        std::printf("fetch_odbc_%s ratio=%.3f target=report (raw %.3f s, ODBC data set %.3f s, %lld rows)\n",
                    qPrintable(sizeLabel(table)), best / rawSeconds, rawSeconds, best, static_cast<long long>(rows));
        std::fflush(stdout);
    } catch (const vdb::DatabaseError &e) {
        std::fprintf(stderr, "fetch_odbc_%s skipped: %s\n", qPrintable(sizeLabel(table)), qPrintable(e.message()));
    }
}

} // namespace bench
