#include "db/odbc/OdbcValues.h"

#include <cmath>

namespace vdb::odbc {

namespace {

// How dates read as text, and text read as dates.
const QString dateTextFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

bool isNullCell(const QVariant &cell)
{
    return !cell.isValid() || cell.isNull();
}

} // namespace

qint64 cellToInteger(const QVariant &cell)
{
    if (isNullCell(cell))
        return 0;
    switch (cell.typeId()) {
    case QMetaType::LongLong:
        return cell.toLongLong();
    case QMetaType::Double: {
        const double value = cell.toDouble();
        return std::isfinite(value) ? qRound64(value) : 0;
    }
    case QMetaType::QString: {
        const QString text = cell.toString().trimmed();
        bool ok = false;
        const qint64 whole = text.toLongLong(&ok);
        if (ok)
            return whole;
        const double value = text.toDouble(&ok);
        return ok && std::isfinite(value) ? qRound64(value) : 0;
    }
    default:
        return 0;
    }
}

double cellToFloat(const QVariant &cell)
{
    if (isNullCell(cell))
        return 0;
    switch (cell.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Double:
        return cell.toDouble();
    case QMetaType::QString:
        return cell.toString().trimmed().toDouble();
    default:
        return 0;
    }
}

QString cellToText(const QVariant &cell)
{
    if (isNullCell(cell))
        return {};
    switch (cell.typeId()) {
    case QMetaType::LongLong:
        return QString::number(cell.toLongLong());
    case QMetaType::Double:
        return QString::number(cell.toDouble(), 'g', 15);
    case QMetaType::QDateTime:
        return cell.toDateTime().toString(dateTextFormat);
    case QMetaType::QByteArray:
        return QString::fromLatin1(cell.toByteArray().toHex().toUpper());
    default:
        return cell.toString();
    }
}

QDateTime cellToDate(const QVariant &cell)
{
    if (isNullCell(cell))
        return {};
    if (cell.typeId() == QMetaType::QDateTime)
        return cell.toDateTime();
    if (cell.typeId() == QMetaType::QString) {
        const QString text = cell.toString().trimmed();
        QDateTime value = QDateTime::fromString(text, Qt::ISODateWithMs);
        if (!value.isValid())
            value = QDateTime::fromString(text.left(dateTextFormat.size()), dateTextFormat);
        if (!value.isValid())
            value = QDate::fromString(text, Qt::ISODate).startOfDay();
        return value;
    }
    return {};
}

QByteArray cellToBytes(const QVariant &cell)
{
    if (isNullCell(cell))
        return {};
    if (cell.typeId() == QMetaType::QByteArray)
        return cell.toByteArray();
    return cellToText(cell).toUtf8();
}

SQL_TIMESTAMP_STRUCT timestampFromDateTime(const QDateTime &value)
{
    const QDate date = value.date();
    const QTime time = value.time();
    SQL_TIMESTAMP_STRUCT stamp{};
    stamp.year = SQLSMALLINT(date.year());
    stamp.month = SQLUSMALLINT(date.month());
    stamp.day = SQLUSMALLINT(date.day());
    stamp.hour = SQLUSMALLINT(time.hour());
    stamp.minute = SQLUSMALLINT(time.minute());
    stamp.second = SQLUSMALLINT(time.second());
    stamp.fraction = SQLUINTEGER(time.msec()) * 1000000u; // nanoseconds
    return stamp;
}

QDateTime dateTimeFromTimestamp(const SQL_TIMESTAMP_STRUCT &stamp)
{
    const QDate date(stamp.year, stamp.month, stamp.day);
    const QTime time(stamp.hour, stamp.minute, stamp.second, int(stamp.fraction / 1000000u));
    return QDateTime(date, time);
}

} // namespace vdb::odbc
