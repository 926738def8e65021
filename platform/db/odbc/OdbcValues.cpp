/*
 * Converts one fetched ODBC Cell to each of the layer's value types, and converts ODBC timestamps
 * to text and to and from QDateTime. Each cellTo function first turns a null cell into its empty
 * value. It then reads a number fetched as digits through numberFromDecimalText, and otherwise
 * picks the Cell member that the column's FieldType fills. Text is read through textOf, so a cell
 * whose heldText points into the fetched block reads the same as one holding its own copy. Dates
 * stay as SQL_TIMESTAMP_STRUCT until a caller asks for them, and writeTimestampText writes them
 * into a caller's buffer of timestampTextSpace bytes.
 */
#include "db/odbc/OdbcValues.h"

#include "db/ExactNumber.h"

#include <cmath>
#include <cstdio>

namespace vdb::odbc {

namespace {

qint64 wholeNumber(double value)
{
    // NaN and infinities read as 0. Finite values round half away from zero, so 2.5 gives 3 and
    // -2.5 gives -3.
    return std::isfinite(value) ? qRound64(value) : 0;
}

QDateTime dateFromText(const QString &text)
{
    const QString trimmed = text.trimmed();
    // ISO date-time is tried first: a 'T' between date and time, with optional milliseconds.
    QDateTime value = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
    // The second form reads only the first 19 characters with a space separator, so fractions or
    // zone text after the seconds are ignored.
    if (!value.isValid())
        value = QDateTime::fromString(trimmed.left(19), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // The last form is a plain ISO date, which reads as the start of that day in local time.
    if (!value.isValid())
        value = QDate::fromString(trimmed, Qt::ISODate).startOfDay();
    // Text matching none of the three forms gives an invalid QDateTime.
    return value;
}

} // namespace

qint64 cellToInteger(const Cell &cell, FieldType type)
{
    // A null cell reads as 0 whatever the type. Digits are checked before the type because Integer
    // and Float cells fetched as digits keep their value in digits, not in integer or real.
    if (cell.null)
        return 0;
    if (cell.asDigits) {
        const QVariant number = numberFromDecimalText(cell.digits);
        // A whole number that numberFromDecimalText returns as LongLong is kept exactly. Any other
        // result is read as a double and rounded, so 12.6 gives 13.
        return number.metaType().id() == QMetaType::LongLong ? number.toLongLong() : wholeNumber(number.toDouble());
    }
    switch (type) {
    case FieldType::Integer:
        return cell.integer;
    case FieldType::Float:
        return wholeNumber(cell.real);
    case FieldType::String:
    case FieldType::LongText:
    case FieldType::RowId: {
        bool ok = false;
        // An exact whole number is tried first, so large values keep every digit. Only text that
        // fails that, such as ' 3.7 ', goes through double and rounds to 4. Text that is no number
        // reads as 0.
        const qint64 whole = textOf(cell).trimmed().toLongLong(&ok);
        return ok ? whole : wholeNumber(textOf(cell).trimmed().toDouble());
    }
    case FieldType::Date:
    case FieldType::Blob:
        // Dates and blobs have no numeric reading and fall through to 0.
        break;
    }
    return 0;
}

double cellToFloat(const Cell &cell, FieldType type)
{
    if (cell.null)
        return 0;
    // Digits go straight to double, so a whole number beyond 2^53 loses its lowest digits here
    // while cellToInteger keeps them.
    if (cell.asDigits)
        return numberFromDecimalText(cell.digits).toDouble();
    switch (type) {
    case FieldType::Integer:
        return double(cell.integer);
    case FieldType::Float:
        return cell.real;
    case FieldType::String:
    case FieldType::LongText:
    case FieldType::RowId:
        // Text that is no number reads as 0.
        return textOf(cell).trimmed().toDouble();
    case FieldType::Date:
    case FieldType::Blob:
        break;
    }
    return 0;
}

QString cellToText(const Cell &cell, FieldType type)
{
    if (cell.null)
        return {};
    // The digits are parsed and formatted again through numberText, not returned as fetched.
    if (cell.asDigits)
        return numberText(numberFromDecimalText(cell.digits));
    switch (type) {
    case FieldType::Integer:
        return QString::number(cell.integer);
    case FieldType::Float:
        // Uses 15 significant digits in 'g' form, so 0.1 reads as '0.1' rather than its 17-digit
        // expansion, and 1e20 reads as '1e+20'.
        return QString::number(cell.real, 'g', 15);
    case FieldType::Date:
        return QString::fromLatin1(timestampText(cell.stamp));
    case FieldType::Blob:
        // Two upper-case hex characters per byte, so the bytes 0x0A 0xFF give '0AFF'.
        return QString::fromLatin1(cell.bytes.toHex().toUpper());
    case FieldType::String:
    case FieldType::LongText:
    case FieldType::RowId:
        break;
    }
    // String, LongText and RowId read the held view when it is set, otherwise the owned copy. The
    // view is copied into a QString here because it lasts only until the next fetch.
    return cell.heldText.isNull() ? cell.text : cell.heldText.toString();
}

QDateTime cellToDate(const Cell &cell, FieldType type)
{
    if (cell.null)
        return {};
    switch (type) {
    case FieldType::Date:
        return dateTimeFromTimestamp(cell.stamp);
    case FieldType::String:
    case FieldType::LongText:
        // Text goes through dateFromText. Unparsable text, like every type other than Date and
        // text, gives an invalid QDateTime.
        return dateFromText(textOf(cell).toString());
    default:
        return {};
    }
}

QByteArray cellToBytes(const Cell &cell, FieldType type)
{
    if (cell.null)
        return {};
    // Blob bytes are returned unchanged. Every other type goes through its text form as UTF-8, so
    // a Date gives 'yyyy-mm-dd hh:mi:ss' bytes.
    if (type == FieldType::Blob)
        return cell.bytes;
    return cellToText(cell, type).toUtf8();
}

QByteArray timestampText(const SQL_TIMESTAMP_STRUCT &stamp)
{
    // A stack buffer of the size writeTimestampText needs. The returned length does not count the
    // terminator.
    char text[timestampTextSpace];
    return QByteArray(text, writeTimestampText(stamp, text));
}

int writeTimestampText(const SQL_TIMESTAMP_STRUCT &stamp, char *out)
{
    // Every fetched date of a result passes here: the usual ones are written digit by
    // digit, the rest (a year beyond four digits, a field out of range) by snprintf.
    const auto twoDigits = [](char *at, unsigned value) {
        at[0] = char('0' + value / 10);
        at[1] = char('0' + value % 10);
    };
    // The fast path needs a four-digit year and two-digit fields; month, day and time are
    // unsigned, so only their upper bounds are tested. For year 987, 987/100 gives '09' and
    // 987%100 gives '87', which write '0987'. The constant test guards the 20 bytes this path
    // writes.
    if (stamp.year >= 0 && stamp.year <= 9999 && stamp.month <= 99 && stamp.day <= 99 && stamp.hour <= 99
        && stamp.minute <= 99 && stamp.second <= 99 && timestampTextSpace > 19) {
        twoDigits(out, unsigned(stamp.year) / 100);
        twoDigits(out + 2, unsigned(stamp.year) % 100);
        out[4] = '-';
        twoDigits(out + 5, stamp.month);
        out[7] = '-';
        twoDigits(out + 8, stamp.day);
        out[10] = ' ';
        twoDigits(out + 11, stamp.hour);
        out[13] = ':';
        twoDigits(out + 14, stamp.minute);
        out[16] = ':';
        twoDigits(out + 17, stamp.second);
        out[19] = '\0';
        // That is 19 characters, with the terminator written after them but not counted.
        return 19;
    }
    // Fields out of range use snprintf with the same layout. A negative year prints with its sign
    // inside the width, so -5 gives '-005'.
    const int length = std::snprintf(out, timestampTextSpace, "%04d-%02u-%02u %02u:%02u:%02u", int(stamp.year),
                                     unsigned(stamp.month), unsigned(stamp.day), unsigned(stamp.hour),
                                     unsigned(stamp.minute), unsigned(stamp.second));
    // snprintf returns the length it wanted, which can exceed the buffer, or a negative value on
    // error. Clamping keeps the result between 0 and timestampTextSpace - 1.
    return qBound(0, length, timestampTextSpace - 1);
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
    // ODBC counts the fraction in nanoseconds, so 250 ms becomes 250000000. Precision finer than
    // milliseconds is not kept in either direction.
    stamp.fraction = SQLUINTEGER(time.msec()) * 1000000u; // nanoseconds
    return stamp;
}

QDateTime dateTimeFromTimestamp(const SQL_TIMESTAMP_STRUCT &stamp)
{
    const QDate date(stamp.year, stamp.month, stamp.day);
    // Nanoseconds are truncated to milliseconds, so 999999999 gives 999. A field out of range
    // makes an invalid QDate or QTime, and so an invalid QDateTime.
    const QTime time(stamp.hour, stamp.minute, stamp.second, int(stamp.fraction / 1000000u));
    return QDateTime(date, time);
}

} // namespace vdb::odbc
