#pragma once
#include <QDateTime>
#include <QVariant>

#include <sql.h>
#include <sqlext.h>

// Conversions between fetched cells, the layer's typed reads and ODBC's date structure.
// A cell is a null QVariant (SQL NULL) or holds qint64, double, QString, QDateTime or
// QByteArray. Null reads as 0, empty text, an invalid date or no bytes.
namespace vdb::odbc {

qint64 cellToInteger(const QVariant &cell);
double cellToFloat(const QVariant &cell);
QString cellToText(const QVariant &cell);
QDateTime cellToDate(const QVariant &cell);
QByteArray cellToBytes(const QVariant &cell);

SQL_TIMESTAMP_STRUCT timestampFromDateTime(const QDateTime &value);
QDateTime dateTimeFromTimestamp(const SQL_TIMESTAMP_STRUCT &stamp);

} // namespace vdb::odbc
