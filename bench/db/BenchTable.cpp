/*
 * Creates and reuses the SQLite files the fetch benchmarks read. benchFolder makes the data folder
 * and, only when SYS.db is absent, a DUAL table with one row. ensureTable keeps BENCH_<rows> in
 * BENCH.db when its row count already matches, and otherwise drops it and regenerates it from a
 * fixed seed, so every rebuild holds the same values. The check, exec and rowCount helpers wrap
 * the sqlite3 calls, and a failed check throws std::runtime_error.
 */
#include "BenchTable.h"

#include <QDir>
#include <QStringList>
#include <sqlite3.h>
#include <ctime>
#include <stdexcept>

namespace bench {

namespace {

void check(sqlite3 *db, int rc, const char *what)
{
    // DONE and ROW count as success too, so one check serves exec, prepare and step results alike.
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

void exec(sqlite3 *db, const QString &sql)
{
    check(db, sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), "exec");
}

qint64 rowCount(sqlite3 *db, const QString &table)
{
    sqlite3_stmt *stmt = nullptr;
    const QByteArray sql = QStringLiteral("SELECT COUNT(*) FROM %1").arg(table).toUtf8();
    // A missing table fails to prepare and yields -1, which never equals a non-negative requested
    // count, so the table is then built.
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK)
        return -1;
    const qint64 count = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1;
    sqlite3_finalize(stmt);
    return count;
}

} // namespace

QString benchFolder()
{
    const QString folder = QString::fromUtf8(VANDREL_BENCH_DATA_DIR);
    QDir().mkpath(folder);
    const QString sys = QDir(folder).filePath(QStringLiteral("SYS.db"));
    // An existing SYS.db is left as it is; its contents are not inspected.
    if (!QFileInfo::exists(sys)) {
        sqlite3 *db = nullptr;
        sqlite3_open(sys.toUtf8().constData(), &db);
        exec(db, QStringLiteral("CREATE TABLE DUAL (DUMMY VARCHAR2(1)); INSERT INTO DUAL VALUES ('X');"));
        sqlite3_close(db);
    }
    return folder;
}

QString ensureTable(const QString &folder, int rows)
{
    // For example, 100000 rows gives the table name BENCH_100000.
    const QString table = QStringLiteral("BENCH_%1").arg(rows);
    sqlite3 *db = nullptr;
    const QString file = QDir(folder).filePath(QStringLiteral("BENCH.db"));
    check(db, sqlite3_open(file.toUtf8().constData(), &db), "open");
    // Reused only on an exact count; a table with any other count is dropped and rebuilt below.
    if (rowCount(db, table) == rows) {
        sqlite3_close(db);
        return table;
    }
    exec(db, QStringLiteral("DROP TABLE IF EXISTS %1").arg(table));
    exec(db, QStringLiteral("CREATE TABLE %1 (ID NUMBER(10), CODE VARCHAR2(10), NAME VARCHAR2(40), "
                            "DESCRIPTION VARCHAR2(200), AMOUNT NUMBER(12,2), QUANTITY NUMBER(8), CREATED DATE, "
                            "UPDATED DATE, FLAG CHAR(1), NOTE VARCHAR2(100))")
                 .arg(table));
    // All inserts share one transaction, committed at the end.
    exec(db, QStringLiteral("BEGIN"));
    sqlite3_stmt *insert = nullptr;
    const QByteArray sql = QStringLiteral("INSERT INTO %1 VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)").arg(table).toUtf8();
    check(db, sqlite3_prepare_v2(db, sql.constData(), -1, &insert, nullptr), "prepare");
    static const char *const words[] = {"Invoice", "Supplier", "Payment", "Receipt", "Ledger", "Journal", "Order",
                                        "Shipment", "Contract", "Budget"};
    quint32 seed = 12345;
    // Unsigned arithmetic wraps modulo 2^32. Every value below draws from this one sequence in a
    // fixed order, so adding or reordering a next() call changes all later rows.
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    for (int i = 1; i <= rows; ++i) {
        // i % 100000 padded to six digits: i=42 gives C000042 and i=100000 gives C000000, so codes
        // repeat every 100000 rows.
        const QByteArray code = QStringLiteral("C%1").arg(i % 100000, 6, 10, QLatin1Char('0')).toUtf8();
        const QByteArray name = QStringLiteral("%1 %2").arg(QLatin1String(words[next() % 10])).arg(i).toUtf8();
        QByteArray description;
        // Zero to seven words, each followed by a space; zero words leaves the description empty,
        // which is stored as NULL.
        const int parts = int(next() % 8);
        for (int p = 0; p < parts; ++p)
            description += QByteArray(words[next() % 10]) + ' ';
        // For i=15 this gives year 2011, month 04 and day 16, that is "2011-04-16 00:00:00"; years
        // run from 2010 to 2023.
        const QByteArray created =
            QStringLiteral("20%1-%2-%3 00:00:00").arg(10 + i % 14).arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1 + i % 28, 2, 10, QLatin1Char('0')).toUtf8();
        const QByteArray updated =
            QStringLiteral("2024-%1-%2 %3:%4:17").arg(1 + i % 12, 2, 10, QLatin1Char('0')).arg(1 + i % 28, 2, 10, QLatin1Char('0')).arg(i % 24, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0')).toUtf8();
        sqlite3_bind_int64(insert, 1, i);
        // SQLITE_TRANSIENT makes SQLite copy the bytes, since these buffers are rebuilt on every
        // iteration; the literals below can use SQLITE_STATIC.
        sqlite3_bind_text(insert, 2, code.constData(), int(code.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        if (description.isEmpty())
            sqlite3_bind_null(insert, 4);
        else
            sqlite3_bind_text(insert, 4, description.constData(), int(description.size() - 1), SQLITE_TRANSIENT);
        // Amounts from 0.00 to 99999.99.
        sqlite3_bind_double(insert, 5, double(next() % 10000000) / 100.0);
        sqlite3_bind_int64(insert, 6, next() % 1000);
        sqlite3_bind_text(insert, 7, created.constData(), int(created.size()), SQLITE_TRANSIENT);
        // UPDATED is NULL on every third row, NOTE is set on every fifth, and FLAG is Y on odd
        // rows.
        if (i % 3 == 0)
            sqlite3_bind_null(insert, 8);
        else
            sqlite3_bind_text(insert, 8, updated.constData(), int(updated.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 9, i % 2 ? "Y" : "N", 1, SQLITE_STATIC);
        if (i % 5 == 0)
            sqlite3_bind_text(insert, 10, "needs review", -1, SQLITE_STATIC);
        else
            sqlite3_bind_null(insert, 10);
        check(db, sqlite3_step(insert), "insert");
        // Reset lets the statement run again, and every parameter is rebound on the next pass.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    exec(db, QStringLiteral("COMMIT"));
    sqlite3_close(db);
    return table;
}

} // namespace bench
