// Fetching rows of an OdbcStatement and reading their values.
#include "db/odbc/OdbcStatement.h"

#include "db/odbc/OdbcDiagnostics.h"
#include "db/odbc/OdbcText.h"

#include <sqlext.h>

namespace vdb::odbc {

namespace {

// Characters read per SQLGetData call for text; longer values arrive in pieces.
constexpr qsizetype textPieceCharacters = 4096;
// The largest piece asked for when the driver tells how much is left.
constexpr qsizetype largestPieceCharacters = 1 << 20;
// Binary data has no terminator, so every byte of a piece of this size holds data.
constexpr SQLLEN binaryPieceBytes = 65536;

// Returned by cell() for a valid column when no row is current: before the first fetch, after the
// cursor closes, or after a row failed partway.
const Cell nullCell;

} // namespace

bool OdbcStatement::fetch()
{
    if (!m_cursorOpen)
        return false;
    const SQLHSTMT h = handle();
    // Rows left in an already fetched block need no driver call, so the break is seen only through
    // the flags, without registering with enterDriver.
    if (m_block.hasRow()) { // the rest of a fetched block
        if (m_slot->breakRequested || m_link->breakPending()) {
            closeCursor();
            throw OdbcLink::breakError();
        }
        readBlockRow();
        return true;
    }
    m_link->enterDriver(m_slot); // another statement of the connection may have run since
    // Looked at after registering: a break from now on cancels the fetch or sets the flags.
    if (m_slot->breakRequested || m_link->breakPending()) {
        m_link->leaveDriver(m_slot.get());
        closeCursor();
        throw OdbcLink::breakError();
    }
    // A bound block fills many rows at once. Otherwise the one fetched row is read column by
    // column with SQLGetData in readRow.
    const SQLRETURN rc = m_block.isBound() ? m_block.fetch(h) : SQLFetch(h);
    m_link->leaveDriver(m_slot.get());
    // A block fetch that succeeds but delivers no row ends the result just as SQL_NO_DATA does.
    if (rc == SQL_NO_DATA || (SQL_SUCCEEDED(rc) && m_block.isBound() && !m_block.hasRow())) {
        closeCursor();
        return false;
    }
    if (!SQL_SUCCEEDED(rc)) {
        // Once a break was asked for, a failed fetch counts as the break, unless the diagnostics
        // show the connection itself was lost.
        if (m_link->wasBroken(m_slot.get()) && !connectionLost(readDiagnostics(SQL_HANDLE_STMT, h))) {
            closeCursor(); // the fetch the break cancelled
            throw OdbcLink::breakError();
        }
        failCursor(QStringLiteral("fetching a row"));
    }
    if (m_block.isBound())
        readBlockRow();
    else
        readRow();
    return true;
}

void OdbcStatement::readBlockRow()
{
    m_hasRow = false;
    // A row the driver marked as failed within the block fails the whole cursor. Diagnostics are
    // read before it closes.
    if (m_block.rowFailed())
        failCursor(QStringLiteral("fetching a row"));
    // Resizing keeps the existing cells, so their text and byte buffers are reused from row to
    // row.
    m_cells.resize(size_t(m_columns.size()));
    bool positioned = false;
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        Cell &cell = m_cells[size_t(i)];
        cell.asDigits = m_asDigits[size_t(i)];
        // A value that fits its bound room is copied straight from the block. Otherwise it is read
        // whole from the driver below.
        if (m_block.take(i, cell))
            continue;
        const auto column = SQLUSMALLINT(i + 1);
        // The cursor is positioned at most once per row, and only before the first value that
        // needs SQLGetData. A one-row block is already on its row.
        if (!positioned && !m_block.holdsOneRow()) { // SQLGetData reads the row the cursor is positioned on
            if (!SQL_SUCCEEDED(SQLSetPos(handle(), m_block.position(), SQL_POSITION, SQL_LOCK_NO_CHANGE)))
                failCursor(QStringLiteral("reading column %1").arg(m_columns[i].name));
            positioned = true;
        }
        if (cell.asDigits)
            readDigits(column, cell);
        else
            readText(column, cell);
    }
    // The block advances only after every column is read, so position() names this row for the
    // whole loop.
    m_block.advance();
    m_hasRow = true;
}

void OdbcStatement::readRow()
{
    const SQLHSTMT h = handle();
    m_hasRow = false;
    m_cells.resize(size_t(m_columns.size()));
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        const auto column = SQLUSMALLINT(i + 1);
        Cell &cell = m_cells[size_t(i)];
        SQLLEN indicator = 0;
        SQLRETURN rc = SQL_SUCCESS;
        cell.asDigits = m_asDigits[size_t(i)];
        if (cell.asDigits) {
            readDigits(column, cell);
            continue;
        }
        // Fixed-size types read straight into the cell. Text, blob and digit columns fill the cell
        // themselves and skip the null check below with continue.
        switch (m_columns[i].type) {
        case FieldType::Integer: {
            SQLBIGINT value = 0;
            rc = SQLGetData(h, column, SQL_C_SBIGINT, &value, 0, &indicator);
            cell.integer = value;
            break;
        }
        case FieldType::Float:
            rc = SQLGetData(h, column, SQL_C_DOUBLE, &cell.real, 0, &indicator);
            break;
        case FieldType::Date:
            // Of the fixed-size reads, only the timestamp passes its size; the integer and double
            // reads pass 0.
            rc = SQLGetData(h, column, SQL_C_TYPE_TIMESTAMP, &cell.stamp, sizeof(cell.stamp), &indicator);
            break;
        case FieldType::Blob:
            readBinary(column, cell);
            continue;
        case FieldType::String:
        case FieldType::LongText:
        case FieldType::RowId:
            readText(column, cell);
            continue;
        }
        if (!SQL_SUCCEEDED(rc))
            failCursor(QStringLiteral("reading column %1").arg(m_columns[i].name));
        cell.null = indicator == SQL_NULL_DATA;
    }
    m_hasRow = true;
}

// The indicator of each piece gives the length still left before that call. For example, a
// 10000-character text first returns 4095 characters with 20000 bytes reported. The next piece
// then asks for min(10000 − 4095 + 1, 1<<20) = 5906 characters and takes the remaining 5905 in one
// call.
void OdbcStatement::readText(SQLUSMALLINT column, Cell &cell)
{
    const SQLHSTMT h = handle();
    if (m_textBuffer.empty())
        m_textBuffer.resize(size_t(textPieceCharacters));
    // A larger buffer lives only for this column. m_textBuffer stays at the piece size for the
    // next values.
    std::vector<SQLWCHAR> larger;
    SQLWCHAR *buffer = m_textBuffer.data();
    qsizetype characters = qsizetype(m_textBuffer.size());
    cell.text.resize(0); // keeps the capacity for the next row
    cell.heldText = {};
    cell.null = false;
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN rc = SQLGetData(h, column, SQL_C_WCHAR, buffer, SQLLEN(characters * sizeof(SQLWCHAR)), &indicator);
        if (rc == SQL_NO_DATA)
            return; // the previous piece was the last
        if (!SQL_SUCCEEDED(rc))
            failCursor(QStringLiteral("reading column %1").arg(m_columns[column - 1].name));
        if (indicator == SQL_NULL_DATA) {
            cell.null = true;
            return;
        }
        const qsizetype room = characters - 1; // the driver ends each piece with a terminator
        // A piece is cut when the driver warns and either gives no total or the total exceeds the
        // room. A warning for any other reason still takes the whole reported length.
        const bool cut = rc == SQL_SUCCESS_WITH_INFO && (indicator == SQL_NO_TOTAL || wideLength(indicator) > room);
        cell.text.append(reinterpret_cast<const QChar *>(buffer), cut ? room : wideLength(indicator));
        if (!cut)
            return;
        if (indicator != SQL_NO_TOTAL) {
            // The driver said how much is left: fetch the rest in one (bounded) piece.
            const qsizetype wanted = qMin(wideLength(indicator) - room + 1, largestPieceCharacters);
            if (wanted > characters) {
                larger.resize(size_t(wanted));
                buffer = larger.data();
                characters = wanted;
            }
        }
    }
}

void OdbcStatement::readDigits(SQLUSMALLINT column, Cell &cell)
{
    // Oracle's longest NUMBER text (40 digits, sign, point, exponent) fits with room.
    constexpr SQLLEN digitSpace = 160;
    cell.digits.resize(digitSpace);
    SQLLEN indicator = 0;
    // SQL_C_CHAR needs a byte for the terminator, so an indicator of 160 or more means the digits
    // were truncated. That is treated as failure rather than read in pieces.
    const SQLRETURN rc = SQLGetData(handle(), column, SQL_C_CHAR, cell.digits.data(), digitSpace, &indicator);
    if (!SQL_SUCCEEDED(rc) || (indicator != SQL_NULL_DATA && (indicator < 0 || indicator >= digitSpace)))
        failCursor(QStringLiteral("reading column %1").arg(m_columns[column - 1].name));
    cell.null = indicator == SQL_NULL_DATA;
    // The digits buffer is cut back to the reported length, and to 0 for NULL.
    cell.digits.resize(cell.null ? 0 : qsizetype(indicator));
}

void OdbcStatement::readBinary(SQLUSMALLINT column, Cell &cell)
{
    const SQLHSTMT h = handle();
    cell.bytes.resize(0);
    cell.null = false;
    QByteArray piece(binaryPieceBytes, Qt::Uninitialized);
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN rc = SQLGetData(h, column, SQL_C_BINARY, piece.data(), binaryPieceBytes, &indicator);
        if (rc == SQL_NO_DATA)
            return;
        if (!SQL_SUCCEEDED(rc))
            failCursor(QStringLiteral("reading column %1").arg(m_columns[column - 1].name));
        if (indicator == SQL_NULL_DATA) {
            cell.null = true;
            return;
        }
        // Unlike text, a cut piece keeps all of its bytes, since no terminator takes room.
        const bool cut = rc == SQL_SUCCESS_WITH_INFO && (indicator == SQL_NO_TOTAL || indicator > binaryPieceBytes);
        cell.bytes.append(piece.constData(), cut ? binaryPieceBytes : indicator);
        if (!cut)
            return;
    }
}

void OdbcStatement::closeCursor()
{
    // The handle can be null once the link is gone; the local state is reset all the same.
    if (m_slot->handle != SQL_NULL_HSTMT)
        SQLFreeStmt(m_slot->handle, SQL_CLOSE);
    m_cursorOpen = false;
    m_hasRow = false;
    m_block.clear();
    // Ends the statement's "running" registration, so a later interrupt no longer targets this
    // cursor.
    m_link->clearRunning(m_slot.get());
}

void OdbcStatement::failCursor(const QString &what)
{
    // Read the diagnostics before closing the cursor, which clears them.
    const DatabaseError error = diagnosticError(SQL_HANDLE_STMT, m_slot->handle, QStringLiteral("Failed %1.").arg(what));
    closeCursor();
    throw error;
}

const Cell &OdbcStatement::cell(int column) const
{
    if (column < 0 || column >= m_columns.size())
        throw DatabaseError(QStringLiteral("There is no column %1 in the result.").arg(column));
    // A valid column with no current row reads as nullCell, not as the previous row's stale cell.
    return m_hasRow ? m_cells[size_t(column)] : nullCell;
}

bool OdbcStatement::isNull(int column) const
{
    return cell(column).null;
}

qint64 OdbcStatement::integerValue(int column) const
{
    return cellToInteger(cell(column), m_columns[column].type);
}

double OdbcStatement::floatValue(int column) const
{
    return cellToFloat(cell(column), m_columns[column].type);
}

QString OdbcStatement::textValue(int column) const
{
    return cellToText(cell(column), m_columns[column].type);
}

QDateTime OdbcStatement::dateValue(int column) const
{
    return cellToDate(cell(column), m_columns[column].type);
}

QByteArray OdbcStatement::blobValue(int column) const
{
    return cellToBytes(cell(column), m_columns[column].type);
}

bool OdbcStatement::decimalText(int column, QByteArrayView &text) const
{
    // Bounds are checked here so that an out-of-range column returns false instead of letting
    // cell() throw.
    if (column < 0 || size_t(column) >= m_asDigits.size() || !m_asDigits[size_t(column)])
        return false;
    const Cell &value = cell(column);
    text = value.null ? QByteArrayView() : QByteArrayView(value.digits.constData(), value.digits.size());
    return true;
}

bool OdbcStatement::utf8Value(int column, QByteArrayView &text) const
{
    const Cell &value = cell(column);
    const FieldType type = m_columns[column].type;
    if (type == FieldType::Integer || type == FieldType::Float || type == FieldType::Blob)
        return false;
    if (value.null) {
        text = QByteArrayView();
        return true;
    }
    // The per-column output buffers are created lazily, on the first text value read.
    if (m_utf8.size() != size_t(m_columns.size()))
        m_utf8.resize(size_t(m_columns.size()));
    QByteArray &out = m_utf8[size_t(column)];
    if (type == FieldType::Date) {
        // The buffer is sized for the longest timestamp text, then cut to what writeTimestampText
        // reports it wrote.
        out.resize(timestampTextSpace);
        out.resize(writeTimestampText(value.stamp, out.data()));
    } else {
        const QStringView text = textOf(value);
        // requiredSpace gives an upper bound for that many UTF-16 units. appendToBuffer returns
        // the end of what it wrote, which sets the real length.
        out.resize(m_utf8Encoder.requiredSpace(text.size()));
        const char *end = m_utf8Encoder.appendToBuffer(out.data(), text);
        out.resize(end - out.constData()); // shrinking keeps the capacity for the next row
    }
    text = QByteArrayView(out.constData(), out.size());
    return true;
}

} // namespace vdb::odbc
