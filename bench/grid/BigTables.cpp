/*
 * Builds the benchmark database in a temporary folder. The constructor first writes SYS.db with a
 * one-row DUAL table, then opens BIG.db and fills two tables through `fill`. The first failure
 * stores its text in `m_error` and returns with `m_valid` still false. `m_db` is open only while
 * the constructor runs, so `fill` works only from inside it.
 */
#include "BigTables.h"

#include <sqlite3.h>

BigTables::BigTables()
{
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return;
    }
    // The backend wants the dictionary owner beside the data.
    sqlite3 *sys = nullptr;
    // `&&` skips the insert when the open fails, and the handle is closed either way.
    const bool sysOk = sqlite3_open(m_dir.filePath(QStringLiteral("SYS.db")).toUtf8().constData(), &sys) == SQLITE_OK &&
                       sqlite3_exec(sys, "CREATE TABLE DUAL (DUMMY VARCHAR2(1)); INSERT INTO DUAL VALUES ('X');",
                                    nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(sys);
    if (!sysOk) {
        m_error = QStringLiteral("cannot write SYS.db");
        return;
    }
    if (sqlite3_open(m_dir.filePath(QStringLiteral("BIG.db")).toUtf8().constData(), &m_db) != SQLITE_OK) {
        m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_close(m_db);
        return;
    }
    // Journal and syncing off speed up a million inserts; nothing needs to survive a crash in a
    // temporary folder.
    sqlite3_exec(m_db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;", nullptr, nullptr, nullptr);
    // `&&` leaves ROWS_1M unbuilt when ROWS_1K fails.
    m_valid = fill("ROWS_1K", 1000) && fill("ROWS_1M", 1000000);
    sqlite3_close(m_db);
    m_db = nullptr;
}

bool BigTables::fill(const char *table, int rows)
{
    const QByteArray create = QByteArray("CREATE TABLE ") + table +
                              " (ID INTEGER, NAME VARCHAR2(30), AMOUNT NUMBER(12,2), CODE VARCHAR2(8))";
    const QByteArray insertSql = QByteArray("INSERT INTO ") + table + " VALUES (?, ?, ?, ?)";
    sqlite3_stmt *insert = nullptr;
    // Every row goes through one prepared statement inside one transaction; if any step fails,
    // `ok` is false and the loop never runs.
    bool ok = sqlite3_exec(m_db, create.constData(), nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(m_db, insertSql.constData(), -1, &insert, nullptr) == SQLITE_OK;
    char name[32];
    char code[16];
    for (int id = 1; ok && id <= rows; ++id) {
        // For id 12345 the name is "Row 012345", the code "C2345" (12345 % 10000) and the amount
        // 3086.25.
        const int nameLength = snprintf(name, sizeof name, "Row %06d", id);
        const int codeLength = snprintf(code, sizeof code, "C%04d", id % 10000);
        sqlite3_bind_int(insert, 1, id);
        sqlite3_bind_text(insert, 2, name, nameLength, SQLITE_STATIC);
        sqlite3_bind_double(insert, 3, id * 0.25);
        sqlite3_bind_text(insert, 4, code, codeLength, SQLITE_STATIC);
        // The statement is reset before the next binding, and the first failing row ends the loop.
        ok = sqlite3_step(insert) == SQLITE_DONE && sqlite3_reset(insert) == SQLITE_OK;
    }
    sqlite3_finalize(insert);
    ok = ok && sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok)
        m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
    return ok;
}
