/*
 * Converts dates between three forms: separate parts, one packed integer with two decimal digits
 * for each part below the year, and ISO text. Parsing walks the text character by character with
 * fixed digit counts, refuses trailing characters, and checks the calendar. The string overload
 * converts to Latin-1 and reuses the byte parser.
 */
#include "db/DateText.h"

#include <QDate>

namespace vdb {

// QDate::isValid enforces month lengths and leap years; a 60th second is refused.
bool DateParts::isValid() const
{
    return QDate::isValid(year, month, day) && hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0
        && second < 60;
}

// Each step takes two decimal digits off the right end. Whatever remains after the month is the
// year.
DateParts DateParts::fromPacked(qint64 p)
{
    DateParts d;
    d.second = int(p % 100);
    p /= 100;
    d.minute = int(p % 100);
    p /= 100;
    d.hour = int(p % 100);
    p /= 100;
    d.day = int(p % 100);
    p /= 100;
    d.month = int(p % 100);
    d.year = int(p / 100);
    return d;
}

QDateTime DateParts::toDateTime() const
{
    // Invalid parts give a null QDateTime.
    if (!isValid())
        return {};
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

DateParts DateParts::fromDateTime(const QDateTime &value)
{
    DateParts d;
    const QDate date = value.date();
    const QTime time = value.time();
    d.year = date.year();
    d.month = date.month();
    d.day = date.day();
    d.hour = time.hour();
    d.minute = time.minute();
    d.second = time.second();
    return d;
}

QString DateParts::isoText() const
{
    char buffer[32];
    // Each part is zero-padded, so a year below 1000 still takes four characters.
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return QString::fromLatin1(buffer);
}

namespace {

// Reads exactly count digits starting at i and moves i past them; out is written only on success.
template <typename Text>
bool parseDigits(const Text &s, qsizetype &i, int count, int &out)
{
    int value = 0;
    for (int k = 0; k < count; ++k, ++i) {
        if (i >= s.size())
            return false;
        const auto c = s[i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    out = value;
    return true;
}

// The date is required. A time may follow after a space or "T", its seconds are optional, and
// fraction digits are skipped. out is left untouched on failure.
template <typename Text>
bool parseIso(const Text &s, DateParts &out)
{
    DateParts d;
    qsizetype i = 0;
    const qsizetype n = s.size();
    if (!parseDigits(s, i, 4, d.year) || i >= n || s[i] != '-')
        return false;
    ++i;
    if (!parseDigits(s, i, 2, d.month) || i >= n || s[i] != '-')
        return false;
    ++i;
    if (!parseDigits(s, i, 2, d.day))
        return false;
    if (i < n && (s[i] == ' ' || s[i] == 'T')) {
        ++i;
        if (!parseDigits(s, i, 2, d.hour) || i >= n || s[i] != ':')
            return false;
        ++i;
        if (!parseDigits(s, i, 2, d.minute))
            return false;
        if (i < n && s[i] == ':') {
            ++i;
            if (!parseDigits(s, i, 2, d.second))
                return false;
            if (i < n && s[i] == '.') {
                ++i;
                while (i < n && s[i] >= '0' && s[i] <= '9')
                    ++i;
            }
        }
    }
    // Any trailing character, such as a time zone suffix, makes the parse fail.
    if (i != n || !d.isValid())
        return false;
    out = d;
    return true;
}

} // namespace

bool parseIsoDate(QByteArrayView text, DateParts &out)
{
    return parseIso(text, out);
}

bool parseIsoDate(QStringView text, DateParts &out)
{
    // A non-Latin-1 character cannot match a digit or separator, so such text fails to parse.
    const QByteArray latin = text.toLatin1();
    return parseIso(QByteArrayView(latin), out);
}

} // namespace vdb
