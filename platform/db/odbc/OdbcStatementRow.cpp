// Fetching rows of an OdbcStatement and reading their values.
#include "db/odbc/OdbcStatement.h"

#include "db/odbc/OdbcDiagnostics.h"
#include "db/odbc/OdbcText.h"
#include "db/odbc/OdbcValues.h"

#include <sqlext.h>

namespace vdb::odbc {

namespace {

// Characters read per SQLGetData call for text; longer values arrive in pieces.
constexpr qsizetype textPieceCharacters = 4096;
// The largest piece asked for when the driver tells how much is left.
constexpr qsizetype largestPieceCharacters = 1 << 20;
constexpr SQLLEN binaryPieceBytes = 65536;

const QVariant nullCell;

} // namespace

bool OdbcStatement::fetch()
{
    if (!m_cursorOpen)
        return false;
    const SQLHSTMT h = handle();
    if (m_slot->breakRequested) {
        closeCursor();
        throw DatabaseError(QStringLiteral("Operation canceled: the statement was broken off."));
    }
    m_link->setRunning(m_slot); // another statement of the connection may have run since
    const SQLRETURN rc = SQLFetch(h);
    if (rc == SQL_NO_DATA) {
        closeCursor();
        return false;
    }
    if (!SQL_SUCCEEDED(rc))
        failCursor(QStringLiteral("fetching a row"));
    readRow();
    return true;
}

void OdbcStatement::readRow()
{
    const SQLHSTMT h = handle();
    m_row.clear();
    m_row.reserve(m_columns.size());
    for (qsizetype i = 0; i < m_columns.size(); ++i) {
        const auto column = SQLUSMALLINT(i + 1);
        SQLLEN indicator = 0;
        SQLRETURN rc = SQL_SUCCESS;
        QVariant cell;
        switch (m_columns[i].type) {
        case FieldType::Integer: {
            SQLBIGINT value = 0;
            rc = SQLGetData(h, column, SQL_C_SBIGINT, &value, 0, &indicator);
            cell = QVariant(qint64(value));
            break;
        }
        case FieldType::Float: {
            double value = 0;
            rc = SQLGetData(h, column, SQL_C_DOUBLE, &value, 0, &indicator);
            cell = QVariant(value);
            break;
        }
        case FieldType::Date: {
            SQL_TIMESTAMP_STRUCT value{};
            rc = SQLGetData(h, column, SQL_C_TYPE_TIMESTAMP, &value, sizeof(value), &indicator);
            cell = QVariant(dateTimeFromTimestamp(value));
            break;
        }
        case FieldType::Blob:
            m_row.append(readBinary(column));
            continue;
        case FieldType::String:
        case FieldType::LongText:
        case FieldType::RowId:
            m_row.append(readText(column));
            continue;
        }
        if (!SQL_SUCCEEDED(rc))
            failCursor(QStringLiteral("reading column %1").arg(m_columns[i].name));
        m_row.append(indicator == SQL_NULL_DATA ? QVariant() : cell);
    }
}

QVariant OdbcStatement::readText(SQLUSMALLINT column)
{
    const SQLHSTMT h = handle();
    if (m_textBuffer.empty())
        m_textBuffer.resize(size_t(textPieceCharacters));
    std::vector<SQLWCHAR> larger;
    SQLWCHAR *buffer = m_textBuffer.data();
    qsizetype characters = qsizetype(m_textBuffer.size());
    QString text;
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN rc = SQLGetData(h, column, SQL_C_WCHAR, buffer, SQLLEN(characters * sizeof(SQLWCHAR)), &indicator);
        if (rc == SQL_NO_DATA)
            break; // the previous piece was the last
        if (!SQL_SUCCEEDED(rc))
            failCursor(QStringLiteral("reading column %1").arg(m_columns[column - 1].name));
        if (indicator == SQL_NULL_DATA)
            return {};
        const qsizetype room = characters - 1; // the driver ends each piece with a terminator
        const bool cut = rc == SQL_SUCCESS_WITH_INFO && (indicator == SQL_NO_TOTAL || wideLength(indicator) > room);
        text.append(fromWide(buffer, cut ? room : wideLength(indicator)));
        if (!cut)
            break;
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
    return text;
}

QVariant OdbcStatement::readBinary(SQLUSMALLINT column)
{
    const SQLHSTMT h = handle();
    QByteArray bytes;
    QByteArray piece(binaryPieceBytes, Qt::Uninitialized);
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN rc = SQLGetData(h, column, SQL_C_BINARY, piece.data(), binaryPieceBytes, &indicator);
        if (rc == SQL_NO_DATA)
            break;
        if (!SQL_SUCCEEDED(rc))
            failCursor(QStringLiteral("reading column %1").arg(m_columns[column - 1].name));
        if (indicator == SQL_NULL_DATA)
            return {};
        const bool cut = rc == SQL_SUCCESS_WITH_INFO && (indicator == SQL_NO_TOTAL || indicator > binaryPieceBytes);
        bytes.append(piece.constData(), cut ? binaryPieceBytes : indicator);
        if (!cut)
            break;
    }
    return bytes;
}

void OdbcStatement::closeCursor()
{
    if (m_slot->handle != SQL_NULL_HSTMT)
        SQLFreeStmt(m_slot->handle, SQL_CLOSE);
    m_cursorOpen = false;
    m_row.clear();
    m_link->clearRunning(m_slot.get());
}

void OdbcStatement::failCursor(const QString &what)
{
    // Read the diagnostics before closing the cursor, which clears them.
    const DatabaseError error = diagnosticError(SQL_HANDLE_STMT, m_slot->handle, QStringLiteral("Failed %1.").arg(what));
    closeCursor();
    throw error;
}

const QVariant &OdbcStatement::cell(int column) const
{
    if (column < 0 || column >= m_columns.size())
        throw DatabaseError(QStringLiteral("There is no column %1 in the result.").arg(column));
    return column < m_row.size() ? m_row[column] : nullCell;
}

bool OdbcStatement::isNull(int column) const
{
    const QVariant &value = cell(column);
    return !value.isValid() || value.isNull();
}

qint64 OdbcStatement::integerValue(int column) const
{
    return cellToInteger(cell(column));
}

double OdbcStatement::floatValue(int column) const
{
    return cellToFloat(cell(column));
}

QString OdbcStatement::textValue(int column) const
{
    return cellToText(cell(column));
}

QDateTime OdbcStatement::dateValue(int column) const
{
    return cellToDate(cell(column));
}

QByteArray OdbcStatement::blobValue(int column) const
{
    return cellToBytes(cell(column));
}

} // namespace vdb::odbc
