/*
 * Builds a demo database folder in a temporary directory. SYS.db gets DUAL and ALL_USERS. DEMO.db
 * gets ITEMS, filled row by row through one prepared insert inside a single transaction. The valid
 * flag is set only when every step succeeded. Demo then logs a session on to that folder as DEMO
 * and binds a data set to it. showGrid sizes and shows a table view and reports whether the window
 * was exposed.
 */
#include "DemoFolder.h"

#include <QTableView>
#include <QTest>
#include <sqlite3.h>

DemoFolder::DemoFolder(int rows)
{
    // If the temporary directory could not be created, return here and leave m_valid false.
    if (!m_dir.isValid())
        return;
    // The smallest dictionary the backend asks for: SYS with DUAL and the owners.
    sqlite3 *db = nullptr;
    // The && chain stops at the first failing call, so ok records whether both the open and the
    // whole script succeeded.
    bool ok = sqlite3_open(m_dir.filePath("SYS.db").toUtf8().constData(), &db) == SQLITE_OK &&
              sqlite3_exec(db,
                           "CREATE TABLE DUAL (DUMMY VARCHAR2(1)); INSERT INTO DUAL VALUES ('X');"
                           "CREATE TABLE ALL_USERS (USERNAME VARCHAR2(30), USER_ID NUMBER(10), CREATED DATE);"
                           "INSERT INTO ALL_USERS VALUES ('SYS', 0, '2020-01-01 00:00:00');"
                           "INSERT INTO ALL_USERS VALUES ('DEMO', 1, '2020-01-02 00:00:00');",
                           nullptr, nullptr, nullptr) == SQLITE_OK;
    // Close runs even after a failed open, because sqlite3_open can hand back a handle on error,
    // and closing a null handle does nothing.
    sqlite3_close(db);
    db = nullptr;
    if (!ok || sqlite3_open(m_dir.filePath("DEMO.db").toUtf8().constData(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return;
    }
    // ID is an ordinary column: the row id stays the table's own.
    ok = sqlite3_exec(db,
                      "CREATE TABLE ITEMS (ID NUMBER(10), NAME VARCHAR2(30), PRICE NUMBER(10,2),"
                      " OWNER VARCHAR2(30), OBJECT_NAME VARCHAR2(128));"
                      "BEGIN;",
                      nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt *insert = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "INSERT INTO ITEMS VALUES (?, ?, ?, ?, ?)", -1, &insert, nullptr) == SQLITE_OK;
    for (int id = 1; ok && id <= rows; ++id) {
        const QByteArray name = QStringLiteral("Item %1").arg(id).toUtf8();
        // The id is zero-padded to four digits, so id 7 gives OBJECT_0007.
        const QByteArray object = QStringLiteral("OBJECT_%1").arg(id, 4, 10, QLatin1Char('0')).toUtf8();
        sqlite3_bind_int(insert, 1, id);
        // SQLITE_TRANSIENT makes SQLite copy the text, because name is rebuilt on every pass of
        // the loop.
        sqlite3_bind_text(insert, 2, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(insert, 3, id * 1.5);
        // Odd ids get SCOTT and even ids get HR; the literals outlive the statement, so they are
        // bound as static.
        sqlite3_bind_text(insert, 4, id % 2 ? "SCOTT" : "HR", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 5, object.constData(), int(object.size()), SQLITE_TRANSIENT);
        // Reset lets the same prepared statement run again for the next id; the loop ends at the
        // first failure.
        ok = sqlite3_step(insert) == SQLITE_DONE && sqlite3_reset(insert) == SQLITE_OK;
    }
    sqlite3_finalize(insert);
    ok = ok && sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    m_valid = ok;
}

Demo::Demo(int rows) : folder(rows)
{
    session.setLogon({QStringLiteral("DEMO"), QStringLiteral("demo"), folder.path()});
    session.connect();
    dataSet.setSession(&session);
    dataSet.setFetchBuffer(25);
    dataSet.setCommitOnPost(true);
}

void Demo::open(const QString &sql)
{
    // Closing first lets the same data set be reopened with new statement text.
    dataSet.close();
    dataSet.setSqlText(sql);
    dataSet.open();
}

bool showGrid(QTableView &grid)
{
    grid.resize(900, 300);
    grid.show();
    return QTest::qWaitForWindowExposed(&grid);
}
