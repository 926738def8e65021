#include "db/odbc/OdbcRowBlock.h"

#include "db/odbc/OdbcText.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <sqlext.h>

namespace vdb::odbc {

namespace {

// At most this many rows a block, and no more memory than this for a block's buffers.
constexpr SQLULEN mostRows = 256;
constexpr SQLLEN blockBytes = 4 << 20;
// Room per text value in characters, the terminator included; longer values are read again.
constexpr SQLLEN textCharacters = 256;
// Oracle's longest NUMBER text (40 digits, sign, point, exponent) fits with room.
constexpr SQLLEN digitSpace = 160;

std::atomic<bool> ignorePositioning{false};

bool readsBlockRowsAgain(SQLHDBC connection)
{
    SQLUINTEGER extensions = 0;
    if (!SQL_SUCCEEDED(SQLGetInfo(connection, SQL_GETDATA_EXTENSIONS, &extensions, sizeof(extensions), nullptr)))
        return false;
    // SQL_GD_BLOCK promises SQLGetData on any row of a block once SQLSetPos positioned the
    // cursor there; SQL_GD_BOUND lets it read a bound column.
    constexpr SQLUINTEGER needed = SQL_GD_BLOCK | SQL_GD_BOUND | SQL_GD_ANY_ORDER;
    return (extensions & needed) == needed;
}

// Whether the driver says it positions a cursor on a row of its block (SQL_CA1_POS_POSITION).
// A forward-only cursor is asked of first; psqlODBC says it of its keyset cursors only,
// and positions a forward-only one all the same.
bool positionsBlockRows(SQLHDBC connection)
{
    if (ignorePositioning)
        return false;
    for (const SQLUSMALLINT info : {SQLUSMALLINT(SQL_FORWARD_ONLY_CURSOR_ATTRIBUTES1),
                                    SQLUSMALLINT(SQL_STATIC_CURSOR_ATTRIBUTES1), SQLUSMALLINT(SQL_KEYSET_CURSOR_ATTRIBUTES1)}) {
        SQLUINTEGER attributes = 0;
        if (SQL_SUCCEEDED(SQLGetInfo(connection, info, &attributes, sizeof(attributes), nullptr))
            && (attributes & SQL_CA1_POS_POSITION) != 0)
            return true;
    }
    return false;
}

// Whether a text of the column may be longer than its bound room (its size unknown, or
// larger).
bool mayOutgrowRoom(const ColumnInfo &column)
{
    switch (column.type) {
    case FieldType::String:
    case FieldType::RowId:
        return column.size <= 0 || column.size >= textCharacters;
    case FieldType::LongText:
        return true;
    default:
        return false;
    }
}

} // namespace

bool OdbcRowBlock::bind(SQLHSTMT statement, SQLHDBC connection, const QList<ColumnInfo> &columns,
                        const std::vector<bool> &asDigits)
{
    m_columns.clear();
    clear();
    if (columns.isEmpty() || !readsBlockRowsAgain(connection))
        return false;
    // Without positioning, a text longer than its room is read from a block of one row.
    const bool oneRow = !positionsBlockRows(connection) && std::any_of(columns.begin(), columns.end(), mayOutgrowRoom);
    std::vector<Column> bound(size_t(columns.size()));
    SQLLEN rowBytes = 0;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        Column &column = bound[size_t(i)];
        if (asDigits[size_t(i)]) {
            column.cType = SQL_C_CHAR;
            column.width = digitSpace;
            rowBytes += column.width;
            continue;
        }
        switch (columns[i].type) {
        case FieldType::Integer:
            column.cType = SQL_C_SBIGINT;
            column.width = sizeof(SQLBIGINT);
            break;
        case FieldType::Float:
            column.cType = SQL_C_DOUBLE;
            column.width = sizeof(double);
            break;
        case FieldType::Date:
            column.cType = SQL_C_TYPE_TIMESTAMP;
            column.width = sizeof(SQL_TIMESTAMP_STRUCT);
            break;
        case FieldType::String:
        case FieldType::LongText:
        case FieldType::RowId:
            column.cType = SQL_C_WCHAR;
            column.width = textCharacters * SQLLEN(sizeof(SQLWCHAR));
            break;
        case FieldType::Blob:
            return false;
        }
        rowBytes += column.width;
    }
    m_rows = oneRow ? 1 : qBound<SQLULEN>(1, SQLULEN(blockBytes / qMax<SQLLEN>(rowBytes, 1)), mostRows);
    m_status.assign(m_rows, SQL_ROW_SUCCESS);
    bool ok = SQL_SUCCEEDED(SQLSetStmtAttr(statement, SQL_ATTR_ROW_BIND_TYPE,
                                           reinterpret_cast<SQLPOINTER>(SQL_BIND_BY_COLUMN), 0))
              && SQL_SUCCEEDED(SQLSetStmtAttr(statement, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(m_rows), 0))
              && SQL_SUCCEEDED(SQLSetStmtAttr(statement, SQL_ATTR_ROWS_FETCHED_PTR, &m_fetched, 0))
              && SQL_SUCCEEDED(SQLSetStmtAttr(statement, SQL_ATTR_ROW_STATUS_PTR, m_status.data(), 0));
    for (size_t i = 0; ok && i < bound.size(); ++i) {
        Column &column = bound[i];
        column.data.resize(size_t(column.width) * m_rows);
        column.lengths.resize(m_rows);
        ok = SQL_SUCCEEDED(SQLBindCol(statement, SQLUSMALLINT(i + 1), column.cType, column.data.data(), column.width,
                                      column.lengths.data()));
    }
    if (!ok) { // back to one row a fetch, as before
        SQLFreeStmt(statement, SQL_UNBIND);
        SQLSetStmtAttr(statement, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(SQLULEN(1)), 0);
        SQLSetStmtAttr(statement, SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0);
        SQLSetStmtAttr(statement, SQL_ATTR_ROW_STATUS_PTR, nullptr, 0);
        return false;
    }
    m_columns = std::move(bound);
    return true;
}

void OdbcRowBlock::setIgnorePositioning(bool ignore)
{
    ignorePositioning = ignore;
}

SQLRETURN OdbcRowBlock::fetch(SQLHSTMT statement)
{
    clear();
    const SQLRETURN rc = SQLFetch(statement);
    if (!SQL_SUCCEEDED(rc))
        m_fetched = 0;
    return rc;
}

bool OdbcRowBlock::take(qsizetype column, Cell &cell) const
{
    const Column &bound = m_columns[size_t(column)];
    const SQLLEN length = bound.lengths[m_next];
    const char *value = bound.data.data() + size_t(bound.width) * m_next;
    cell.null = length == SQL_NULL_DATA;
    cell.heldText = {};
    if (cell.null) {
        cell.text.resize(0);
        cell.digits.resize(0);
        return true;
    }
    switch (bound.cType) {
    case SQL_C_SBIGINT: {
        SQLBIGINT whole = 0;
        std::memcpy(&whole, value, sizeof(whole));
        cell.integer = whole;
        return true;
    }
    case SQL_C_DOUBLE:
        std::memcpy(&cell.real, value, sizeof(cell.real));
        return true;
    case SQL_C_TYPE_TIMESTAMP:
        std::memcpy(&cell.stamp, value, sizeof(cell.stamp));
        return true;
    case SQL_C_CHAR:
        if (length < 0 || length >= bound.width)
            return false;
        cell.digits = QByteArray(value, qsizetype(length));
        return true;
    default: // SQL_C_WCHAR
        if (length < 0 || length >= bound.width) // SQL_NO_TOTAL or cut: read it whole
            return false;
        cell.heldText = QStringView(reinterpret_cast<const QChar *>(value), wideLength(length));
        return true;
    }
}

} // namespace vdb::odbc
