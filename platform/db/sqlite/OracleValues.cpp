/*
 * Reads SQLite values the way Oracle sees them and writes results back for the custom functions.
 * An empty text counts as NULL both when read (isOracleNull) and when written (resultText). A
 * number comes from integer or float storage, or from a text that parses as one. Comparison uses
 * numeric order when either side is stored as a number and both read as numbers; otherwise it
 * compares as text.
 */
#include "db/sqlite/OracleValues.h"

#include <cmath>
#include <sqlite3.h>

namespace vdb::sqlite {

bool isOracleNull(sqlite3_value *value)
{
    const int type = sqlite3_value_type(value);
    return type == SQLITE_NULL || (type == SQLITE_TEXT && sqlite3_value_bytes(value) == 0);
}

QString textOf(sqlite3_value *value)
{
    const char *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
    // sqlite3_value_bytes is called after sqlite3_value_text, so the byte count matches the UTF-8
    // form.
    return QString::fromUtf8(text, sqlite3_value_bytes(value));
}

bool isNumeric(sqlite3_value *value)
{
    const int type = sqlite3_value_type(value);
    return type == SQLITE_INTEGER || type == SQLITE_FLOAT;
}

bool numberOf(sqlite3_value *value, double &out)
{
    if (isNumeric(value)) {
        out = sqlite3_value_double(value);
        return true;
    }
    if (sqlite3_value_type(value) != SQLITE_TEXT)
        return false;
    bool ok = false;
    // The text is trimmed first, so " 42 " reads as 42.
    out = textOf(value).trimmed().toDouble(&ok);
    return ok;
}

bool dateOf(sqlite3_value *value, DateParts &out)
{
    if (sqlite3_value_type(value) != SQLITE_TEXT)
        return false;
    const char *text = reinterpret_cast<const char *>(sqlite3_value_text(value));
    return parseIsoDate(QByteArrayView(text, sqlite3_value_bytes(value)), out);
}

int oracleCompare(sqlite3_value *a, sqlite3_value *b)
{
    double x = 0;
    double y = 0;
    // Integer 10 against text '9' compares as numbers and gives 1, where a text comparison would
    // give -1. A text that fails to parse falls back to text order.
    if ((isNumeric(a) || isNumeric(b)) && numberOf(a, x) && numberOf(b, y))
        return x < y ? -1 : (x > y ? 1 : 0);
    return textOf(a).compare(textOf(b));
}

bool oracleEquals(sqlite3_value *a, sqlite3_value *b)
{
    const bool aNull = isOracleNull(a);
    const bool bNull = isOracleNull(b);
    // If only one side is NULL the result is false; if both are, it is true.
    if (aNull || bNull)
        return aNull && bNull;
    return oracleCompare(a, b) == 0;
}

void resultText(sqlite3_context *ctx, const QString &text)
{
    if (text.isEmpty()) {
        sqlite3_result_null(ctx);
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because utf8 is freed on return.
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void resultNumber(sqlite3_context *ctx, double value)
{
    // A whole value such as 3.0 becomes the integer 3, while 2.5 stays a double. The 9.2e18 bound
    // keeps the cast below 2^63.
    if (value == std::trunc(value) && std::fabs(value) < 9.2e18)
        sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(value));
    else
        sqlite3_result_double(ctx, value);
}

void resultError(sqlite3_context *ctx, const QString &message)
{
    const QByteArray utf8 = message.toUtf8();
    sqlite3_result_error(ctx, utf8.constData(), int(utf8.size()));
}

} // namespace vdb::sqlite
