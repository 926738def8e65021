/*
 * Converts numbers between the database's decimal text, qlonglong, double and a canonical decimal
 * QString. parseDecimal reduces text to a sign, significant digits and a point position, and
 * plainText writes such parts back in fixed notation. Comparing parts is how the code decides that
 * a double gives a value back exactly. numberFromDecimalText tries a 64-bit integer first, then a
 * double whose shortest text parses to the same parts, and otherwise keeps the plain text.
 */
#include "db/ExactNumber.h"

#include <QLocale>
#include <charconv>
#include <cmath>
#include <limits>

namespace vdb {

namespace {

// A decimal number split into its parts: sign, the digits without leading or trailing
// zeros that say nothing, and where the point stands among them.
struct DecimalParts {
    bool negative = false;
    QByteArray digits; // no leading zeros; empty for zero
    qsizetype pointAt = 0; // digits before the point (may be negative or past the end)
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Accepts an optional sign, digits with at most one point, and an optional exponent that only
// moves the point. Other text after the number, or no digit at all, gives false. Example: "-12.50"
// collects "1250" with the point after 2, loses the trailing zero and ends as digits "125",
// pointAt 2, negative. "0.25" ends as "25" with pointAt 0 once its leading zero is stripped.
// parts.negative is written only when a sign is present, so callers pass a fresh DecimalParts.
bool parseDecimal(QByteArrayView text, DecimalParts &parts)
{
    text = text.trimmed();
    qsizetype i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        parts.negative = text[i++] == '-';
    QByteArray digits;
    qsizetype pointAt = -1;
    bool anyDigit = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            digits.append(c);
            anyDigit = true;
        } else if (c == '.' && pointAt < 0) {
            pointAt = digits.size();
        } else {
            break;
        }
    }
    if (!anyDigit)
        return false;
    if (pointAt < 0)
        pointAt = digits.size();
    if (i < text.size()) {
        if (text[i] != 'e' && text[i] != 'E')
            return false;
        int exponent = 0;
        QByteArrayView rest = text.sliced(i + 1);
        if (rest.startsWith('+'))
            rest = rest.sliced(1);
        const auto [end, error] = std::from_chars(rest.begin(), rest.end(), exponent);
        // from_chars takes a leading '-' itself. The bound keeps pointAt, and the zero padding
        // plainText writes, small.
        if (error != std::errc() || end != rest.end() || rest.isEmpty() || std::abs(exponent) > 400)
            return false;
        pointAt += exponent;
    }
    qsizetype lead = 0;
    while (lead < digits.size() && digits[lead] == '0')
        ++lead;
    digits.remove(0, lead);
    pointAt -= lead;
    while (!digits.isEmpty() && digits.back() == '0')
        digits.chop(1);
    // All digits were zeros, so any zero, "-0.00" included, becomes the same unsigned parts.
    if (digits.isEmpty()) {
        parts = DecimalParts();
        return true;
    }
    parts.digits = digits;
    parts.pointAt = pointAt;
    return true;
}

QString plainText(const DecimalParts &parts)
{
    if (parts.digits.isEmpty())
        return QStringLiteral("0");
    QByteArray out;
    if (parts.negative)
        out.append('-');
    const QByteArray &d = parts.digits;
    // Example: digits "25" with pointAt -1 give "0.025"; "1" with pointAt 41 gives 1 and forty
    // zeros; "125" with pointAt 2 gives "12.5".
    if (parts.pointAt <= 0)
        out.append("0.").append(QByteArray(-parts.pointAt, '0')).append(d);
    else if (parts.pointAt >= d.size())
        out.append(d).append(QByteArray(parts.pointAt - d.size(), '0'));
    else
        out.append(d.left(parts.pointAt)).append('.').append(d.mid(parts.pointAt));
    return QString::fromLatin1(out);
}

bool sameParts(const DecimalParts &a, const DecimalParts &b)
{
    return a.digits == b.digits && (a.digits.isEmpty() || (a.negative == b.negative && a.pointAt == b.pointAt));
}

} // namespace

bool doubleHoldsInteger(qint64 value)
{
    // Every integer up to 2^53 in magnitude is exact as a double. Past that the value is converted
    // and compared, so 2^53 + 1, which rounds to 2^53, gives false.
    constexpr qint64 exactLimit = qint64(1) << 53;
    if (value >= -exactLimit && value <= exactLimit)
        return true;
    const double d = double(value);
    // 2^63 itself is outside qint64: compare before converting back.
    return d < 9223372036854775808.0 && qint64(d) == value;
}

QVariant numberFromDouble(double value)
{
    // NaN fails the trunc comparison and the infinities fail the range test, so both stay doubles.
    // The upper bound is exclusive because 2^63 does not fit a qlonglong.
    if (value == std::trunc(value) && value >= -9223372036854775808.0 && value < 9223372036854775808.0)
        return QVariant::fromValue<qlonglong>(qlonglong(value));
    return value;
}

QVariant numberFromDecimalText(QByteArrayView text)
{
    DecimalParts parts;
    if (!parseDecimal(text, parts))
        return {};
    if (parts.digits.isEmpty())
        return QVariant::fromValue<qlonglong>(0);
    // A whole number of at most nineteen digit positions is tried as a qlonglong. from_chars
    // reports overflow for 9999999999999999999, which then goes on to the double test.
    if (parts.pointAt >= parts.digits.size() && parts.pointAt <= 19) {
        const QByteArray whole = (parts.negative ? QByteArray("-") : QByteArray()) + parts.digits
            + QByteArray(parts.pointAt - parts.digits.size(), '0');
        qlonglong value = 0;
        const auto [end, error] = std::from_chars(whole.begin(), whole.end(), value);
        if (error == std::errc() && end == whole.end())
            return QVariant::fromValue<qlonglong>(value);
    }
    const QString plain = plainText(parts);
    bool ok = false;
    const double value = plain.toDouble(&ok);
    // Fifteen significant digits always come back whole from a double, shown as the grid
    // shows a double; more are kept as their text.
    constexpr qsizetype doubleDigits = 15;
    // Example: "1E+40" has the single digit "1". The shortest text of 1e40, "1e+40", is rewritten
    // as 1 and forty zeros and parses back to the same parts, so the double is returned. Sixteen
    // or more digits stay text.
    if (ok && std::isfinite(value) && parts.digits.size() <= doubleDigits) {
        DecimalParts back;
        if (parseDecimal(decimalText(value).toLatin1(), back) && sameParts(back, parts))
            return value;
    }
    return plain;
}

QString decimalText(double value)
{
    // The shortest exact digits ('g' is quick), in fixed notation: "1e+06" is no number
    // to a reader of a script, and trailing zeros say nothing.
    const QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    if (!text.contains(u'e'))
        return text;
    DecimalParts parts;
    if (!parseDecimal(text.toLatin1(), parts))
        return text;
    return plainText(parts);
}

std::optional<double> shortNumber(const QVariant &value)
{
    constexpr qsizetype shortDigits = 15;
    DecimalParts parts;
    switch (value.metaType().id()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
        // Digits are counted after trailing zeros are stripped, so 10^18, exact as a double and of
        // one significant digit, passes.
        if (!doubleHoldsInteger(value.toLongLong()) || !parseDecimal(QByteArray::number(value.toLongLong()), parts)
            || parts.digits.size() > shortDigits)
            return std::nullopt;
        return double(value.toLongLong());
    case QMetaType::Double: {
        const double d = value.toDouble();
        // 0.1 + 0.2 has seventeen shortest digits and gives nullopt.
        if (!std::isfinite(d) || !parseDecimal(decimalText(d).toLatin1(), parts) || parts.digits.size() > shortDigits)
            return std::nullopt;
        return d;
    }
    default: return std::nullopt; // digits no double holds, or a text that is no number
    }
}

QString numberText(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::LongLong:
    case QMetaType::Int: return QString::number(value.toLongLong());
    case QMetaType::Double: {
        const double d = value.toDouble();
        if (std::isnan(d))
            return QStringLiteral("nan");
        if (std::isinf(d))
            return d < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
        return decimalText(d);
    }
    default: return value.toString();
    }
}

} // namespace vdb
