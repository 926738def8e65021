/*
 * Checks filter values typed as text against fixed formats that ignore the locale. The number
 * checks walk the characters themselves; the date and time parsers split on their separators, read
 * each part as a bounded run of digits and leave range checks to QDate and QTime. ValidateValue
 * picks the check by field type and raises with a message quoting the value as given.
 */
#include "filter/FilterValues.h"

#include "core/Errors.h"
#include "filter/CharClasses.h"

#include <QStringList>
#include <cmath>
#include <limits>

namespace vfilter {

namespace {

bool allDigits(QStringView text)
{
    // Empty text is not a number, so "" and a lone sign fail.
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (!isAsciiDigit(c))
            return false;
    }
    return true;
}

// A run of 1 to maxDigits ASCII digits as a number, or -1.
int smallNumber(QStringView text, int maxDigits)
{
    // The length is checked first: "007" with two digits allowed gives -1.
    if (text.size() > maxDigits || !allDigits(text))
        return -1;
    return text.toInt();
}

QStringView withoutSign(QStringView text)
{
    // Only one sign is removed, so "+-5" leaves "-5", which fails the digit test.
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-'))
        return text.mid(1);
    return text;
}

} // namespace

bool isWholeNumber(const QString &text)
{
    const QStringView digits = withoutSign(text);
    if (!allDigits(digits))
        return false;
    // Magnitude check without relying on a conversion that might accept more forms.
    const bool negative = text.startsWith(u'-');
    // A negative value may reach one more than the maximum: "-9223372036854775808" passes,
    // "9223372036854775808" fails.
    const quint64 limit = negative ? quint64(std::numeric_limits<qint64>::max()) + 1
                                   : quint64(std::numeric_limits<qint64>::max());
    quint64 value = 0;
    for (QChar c : digits) {
        const quint64 digit = quint64(c.unicode() - u'0');
        // This is value * 10 + digit > limit, rearranged so nothing overflows: with the positive
        // limit and value 922337203685477580, digit 7 passes and digit 8 fails.
        if (value > (limit - digit) / 10)
            return false;
        value = value * 10 + digit;
    }
    return true;
}

bool isDecimalNumber(const QString &text)
{
    const QStringView body = withoutSign(text);
    int digits = 0;
    int points = 0;
    for (QChar c : body) {
        if (isAsciiDigit(c))
            ++digits;
        else if (c == kDecimalSeparator)
            ++points;
        else
            return false;
    }
    // "." alone and "1.2.3" fail; "5." and ".5" pass.
    if (digits == 0 || points > 1)
        return false;
    // Hundreds of digits would overflow a double; such a value is no usable number.
    return std::isfinite(body.toDouble());
}

std::optional<QDate> parseFilterDate(const QString &text)
{
    const QStringList parts = text.split(kDateSeparator);
    // "1/2/99" fails on its two-digit year; month and day take one or two digits.
    if (parts.size() != 3 || parts[2].size() != 4)
        return std::nullopt;
    const int month = smallNumber(parts[0], 2);
    const int day = smallNumber(parts[1], 2);
    const int year = smallNumber(parts[2], 4);
    if (month < 0 || day < 0 || year < 0)
        return std::nullopt;
    // QDate rejects impossible dates such as 2/30/2024 or month 13.
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<QTime> parseFilterTime(const QString &text)
{
    const QStringList parts = text.split(kTimeSeparator);
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    const int hours = smallNumber(parts[0], 2);
    const int minutes = smallNumber(parts[1], 2);
    // Seconds may be left out and count as zero.
    const int seconds = parts.size() == 3 ? smallNumber(parts[2], 2) : 0;
    if (hours < 0 || minutes < 0 || seconds < 0)
        return std::nullopt;
    // QTime rejects 24:00 or 12:60.
    const QTime time(hours, minutes, seconds);
    if (!time.isValid())
        return std::nullopt;
    return time;
}

std::optional<QDateTime> parseFilterDateTime(const QString &text)
{
    const QString trimmed = text.trimmed();
    // Only the first blank splits date from time; the time part is trimmed again, so several
    // blanks between them pass.
    const qsizetype blank = trimmed.indexOf(u' ');
    const auto date = parseFilterDate(blank < 0 ? trimmed : trimmed.left(blank));
    if (!date)
        return std::nullopt;
    // A date alone means midnight.
    if (blank < 0)
        return QDateTime(*date, QTime(0, 0));
    const auto time = parseFilterTime(trimmed.mid(blank + 1).trimmed());
    if (!time)
        return std::nullopt;
    return QDateTime(*date, *time);
}

void ValidateValue(FilterFieldType type, const QString &value)
{
    const QString text = value.trimmed();
    if (text.isEmpty())
        return;
    switch (type) {
    case FilterFieldType::SmallInt:
    case FilterFieldType::Integer:
    case FilterFieldType::Word:
    case FilterFieldType::AutoInc:
        if (!isWholeNumber(text))
            throw vandrel::Error(QStringLiteral("'%1' is not a valid integer value").arg(value));
        return;
    case FilterFieldType::Boolean: {
        // Accepts true or false in any case.
        const QString upper = text.toUpper();
        if (upper != QLatin1String("TRUE") && upper != QLatin1String("FALSE"))
            throw vandrel::Error(QStringLiteral("Invalid Boolean"));
        return;
    }
    case FilterFieldType::Float:
    case FilterFieldType::Currency:
        if (!isDecimalNumber(text))
            throw vandrel::Error(QStringLiteral("'%1' is not a valid floating point value").arg(value));
        return;
    case FilterFieldType::Date:
        if (!parseFilterDate(text))
            throw vandrel::Error(QStringLiteral("'%1' is not a valid date").arg(value));
        return;
    case FilterFieldType::Time:
        if (!parseFilterTime(text))
            throw vandrel::Error(QStringLiteral("'%1' is not a valid time").arg(value));
        return;
    case FilterFieldType::DateTime:
        if (!parseFilterDateTime(text))
            throw vandrel::Error(QStringLiteral("'%1' is not a valid date and time").arg(value));
        return;
    // String and other fields take any text.
    case FilterFieldType::String:
    case FilterFieldType::Other:
        return;
    }
}

} // namespace vfilter
