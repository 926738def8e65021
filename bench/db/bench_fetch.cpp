// Measures the data set's fetch of every row (fetch buffer 2500) against a raw SQLite
// prepare/step loop that reads every column value, best of three runs each in CPU time
// of this thread, in one process. Prints "fetch_100k ratio=<dataset/raw> target=1.3" and the same for 1m, and
// the row buffer's memory against the raw size of the values it holds.
#include "BenchTable.h"
#include "db/DataSet.h"
#include "db/Session.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <sqlite3.h>

namespace bench {
// Defined in OdbcFetchLines.cpp. It is called after each size's own lines and takes the raw loop's
// best time as its ratio's denominator.
void printOdbcFetchLines(const QString &folder, const QString &table, double rawSeconds);
}

namespace {

struct RawResult {
    double seconds = 0;
    qint64 rows = 0;
    // A NULL adds nothing.
    qint64 valueBytes = 0; // 8 per number, the length of each text
};

// Timing starts after the file is opened, so opening is not counted but prepare is. The close
// happens after the timer stops.
RawResult rawLoop(const QString &folder, const QString &table)
{
    sqlite3 *db = nullptr;
    const QByteArray file = QDir(folder).filePath(QStringLiteral("BENCH.db")).toUtf8();
    sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    const double started = bench::threadSeconds();
    sqlite3_stmt *stmt = nullptr;
    const QByteArray sql = QStringLiteral("SELECT * FROM %1").arg(table).toUtf8();
    sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
    RawResult result;
    const int columns = sqlite3_column_count(stmt);
    qint64 checksum = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        ++result.rows;
        for (int c = 0; c < columns; ++c) {
            // NULLs and any other type fall to default and add neither bytes nor checksum, so the
            // memory target compares against stored values only.
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER:
                checksum += sqlite3_column_int64(stmt, c);
                result.valueBytes += 8;
                break;
            case SQLITE_FLOAT:
                checksum += qint64(sqlite3_column_double(stmt, c));
                result.valueBytes += 8;
                break;
            case SQLITE_TEXT: {
                const unsigned char *text = sqlite3_column_text(stmt, c);
                const int bytes = sqlite3_column_bytes(stmt, c);
                // Reads the first byte, so the text is actually fetched and not just measured.
                checksum += bytes + (bytes ? text[0] : 0);
                result.valueBytes += bytes;
                break;
            }
            default: break;
            }
        }
    }
    sqlite3_finalize(stmt);
    result.seconds = bench::threadSeconds() - started;
    sqlite3_close(db);
    // Any constant would do; comparing the checksum forces the reads to be computed.
    if (checksum == 42)
        std::puts(""); // keeps the reads from being optimised away
    return result;
}

struct DataSetResult {
    double seconds = 0;
    qint64 rows = 0;
    qint64 bufferBytes = 0;
};

// The time covers open and every fetchMore until it returns zero or less. bufferMemory is read
// after all rows are held, and the data set is destroyed outside the timing.
DataSetResult dataSetFetch(vdb::Session &session, const QString &table)
{
    vdb::DataSet ds;
    ds.setSession(&session);
    ds.setFetchBuffer(2500);
    ds.setSqlText(QStringLiteral("SELECT * FROM %1").arg(table));
    const double started = bench::threadSeconds();
    ds.open();
    while (ds.fetchMore() > 0) {
    }
    DataSetResult result;
    result.seconds = bench::threadSeconds() - started;
    result.rows = ds.recordCount();
    result.bufferBytes = ds.bufferMemory();
    return result;
}

// Raw and data set runs alternate within each pass, and the whole result of each side's fastest
// run is kept, so its rows and bytes come from that run.
void measure(const QString &folder, vdb::Session &session, int rows, const char *label)
{
    const QString table = bench::ensureTable(folder, rows);
    RawResult bestRaw;
    DataSetResult bestSet;
    for (int run = 0; run < 3; ++run) {
        const RawResult raw = rawLoop(folder, table);
        if (run == 0 || raw.seconds < bestRaw.seconds)
            bestRaw = raw;
        const DataSetResult set = dataSetFetch(session, table);
        if (run == 0 || set.seconds < bestSet.seconds)
            bestSet = set;
    }
    // A row mismatch is only reported; the ratios are printed anyway.
    if (bestSet.rows != bestRaw.rows)
        std::fprintf(stderr, "%s: the data set fetched %lld rows, the raw loop %lld\n", label,
                     static_cast<long long>(bestSet.rows), static_cast<long long>(bestRaw.rows));
    // Above 1 means the data set is slower: raw 0.200 s against 0.240 s prints 1.200.
    std::printf("fetch_%s ratio=%.3f target=1.3 (raw %.3f s, data set %.3f s, %lld rows)\n", label,
                bestSet.seconds / bestRaw.seconds, bestRaw.seconds, bestSet.seconds, static_cast<long long>(bestRaw.rows));
    // The value bytes come from the raw run, which is deterministic because the table's contents
    // are fixed.
    std::printf("fetch_memory_%s ratio=%.3f target=1.5 (%.1f buffer bytes per row, %.1f value bytes per row)\n", label,
                double(bestSet.bufferBytes) / double(bestRaw.valueBytes), double(bestSet.bufferBytes) / bestSet.rows,
                double(bestRaw.valueBytes) / bestRaw.rows);
    std::fflush(stdout);
    bench::printOdbcFetchLines(folder, table, bestRaw.seconds);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString folder = bench::benchFolder();
    vdb::Session session;
    // The native session's logon names the folder itself, while the ODBC measure uses a driver
    // string naming BENCH.db.
    session.setLogon({QStringLiteral("BENCH"), QString(), folder});
    try {
        // Builds the 100k table before connect(), so BENCH.db exists by then. measure's own call
        // later finds the count matching and returns at once.
        bench::ensureTable(folder, 100000);
        session.connect();
        measure(folder, session, 100000, "100k");
        // A first run builds the million-row table here, outside any timed section.
        measure(folder, session, 1000000, "1m");
    } catch (const vdb::DatabaseError &e) {
        std::fprintf(stderr, "bench_fetch: %s\n", qPrintable(e.message()));
        return 1;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_fetch: %s\n", e.what());
        return 1;
    }
    return 0;
}
