#pragma once
#include "db/Types.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <sql.h>
#include <sqlext.h>

// One fetched value and how it reads as each of the layer's types. Cells are kept from
// row to row and overwritten in place, so reading a row allocates nothing once the
// buffers have grown; dates stay in ODBC's structure until a QDateTime is asked for.
namespace vdb::odbc {

struct Cell {
    bool null = true;
    qint64 integer = 0;             // FieldType::Integer
    double real = 0;                // FieldType::Float
    SQL_TIMESTAMP_STRUCT stamp{};   // FieldType::Date
    QString text;                   // String, LongText, RowId
    // ... or, when not null, the text where the fetched block holds it (valid until the
    // next fetch): a block's texts are not copied before they are read.
    QStringView heldText;
    QByteArray bytes;               // Blob
    bool asDigits = false;          // Integer, Float: fetched as the database's digits
    QByteArray digits;              // ... which are these
};

// The text of a String, LongText or RowId cell, wherever it is held.
inline QStringView textOf(const Cell &cell)
{
    return cell.heldText.isNull() ? QStringView(cell.text) : cell.heldText;
}

// A number fetched as digits reads as ExactNumber.h says; null reads as 0, empty text, an invalid date or no bytes; text that is no number as 0.
qint64 cellToInteger(const Cell &cell, FieldType type);
double cellToFloat(const Cell &cell, FieldType type);
QString cellToText(const Cell &cell, FieldType type);
QDateTime cellToDate(const Cell &cell, FieldType type);
QByteArray cellToBytes(const Cell &cell, FieldType type);

// "yyyy-mm-dd hh:mi:ss", the form dates take as text (ISO, as SQLite keeps them).
QByteArray timestampText(const SQL_TIMESTAMP_STRUCT &stamp);
// The same into `out` (at least timestampTextSpace bytes); returns the length.
constexpr int timestampTextSpace = 32;
int writeTimestampText(const SQL_TIMESTAMP_STRUCT &stamp, char *out);

SQL_TIMESTAMP_STRUCT timestampFromDateTime(const QDateTime &value);
QDateTime dateTimeFromTimestamp(const SQL_TIMESTAMP_STRUCT &stamp);

} // namespace vdb::odbc
