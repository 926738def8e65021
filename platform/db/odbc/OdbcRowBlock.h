#pragma once
#include "db/Types.h"
#include "db/odbc/OdbcValues.h"

#include <QList>
#include <sql.h>
#include <vector>

namespace vdb::odbc {

// Rows fetched a block at a time: every result column bound to an array, one SQLFetch
// filling many rows. A call through the driver manager per row and column costs more than
// the values themselves, so a result is read this way whenever the driver can read a
// block's row again column by column (SQL_GD_BLOCK and SQL_GD_BOUND): a text longer than
// its bound room, and only such a text, is then read whole with SQLSetPos and SQLGetData.
// That needs a driver that positions a block's rows; one that says it positions none
// still gets blocks for results whose texts all fit their room, and one row per fetch
// (bound all the same, a long text read whole from the one row) for the others.
// A result with a binary column, or a driver without those, is read a row at a time.
class OdbcRowBlock {
public:
    // Tests: makes the layer believe the driver positions no cursor (true), or asks the
    // driver again (false).
    static void setIgnorePositioning(bool ignore);

    // Binds the columns for block fetches when the driver and the columns allow it; false
    // leaves the statement as it was (one row a fetch, nothing bound).
    bool bind(SQLHSTMT statement, SQLHDBC connection, const QList<ColumnInfo> &columns,
              const std::vector<bool> &asDigits);
    bool isBound() const { return !m_columns.empty(); }

    // Fetches the next block; its rows are then taken one by one.
    SQLRETURN fetch(SQLHSTMT statement);
    void clear() { m_fetched = m_next = 0; }
    bool hasRow() const { return m_next < m_fetched; }
    // The 1-based position of the row take() reads next, for SQLSetPos.
    SQLSETPOSIROW position() const { return SQLSETPOSIROW(m_next + 1); }
    // A block of one row: SQLGetData reads that row without SQLSetPos.
    bool holdsOneRow() const { return m_rows == 1; }
    bool rowFailed() const { return m_status[m_next] == SQL_ROW_ERROR; }

    // Copies column `column` of the next row into `cell`; false when the value did not fit
    // its bound room (a long text, or digits longer than any number), so the caller reads it
    // whole. advance() then moves on to the row after.
    bool take(qsizetype column, Cell &cell) const;
    void advance() { ++m_next; }

private:
    struct Column {
        SQLSMALLINT cType = 0;
        SQLLEN width = 0; // bytes per row
        std::vector<char> data;
        std::vector<SQLLEN> lengths;
    };
    std::vector<Column> m_columns;
    std::vector<SQLUSMALLINT> m_status;
    SQLULEN m_rows = 0;
    SQLULEN m_fetched = 0;
    SQLULEN m_next = 0;
};

} // namespace vdb::odbc
