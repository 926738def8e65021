/*
 * Converts DateParts to and from text under Oracle date format models, and numbers to and from
 * text under Oracle number formats. parseFormat splits a date format into a list of elements:
 * quoted literals, single non-letter characters, and names from dateElements. formatOracleDate and
 * parseOracleDate both walk that list, one writing each element and the other reading it from the
 * text. isNumberFormat checks a number format against a regular expression; formatOracleNumber
 * requires that match before it lays out digits and signs. parseOracleNumber and oracleNumberText
 * cover reading numbers and printing them without a format. The only shared data are the constant
 * name and element tables.
 */
#include "db/sqlite/OracleFormats.h"

#include "db/DisplayFormat.h"

#include <QDate>
#include <QRegularExpression>
#include <cmath>

namespace vdb::sqlite {

namespace {

// The index is the month minus one. MON writes the first three letters, and reading accepts either
// the full name or those three letters.
const char *const monthNames[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                  "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
// Monday comes first, so the index is QDate::dayOfWeek() minus one.
const char *const dayNames[] = {"MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY", "SUNDAY"};

// Format elements, longest first so that "MONTH" wins over "MON" and "MM".
const char *const dateElements[] = {"SSSSS", "MONTH", "SYYYY", "YYYY", "RRRR", "HH24", "HH12", "A.M.", "P.M.",
                                    "YYY",   "MON",   "DDD",   "DAY",  "YY",   "RR",   "MM",   "DD",   "DY",
                                    "HH",    "MI",    "SS",    "AM",   "PM",   "FM",   "IW",   "WW",   "Y",
                                    "D",     "J",     "Q",     "W"};

// A literal element has an empty name. A named element holds the table's upper-case name, while
// spelled keeps the letters as the format wrote them.
struct Element {
    QString name;    // upper case; empty for literal text
    QString literal; // text written as is
    QString spelled; // as written (for the case of month and day names)
};

// On error, elements may already hold the entries read so far.
bool parseFormat(const QString &format, QList<Element> &elements, QString &error)
{
    int i = 0;
    const int n = format.size();
    while (i < n) {
        const QChar c = format[i];
        // Quoted text becomes one literal without its quotes. There is no way to write a quote
        // inside it.
        if (c == u'"') {
            const int end = format.indexOf(u'"', i + 1);
            if (end < 0) {
                error = QStringLiteral("unterminated quoted text in the format \"%1\"").arg(format);
                return false;
            }
            elements.append({QString(), format.mid(i + 1, end - i - 1), QString()});
            i = end + 1;
            continue;
        }
        // Each non-letter, including digits and blanks, is its own one-character literal. Letters
        // are literal only inside quotes.
        if (!c.isLetter()) {
            elements.append({QString(), QString(c), QString()});
            ++i;
            continue;
        }
        bool matched = false;
        // The first table entry that matches wins, compared without case: "Mon" becomes MON with
        // spelled "Mon", and "DDD" is taken before "DD".
        for (const char *e : dateElements) {
            const int length = int(qstrlen(e));
            if (QStringView(format).mid(i, length).compare(QLatin1String(e), Qt::CaseInsensitive) == 0) {
                elements.append({QLatin1String(e), QString(), format.mid(i, length)});
                i += length;
                matched = true;
                break;
            }
        }
        // Any letters that start no element, such as "X", reject the whole format.
        if (!matched) {
            error = QStringLiteral("the date format \"%1\" has an unknown element at \"%2\"").arg(format, format.mid(i));
            return false;
        }
    }
    return true;
}

// "JANUARY" spelled like the element: "MONTH" -> JANUARY, "Month" -> January, "month" -> january.
QString spellLike(const QString &word, const QString &spelled)
{
    // Two leading capitals give all capitals; one gives a capitalised word; anything else gives
    // lower case. For example, spelled "Mon" turns JAN into "Jan".
    if (spelled.size() >= 2 && spelled[0].isUpper() && spelled[1].isUpper())
        return word.toUpper();
    if (!spelled.isEmpty() && spelled[0].isUpper())
        return word.left(1).toUpper() + word.mid(1).toLower();
    return word.toLower();
}

QString number(int value, int width, bool fill)
{
    // With fill, the value is zero-padded to at least the width, e.g. 5 with width 2 gives "05". A
    // longer value is not cut.
    return fill ? QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')) : QString::number(value);
}

} // namespace

bool formatOracleDate(const DateParts &date, const QString &format, QString &out, QString &error)
{
    QList<Element> elements;
    if (!parseFormat(format, elements, error))
        return false;
    // The QDate is needed for weekday, day of year, week numbers and the Julian day.
    const QDate day(date.year, date.month, date.day);
    // Each FM toggles padding, so in 'FMDD-FMMM' the second FM turns zero-padding back on for MM.
    bool fill = true; // FM switches padding off (and on again)
    out.clear();
    for (const Element &e : elements) {
        const QString &k = e.name;
        if (k.isEmpty()) {
            out += e.literal;
        } else if (k == QLatin1String("FM")) {
            fill = !fill;
        } else if (k == QLatin1String("YYYY") || k == QLatin1String("RRRR") || k == QLatin1String("SYYYY")) {
            out += number(date.year, 4, fill);
        } else if (k == QLatin1String("YYY")) {
            // Only the last three digits are kept, and likewise two for YY and RR and one for Y. Y
            // is never padded.
            out += number(date.year % 1000, 3, fill);
        } else if (k == QLatin1String("YY") || k == QLatin1String("RR")) {
            out += number(date.year % 100, 2, fill);
        } else if (k == QLatin1String("Y")) {
            out += QString::number(date.year % 10);
        } else if (k == QLatin1String("MM")) {
            out += number(date.month, 2, fill);
        } else if (k == QLatin1String("MON")) {
            out += spellLike(QLatin1String(monthNames[date.month - 1]).left(3), e.spelled);
        } else if (k == QLatin1String("MONTH")) {
            const QString name = spellLike(QLatin1String(monthNames[date.month - 1]), e.spelled);
            // Without FM, month names are padded to nine characters, the length of SEPTEMBER.
            out += fill ? name.leftJustified(9) : name;
        } else if (k == QLatin1String("DD")) {
            out += number(date.day, 2, fill);
        } else if (k == QLatin1String("DDD")) {
            out += number(day.dayOfYear(), 3, fill);
        } else if (k == QLatin1String("D")) {
            // QDate numbers Monday 1 to Sunday 7, so % 7 + 1 gives Sunday 1, Monday 2 and Saturday
            // 7.
            out += QString::number(day.dayOfWeek() % 7 + 1); // Sunday is 1
        } else if (k == QLatin1String("DY")) {
            out += spellLike(QLatin1String(dayNames[day.dayOfWeek() - 1]).left(3), e.spelled);
        } else if (k == QLatin1String("DAY")) {
            const QString name = spellLike(QLatin1String(dayNames[day.dayOfWeek() - 1]), e.spelled);
            out += fill ? name.leftJustified(9) : name;
        } else if (k == QLatin1String("HH24")) {
            out += number(date.hour, 2, fill);
        } else if (k == QLatin1String("HH") || k == QLatin1String("HH12")) {
            // Hours 0 and 12 both print 12, and 13 prints 1.
            out += number(date.hour % 12 == 0 ? 12 : date.hour % 12, 2, fill);
        } else if (k == QLatin1String("MI")) {
            out += number(date.minute, 2, fill);
        } else if (k == QLatin1String("SS")) {
            out += number(date.second, 2, fill);
        } else if (k == QLatin1String("SSSSS")) {
            // These are the seconds since midnight: 01:02:03 gives 3723, written "03723".
            out += number(date.hour * 3600 + date.minute * 60 + date.second, 5, fill);
        } else if (k == QLatin1String("AM") || k == QLatin1String("PM")) {
            // The hour picks the marker, not the element written, so 'PM' at 09:00 prints "AM".
            out += spellLike(date.hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"), e.spelled);
        } else if (k == QLatin1String("A.M.") || k == QLatin1String("P.M.")) {
            out += spellLike(date.hour < 12 ? QStringLiteral("A.M.") : QStringLiteral("P.M."), e.spelled);
        } else if (k == QLatin1String("Q")) {
            out += QString::number((date.month - 1) / 3 + 1);
        } else if (k == QLatin1String("J")) {
            out += QString::number(day.toJulianDay());
        } else if (k == QLatin1String("WW")) {
            // WW counts 7-day blocks from the 1st of January, so day 8 is week 2. W does the same
            // from the 1st of the month. IW is QDate's ISO week.
            out += number((day.dayOfYear() - 1) / 7 + 1, 2, fill);
        } else if (k == QLatin1String("W")) {
            out += QString::number((date.day - 1) / 7 + 1);
        } else if (k == QLatin1String("IW")) {
            out += number(day.weekNumber(), 2, fill);
        }
    }
    return true;
}

bool parseOracleDate(const QString &text, const QString &format, DateParts &out, QString &error)
{
    QList<Element> elements;
    if (!parseFormat(format, elements, error))
        return false;
    // Unread parts default to the current year and month, day 1 and midnight, so text read with
    // 'HH24:MI' alone falls on the 1st of the current month.
    const QDate today = QDate::currentDate();
    int year = today.year();
    int month = today.month();
    int dayOfMonth = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool pm = false;
    bool twelveHour = false;
    int i = 0;
    const int n = text.size();
    auto fail = [&](const QString &why) {
        error = QStringLiteral("\"%1\" does not match the date format \"%2\": %3").arg(text, format, why);
        return false;
    };
    // Leading blanks are skipped and at most maxDigits digits are read. One digit is enough, and
    // with no separators 'DDMMYYYY' reads '05031999' as 05, 03, 1999.
    auto readNumber = [&](int maxDigits, int &value) {
        while (i < n && text[i].isSpace())
            ++i;
        int start = i;
        value = 0;
        while (i < n && i - start < maxDigits && text[i].isDigit())
            value = value * 10 + text[i++].digitValue();
        return i > start;
    };
    // Full names are tried before three-letter ones, so 'MARCH' is consumed whole and 'MAR' also
    // works. MON and MONTH accept both forms.
    auto readName = [&](const char *const *names, int count, int &index) {
        for (int k = 0; k < count; ++k) {
            const QLatin1String full(names[k]);
            if (QStringView(text).mid(i, full.size()).compare(full, Qt::CaseInsensitive) == 0) {
                i += int(full.size());
                index = k;
                return true;
            }
        }
        for (int k = 0; k < count; ++k) {
            const QLatin1String shortName(names[k], 3);
            if (QStringView(text).mid(i, 3).compare(shortName, Qt::CaseInsensitive) == 0) {
                i += 3;
                index = k;
                return true;
            }
        }
        return false;
    };
    for (const Element &e : elements) {
        const QString &k = e.name;
        int value = 0;
        if (k.isEmpty()) {
            // Punctuation and blanks in the format match any punctuation or blanks.
            if (e.literal.size() == 1 && !e.literal[0].isLetterOrNumber()) {
                if (i < n && !text[i].isLetterOrNumber())
                    ++i;
                continue;
            }
            // Quoted text must match, but without regard to case.
            if (QStringView(text).mid(i, e.literal.size()).compare(e.literal, Qt::CaseInsensitive) != 0)
                return fail(QStringLiteral("\"%1\" expected").arg(e.literal));
            i += int(e.literal.size());
        } else if (k == QLatin1String("FM")) {
            continue;
        } else if (k == QLatin1String("YYYY") || k == QLatin1String("SYYYY") || k == QLatin1String("RRRR")) {
            const int start = i;
            if (!readNumber(4, value))
                return fail(QStringLiteral("year expected"));
            // RRRR (and a two-digit entry for it) takes the nearest century.
            if (k == QLatin1String("RRRR") && i - start <= 2)
                value += value < 50 ? 2000 : 1900;
            year = value;
        } else if (k == QLatin1String("YYY") || k == QLatin1String("YY") || k == QLatin1String("Y")) {
            // YYY, YY and Y keep the current year's leading digits: in any year from 2000 to 2099,
            // YY '99' reads as 2099. RR behaves differently.
            const int digits = int(k.size());
            if (!readNumber(digits, value))
                return fail(QStringLiteral("year expected"));
            int scale = 1;
            for (int d = 0; d < digits; ++d)
                scale *= 10;
            year = today.year() - today.year() % scale + value;
        } else if (k == QLatin1String("RR")) {
            const int start = i;
            if (!readNumber(4, value))
                return fail(QStringLiteral("year expected"));
            // More than two digits give the full year; otherwise 0–49 gives 20xx and 50–99 gives
            // 19xx.
            year = i - start > 2 ? value : (value < 50 ? 2000 + value : 1900 + value);
        } else if (k == QLatin1String("MM")) {
            if (!readNumber(2, value) || value < 1 || value > 12)
                return fail(QStringLiteral("month expected"));
            month = value;
        } else if (k == QLatin1String("MON") || k == QLatin1String("MONTH")) {
            int index = 0;
            if (!readName(monthNames, 12, index))
                return fail(QStringLiteral("month name expected"));
            month = index + 1;
        } else if (k == QLatin1String("DD")) {
            // Only the range 1–31 is checked here; whether the month has that day is checked by
            // isValid at the end.
            if (!readNumber(2, value) || value < 1 || value > 31)
                return fail(QStringLiteral("day expected"));
            dayOfMonth = value;
        } else if (k == QLatin1String("DY") || k == QLatin1String("DAY")) {
            int index = 0;
            if (!readName(dayNames, 7, index))
                return fail(QStringLiteral("day name expected"));
        } else if (k == QLatin1String("D")) {
            if (!readNumber(1, value))
                return fail(QStringLiteral("day of week expected"));
        } else if (k == QLatin1String("DDD")) {
            if (!readNumber(3, value) || value < 1 || value > 366)
                return fail(QStringLiteral("day of year expected"));
            // DDD uses the year read so far, so the year element must come before it. Otherwise
            // the current year's calendar decides which day 60 is.
            const QDate d = QDate(year, 1, 1).addDays(value - 1);
            month = d.month();
            dayOfMonth = d.day();
        } else if (k == QLatin1String("HH24")) {
            if (!readNumber(2, value) || value > 23)
                return fail(QStringLiteral("hour expected"));
            hour = value;
        } else if (k == QLatin1String("HH") || k == QLatin1String("HH12")) {
            // The 12-hour value is converted after the loop: 12 AM becomes 0, 12 PM stays 12, and
            // 1 PM becomes 13.
            if (!readNumber(2, value) || value < 1 || value > 12)
                return fail(QStringLiteral("hour (1-12) expected"));
            hour = value;
            twelveHour = true;
        } else if (k == QLatin1String("MI")) {
            if (!readNumber(2, value) || value > 59)
                return fail(QStringLiteral("minutes expected"));
            minute = value;
        } else if (k == QLatin1String("SS")) {
            if (!readNumber(2, value) || value > 59)
                return fail(QStringLiteral("seconds expected"));
            second = value;
        } else if (k == QLatin1String("SSSSS")) {
            if (!readNumber(5, value) || value > 86399)
                return fail(QStringLiteral("seconds of the day expected"));
            hour = value / 3600;
            minute = value / 60 % 60;
            second = value % 60;
        } else if (k == QLatin1String("AM") || k == QLatin1String("PM") || k == QLatin1String("A.M.")
                   || k == QLatin1String("P.M.")) {
            // The text decides AM or PM, whichever marker the format wrote.
            while (i < n && text[i].isSpace())
                ++i;
            const QString rest = text.mid(i).toUpper();
            if (rest.startsWith(QLatin1String("A.M.")) || rest.startsWith(QLatin1String("P.M."))) {
                pm = rest[0] == u'P';
                i += 4;
            } else if (rest.startsWith(QLatin1String("AM")) || rest.startsWith(QLatin1String("PM"))) {
                pm = rest[0] == u'P';
                i += 2;
            } else {
                return fail(QStringLiteral("AM or PM expected"));
            }
        } else if (k == QLatin1String("J")) {
            if (!readNumber(7, value))
                return fail(QStringLiteral("Julian day expected"));
            const QDate d = QDate::fromJulianDay(value);
            year = d.year();
            month = d.month();
            dayOfMonth = d.day();
        } else {
            // Only Q, W, WW and IW reach this branch: they can be written but not read.
            return fail(QStringLiteral("the element %1 cannot be read").arg(e.spelled));
        }
    }
    // Trailing blanks are allowed; any other leftover text fails.
    while (i < n && text[i].isSpace())
        ++i;
    if (i < n)
        return fail(QStringLiteral("the format ends before the text"));
    if (twelveHour)
        hour = (hour % 12) + (pm ? 12 : 0);
    DateParts parts{year, month, dayOfMonth, hour, minute, second};
    // The parts are checked together by isValid. out is changed only on success.
    if (!parts.isValid())
        return fail(QStringLiteral("no such date"));
    out = parts;
    return true;
}

bool isNumberFormat(const QString &format)
{
    // The whole trimmed format must match: an optional FM, leading S or $ signs, a body of 0 9 , .
    // G D V $, and an optional trailing MI, PR or S. For example, 'FM999,990.00' matches and
    // '9.9EEEE' does not.
    static const QRegularExpression pattern(QStringLiteral("^(FM)?[S$]*[09,.GDV$]+(MI|PR|S)?$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(format.trimmed()).hasMatch();
}

bool formatOracleNumber(double value, const QString &format, QString &out, QString &error)
{
    QString f = format.trimmed().toUpper();
    if (!isNumberFormat(f)) {
        error = QStringLiteral("\"%1\" is not a number format").arg(format);
        return false;
    }
    bool fill = true;
    if (f.startsWith(QLatin1String("FM"))) {
        fill = false;
        f = f.mid(2);
    }
    // A '$' anywhere in the format is removed and then written in front of the digits.
    bool dollar = f.contains(u'$');
    f.remove(u'$');
    enum class SignAt { Default, Leading, Trailing, Minus, Brackets } sign = SignAt::Default;
    if (f.startsWith(u'S')) {
        sign = SignAt::Leading;
        f = f.mid(1);
    } else if (f.endsWith(QLatin1String("MI"))) {
        sign = SignAt::Minus;
        f.chop(2);
    } else if (f.endsWith(QLatin1String("PR"))) {
        sign = SignAt::Brackets;
        f.chop(2);
    } else if (f.endsWith(u'S')) {
        sign = SignAt::Trailing;
        f.chop(1);
    }
    // G and D are treated as ',' and '.', and any commas after the point are dropped.
    f.replace(u'G', u',');
    f.replace(u'D', u'.');
    const qsizetype point = f.indexOf(u'.');
    const QString integerPart = point < 0 ? f : f.left(point);
    const QString fractionPart = point < 0 ? QString() : f.mid(point + 1).remove(u',');
    const int decimals = int(fractionPart.size());
    const bool negative = value < 0;
    // The value is rounded to as many decimals as the format has fraction positions.
    const QString digits = QString::number(std::fabs(value), 'f', decimals);
    const qsizetype digitPoint = digits.indexOf(u'.');
    QString integerDigits = digitPoint < 0 ? digits : digits.left(digitPoint);
    const QString fractionDigits = digitPoint < 0 ? QString() : digits.mid(digitPoint + 1);
    int positions = 0;
    for (QChar c : integerPart)
        if (c == u'9' || c == u'0')
            ++positions;
    if (integerDigits == QLatin1String("0"))
        integerDigits.clear(); // Oracle writes 0.5 as ".5" unless the format has a 0 there
    // When there are more integer digits than 9 and 0 positions, the result is all '#', two longer
    // than the format: 1234 with '999' gives "#####".
    if (integerDigits.size() > positions) {
        out = QString(f.size() + 2, u'#');
        return true;
    }
    // Fill the integer positions from the right.
    QString integerText;
    // Positions are filled from the right. A position at or after the first 0 gets a zero once the
    // digits run out, so 5 with '9099' gives " 005". A comma prints only when a digit or a forced
    // zero is on its left.
    int d = int(integerDigits.size()) - 1;
    const qsizetype firstZero = integerPart.indexOf(u'0');
    for (qsizetype k = integerPart.size() - 1; k >= 0; --k) {
        const QChar c = integerPart[k];
        const bool forced = firstZero >= 0 && k >= firstZero;
        if (c == u',') {
            integerText.prepend(d >= 0 || forced ? QStringLiteral(",") : QStringLiteral(" "));
        } else if (d >= 0) {
            integerText.prepend(integerDigits[d--]);
        } else {
            integerText.prepend(forced ? QChar(u'0') : QChar(u' '));
        }
    }
    // A zero with no fraction keeps one digit: 0 with '999' gives "  0". With decimals it keeps
    // none: 0.5 with '999.99' gives ".50".
    if (integerText.trimmed().isEmpty() && decimals == 0)
        integerText[integerText.size() - 1] = u'0'; // a zero needs at least one digit
    QString body = integerText.trimmed();
    // Leading blanks are moved in front of the sign: -12.5 with '990.00' gives the integer text "
    // 12", the body "-12.50", and the output " -12.50".
    const qsizetype padding = integerText.size() - integerText.trimmed().size();
    if (point >= 0)
        body += u'.' + fractionDigits;
    if (dollar)
        body.prepend(u'$');
    switch (sign) {
    case SignAt::Default: body.prepend(negative ? u'-' : u' '); break;
    case SignAt::Leading: body.prepend(negative ? u'-' : u'+'); break;
    case SignAt::Trailing: body.append(negative ? u'-' : u'+'); break;
    case SignAt::Minus: body.append(negative ? u'-' : u' '); break;
    case SignAt::Brackets: body = negative ? u'<' + body + u'>' : u' ' + body + u' '; break;
    }
    // FM trims everything, including the blank that stands for a positive sign.
    out = fill ? QString(padding, u' ') + body : body.trimmed();
    return true;
}

bool parseOracleNumber(const QString &text, const QString &format, double &out)
{
    QString t = text.trimmed();
    bool negative = false;
    if (t.startsWith(u'<') && t.endsWith(u'>')) {
        negative = true;
        t = t.mid(1, t.size() - 2);
    }
    if (t.endsWith(u'-')) {
        negative = true;
        t.chop(1);
    }
    // Commas and '$' are stripped only when a format was given or the text has a '$', so '1,234'
    // without a format fails. The format's content is not used otherwise.
    if (!format.isEmpty() || t.contains(u'$'))
        t.remove(u',').remove(u'$');
    t = t.trimmed();
    bool ok = false;
    double value = t.toDouble(&ok);
    if (!ok)
        return false;
    out = negative ? -value : value;
    return true;
}

QString oracleNumberText(double value)
{
    // The zero before the point is dropped: "0.5" becomes ".5" and "-0.5" becomes "-.5".
    QString text = formatFloat(value);
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0.")))
        text.remove(1, 1);
    return text;
}

} // namespace vdb::sqlite
