// TO_CHAR, TO_DATE, TRUNC, ROUND and the date arithmetic functions. Dates are texts
// 'YYYY-MM-DD HH:MM:SS', as the owner files store them.
#include "db/sqlite/OracleFormats.h"
#include "db/sqlite/OracleValues.h"
#include "db/sqlite/SessionState.h"

#include <QDate>
#include <cmath>
#include <sqlite3.h>

namespace vdb::sqlite {

namespace {

// Date results always go back as the text from isoText, never in the session's format; only
// TO_CHAR applies the session format.
void resultDate(sqlite3_context *ctx, const DateParts &date)
{
    resultText(ctx, date.isoText());
}

// The SessionState is the user-data pointer given at registration. When registration got a null
// state, defaultDateFormat is used instead.
QString sessionDateFormat(sqlite3_context *ctx)
{
    const auto *state = static_cast<const SessionState *>(sqlite3_user_data(ctx));
    return state ? state->dateFormat() : QString::fromLatin1(defaultDateFormat);
}

// A text in the date format, or in the format without its time of day, as Oracle
// converts a date written without the time.
bool parseInFormat(const QString &text, const QString &format, DateParts &date, QString &error)
{
    // The fallback cuts the format before its first HH (in any case) and trims it, so 'DD.MM.YYYY
    // HH24:MI:SS' also accepts '05.03.1999' with the time left at 00:00:00. A format that starts
    // with HH is not cut, since time must be above zero. Only the first attempt's error reaches
    // the caller, so the message names the full format.
    if (parseOracleDate(text, format, date, error))
        return true;
    const qsizetype time = format.indexOf(QLatin1String("HH"), 0, Qt::CaseInsensitive);
    QString ignored;
    return time > 0 && parseOracleDate(text, format.left(time).trimmed(), date, ignored);
}

// On failure the error is already set on ctx, so callers must return without setting another
// result.
bool requireDate(sqlite3_context *ctx, sqlite3_value *value, DateParts &date, const char *function)
{
    if (dateOf(value, date))
        return true;
    resultError(ctx, QStringLiteral("%1: \"%2\" is not a date").arg(QLatin1String(function), textOf(value)));
    return false;
}

// TO_CHAR(number [, format]) or TO_CHAR(date [, format]); other texts come back as they are.
void toChar(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    // A NULL value or a NULL format gives NULL.
    if (isOracleNull(argv[0]) || (argc > 1 && isOracleNull(argv[1]))) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString format = argc > 1 ? textOf(argv[1]) : QString();
    QString out;
    QString error;
    DateParts date;
    double number = 0;
    // Numbers are tested first, so a numeric value is never read as a date by dateOf. Without a
    // format, the date is written in the session's format.
    if (!isNumeric(argv[0]) && dateOf(argv[0], date)) {
        if (!formatOracleDate(date, format.isEmpty() ? sessionDateFormat(ctx) : format, out, error))
            return resultError(ctx, QStringLiteral("TO_CHAR: ") + error);
        return resultText(ctx, out);
    }
    // A text takes the number path only when the format is a number format and the text reads as a
    // number, e.g. TO_CHAR('12.5', '990.00').
    if (isNumeric(argv[0]) || (isNumberFormat(format) && numberOf(argv[0], number))) {
        if (isNumeric(argv[0]))
            number = sqlite3_value_double(argv[0]);
        if (format.isEmpty()) {
            // An integer without a format is printed from its int64, so no digits are lost through
            // double. Other values go through oracleNumberText, which writes 0.5 as ".5".
            if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER)
                return resultText(ctx, QString::number(sqlite3_value_int64(argv[0])));
            return resultText(ctx, oracleNumberText(number));
        }
        if (!formatOracleNumber(number, format, out, error))
            return resultError(ctx, QStringLiteral("TO_CHAR: ") + error);
        return resultText(ctx, out);
    }
    // A text that is neither a date nor a number under a number format comes back unchanged.
    sqlite3_result_value(ctx, argv[0]);
}

void toDate(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (isOracleNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString text = textOf(argv[0]).trimmed();
    DateParts date;
    QString error;
    // With an explicit format, only that exact format is tried, with no time-less fallback.
    if (argc > 1 && !isOracleNull(argv[1])) {
        if (!parseOracleDate(text, textOf(argv[1]), date, error))
            return resultError(ctx, QStringLiteral("TO_DATE: ") + error);
        return resultDate(ctx, date);
    }
    // Without a format: the stored form, the session's format, or Oracle's DD-MON-YY.
    QString ignored;
    // The error reported is the one from the session format. The last attempt's error is
    // discarded, because the session format is the one the user is expected to write.
    if (parseIsoDate(QStringView(text), date) || parseInFormat(text, sessionDateFormat(ctx), date, error)
        || parseOracleDate(text, QLatin1String(defaultDateFormat), date, ignored))
        return resultDate(ctx, date);
    resultError(ctx, QStringLiteral("TO_DATE: ") + error);
}

// A text compared with a date becomes a date in the session's format, as in Oracle;
// the stored form is taken as it is (bound date variables arrive in it).
void implicitDate(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // NULLs and numbers pass through unchanged, so the comparison runs on them as they are. Unlike
    // TO_DATE, there is no fallback to defaultDateFormat here.
    if (isOracleNull(argv[0]) || isNumeric(argv[0])) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    const QString text = textOf(argv[0]).trimmed();
    DateParts date;
    QString error;
    if (parseIsoDate(QStringView(text), date) || parseInFormat(text, sessionDateFormat(ctx), date, error))
        return resultDate(ctx, date);
    resultError(ctx, QStringLiteral("The text '%1' compared with a date is not a date in the session's date format "
                                    "'%2'.")
                         .arg(text, sessionDateFormat(ctx)));
}

void toNumber(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (isOracleNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    // Numbers pass through unchanged. For texts, the format only decides whether parseOracleNumber
    // strips commas and '$'.
    if (isNumeric(argv[0])) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    double value = 0;
    if (!parseOracleNumber(textOf(argv[0]), argc > 1 ? textOf(argv[1]) : QString(), value))
        return resultError(ctx, QStringLiteral("TO_NUMBER: invalid number \"%1\"").arg(textOf(argv[0])));
    resultNumber(ctx, value);
}

// TRUNC and ROUND of a date to a unit named by a format element ('DD' by default).
bool roundDate(DateParts &date, const QString &unit, bool round, QString &error)
{
    // The unit is compared upper-cased and trimmed, so 'mm' and ' MM ' both name months.
    const QString u = unit.isEmpty() ? QStringLiteral("DD") : unit.trimmed().toUpper();
    const QDate day(date.year, date.month, date.day);
    if (u == QLatin1String("DD") || u == QLatin1String("DDD") || u == QLatin1String("J")) {
        // ROUND moves to the next day from 12:00 on, e.g. 12:00:00 on the 5th becomes 00:00:00 on
        // the 6th. TRUNC just drops the time.
        const bool up = round && date.hour >= 12;
        const QDate d = day.addDays(up ? 1 : 0);
        date = DateParts{d.year(), d.month(), d.day(), 0, 0, 0};
    } else if (u == QLatin1String("MM") || u == QLatin1String("MON") || u == QLatin1String("MONTH")) {
        // The month rounds up from the 16th: the 16th of January becomes the 1st of February.
        // addMonths carries December into January of the next year.
        const bool up = round && date.day >= 16;
        const QDate d = QDate(date.year, date.month, 1).addMonths(up ? 1 : 0);
        date = DateParts{d.year(), d.month(), 1, 0, 0, 0};
    } else if (u == QLatin1String("YYYY") || u == QLatin1String("YEAR") || u == QLatin1String("YY")
               || u == QLatin1String("RRRR") || u == QLatin1String("Y")) {
        // The year rounds up from July, so any date from the 1st of July on becomes the 1st of
        // January of the next year.
        const bool up = round && date.month >= 7;
        date = DateParts{date.year + (up ? 1 : 0), 1, 1, 0, 0, 0};
    } else if (u == QLatin1String("Q")) {
        // This finds the first month of the quarter: August gives (7 / 3) * 3 + 1 = 7. ROUND moves
        // up in the quarter's third month, or in its second month from the 16th, so the 16th of
        // August becomes the 1st of October.
        const int first = (date.month - 1) / 3 * 3 + 1;
        const QDate d = QDate(date.year, first, 1).addMonths(round && (date.month - first >= 2 || (date.month - first == 1 && date.day >= 16)) ? 3 : 0);
        date = DateParts{d.year(), d.month(), 1, 0, 0, 0};
    } else if (u == QLatin1String("HH") || u == QLatin1String("HH24") || u == QLatin1String("HH12")) {
        // Minutes and seconds are dropped. ROUND adds an hour from minute 30, and addSecs carries
        // 23:45 into 00:00 of the next day.
        QDateTime t = QDateTime(day, QTime(date.hour, 0));
        if (round && date.minute >= 30)
            t = t.addSecs(3600);
        date = DateParts::fromDateTime(t);
    } else if (u == QLatin1String("MI")) {
        // Seconds are dropped. ROUND adds a minute from second 30.
        QDateTime t = QDateTime(day, QTime(date.hour, date.minute));
        if (round && date.second >= 30)
            t = t.addSecs(60);
        date = DateParts::fromDateTime(t);
    } else {
        // The error quotes the unit as it was written, not upper-cased.
        error = QStringLiteral("unknown date unit \"%1\"").arg(unit);
        return false;
    }
    return true;
}

void truncOrRound(sqlite3_context *ctx, int argc, sqlite3_value **argv, bool round)
{
    const char *name = round ? "ROUND" : "TRUNC";
    if (isOracleNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    DateParts date;
    // A non-numeric value that reads as a date is rounded to a date unit. Everything else must
    // read as a number.
    if (!isNumeric(argv[0]) && dateOf(argv[0], date)) {
        QString error;
        if (!roundDate(date, argc > 1 ? textOf(argv[1]) : QString(), round, error))
            return resultError(ctx, QLatin1String(name) + QStringLiteral(": ") + error);
        return resultDate(ctx, date);
    }
    double value = 0;
    if (!numberOf(argv[0], value))
        return resultError(ctx, QStringLiteral("%1: invalid number \"%2\"").arg(QLatin1String(name), textOf(argv[0])));
    // A negative places value rounds left of the point: ROUND(1234.5, -2) gives scale 0.01, scaled
    // 12.345, rounded 12, and 12 / 0.01 = 1200.
    const int places = argc > 1 ? sqlite3_value_int(argv[1]) : 0;
    const double scale = std::pow(10.0, places);
    const double scaled = value * scale;
    // ROUND goes half away from zero, as Oracle's does.
    const double done = round ? std::round(scaled) : std::trunc(scaled);
    resultNumber(ctx, done / scale);
}

// TRUNC and ROUND share truncOrRound for both dates and numbers.
void trunc(sqlite3_context *ctx, int argc, sqlite3_value **argv) { truncOrRound(ctx, argc, argv, false); }
void round(sqlite3_context *ctx, int argc, sqlite3_value **argv) { truncOrRound(ctx, argc, argv, true); }

void addMonths(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    DateParts date;
    if (isOracleNull(argv[0]) || isOracleNull(argv[1]))
        return sqlite3_result_null(ctx);
    if (!requireDate(ctx, argv[0], date, "ADD_MONTHS"))
        return;
    const QDate day(date.year, date.month, date.day);
    // The month count goes through sqlite3_value_int, so it is an integer. QDate::addMonths clamps
    // a day the target month lacks, so the 31st of January plus one month gives the last day of
    // February.
    QDate moved = day.addMonths(sqlite3_value_int(argv[1]));
    // The last day of a month stays the last day of the month.
    if (day.day() == day.daysInMonth())
        moved = QDate(moved.year(), moved.month(), moved.daysInMonth());
    resultDate(ctx, DateParts{moved.year(), moved.month(), moved.day(), date.hour, date.minute, date.second});
}

void lastDay(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    DateParts date;
    if (isOracleNull(argv[0]))
        return sqlite3_result_null(ctx);
    if (!requireDate(ctx, argv[0], date, "LAST_DAY"))
        return;
    // Only the day changes, so the time of day is kept.
    date.day = QDate(date.year, date.month, 1).daysInMonth();
    resultDate(ctx, date);
}

void monthsBetween(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    DateParts a;
    DateParts b;
    if (isOracleNull(argv[0]) || isOracleNull(argv[1]))
        return sqlite3_result_null(ctx);
    if (!requireDate(ctx, argv[0], a, "MONTHS_BETWEEN") || !requireDate(ctx, argv[1], b, "MONTHS_BETWEEN"))
        return;
    const QDate da(a.year, a.month, a.day);
    const QDate db(b.year, b.month, b.day);
    // The whole-month part comes from year and month only, e.g. March against February gives 1.
    // The result is negative when a is earlier.
    const double months = (a.year - b.year) * 12 + (a.month - b.month);
    // Same day of month, or both last days: a whole number of months.
    if (a.day == b.day || (da.day() == da.daysInMonth() && db.day() == db.daysInMonth()))
        return resultNumber(ctx, months);
    // The remainder counts days and time against a 31-day month: from the 10th at 00:00 to the
    // 15th at 00:00 adds 5 / 31 ≈ 0.1613, giving 1.1613.
    const double secondsA = ((a.day * 24.0 + a.hour) * 60 + a.minute) * 60 + a.second;
    const double secondsB = ((b.day * 24.0 + b.hour) * 60 + b.minute) * 60 + b.second;
    resultNumber(ctx, months + (secondsA - secondsB) / (31.0 * 86400));
}

void nextDay(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    DateParts date;
    if (isOracleNull(argv[0]) || isOracleNull(argv[1]))
        return sqlite3_result_null(ctx);
    if (!requireDate(ctx, argv[0], date, "NEXT_DAY"))
        return;
    static const char *const days[] = {"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"};
    // Only the first three letters are compared, upper-cased, so 'Friday', 'fri' and 'FRIDAYS' all
    // name Friday.
    const QString wanted = textOf(argv[1]).trimmed().left(3).toUpper();
    int target = -1;
    // Targets run 1 (Monday) to 7 (Sunday), which matches QDate::dayOfWeek.
    for (int i = 0; i < 7; ++i)
        if (wanted == QLatin1String(days[i]))
            target = i + 1;
    if (target < 0)
        return resultError(ctx, QStringLiteral("NEXT_DAY: \"%1\" is not a day of the week").arg(textOf(argv[1])));
    // The search starts from the next day, so NEXT_DAY of a Monday with 'MON' gives the Monday a
    // week later. The loop takes at most seven steps.
    QDate day = QDate(date.year, date.month, date.day).addDays(1);
    while (day.dayOfWeek() != target)
        day = day.addDays(1);
    resultDate(ctx, DateParts{day.year(), day.month(), day.day(), date.hour, date.minute, date.second});
}

// Date arithmetic runs on the wall clock, free of daylight-saving jumps.
QDateTime wallClock(const DateParts &date)
{
    // The parts are read as UTC, so addSecs and secsTo count every day as 86400 seconds.
    return QDateTime(QDate(date.year, date.month, date.day), QTime(date.hour, date.minute, date.second), Qt::UTC);
}

DateParts fromWallClock(const QDateTime &t)
{
    return DateParts{t.date().year(), t.date().month(), t.date().day(), t.time().hour(), t.time().minute(),
                     t.time().second()};
}

// A date, when the value is a text that reads as one (numbers never are).
bool asDate(sqlite3_value *value, DateParts &date)
{
    return !isNumeric(value) && dateOf(value, date);
}

void addDays(sqlite3_context *ctx, const DateParts &date, sqlite3_value *days, const char *function)
{
    double value = 0;
    // The day count may be fractional: 1.25 days adds 108000 seconds.
    if (!numberOf(days, value))
        return resultError(ctx, QStringLiteral("%1: \"%2\" is not a number of days").arg(QLatin1String(function), textOf(days)));
    // Oracle keeps whole seconds: a fraction of a day is rounded to the second.
    resultDate(ctx, fromWallClock(wallClock(date).addSecs(qRound64(value * 86400))));
}

// The operands are read in order, and the first one that is not a number names the error. The
// first goes to a, the second to b.
bool dateArithmeticOperands(sqlite3_context *ctx, sqlite3_value **argv, double &a, double &b, const char *function)
{
    for (int i = 0; i < 2; ++i) {
        if (!numberOf(argv[i], i == 0 ? a : b)) {
            resultError(ctx, QStringLiteral("%1: \"%2\" is neither a date nor a number").arg(QLatin1String(function),
                                                                                          textOf(argv[i])));
            return false;
        }
    }
    return true;
}

// "date + days", "days + date" and plain "number + number", for the rewritten "+".
void dateAdd(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isOracleNull(argv[0]) || isOracleNull(argv[1]))
        return sqlite3_result_null(ctx);
    DateParts a;
    DateParts b;
    const bool aIsDate = asDate(argv[0], a);
    const bool bIsDate = asDate(argv[1], b);
    // Adding two dates is an error, but subtracting them is allowed.
    if (aIsDate && bIsDate)
        return resultError(ctx, QStringLiteral("A date cannot be added to a date."));
    // A date may stand on either side; the other operand is a number of days.
    if (aIsDate)
        return addDays(ctx, a, argv[1], "Date arithmetic");
    if (bIsDate)
        return addDays(ctx, b, argv[0], "Date arithmetic");
    double x = 0;
    double y = 0;
    if (dateArithmeticOperands(ctx, argv, x, y, "Date arithmetic"))
        resultNumber(ctx, x + y);
}

// "date - days" (a date), "date - date" (days with a fraction) and "number - number".
void dateSubtract(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isOracleNull(argv[0]) || isOracleNull(argv[1]))
        return sqlite3_result_null(ctx);
    DateParts a;
    DateParts b;
    const bool aIsDate = asDate(argv[0], a);
    const bool bIsDate = asDate(argv[1], b);
    if (aIsDate && bIsDate)
        return resultNumber(ctx, double(wallClock(b).secsTo(wallClock(a))) / 86400.0);
    if (aIsDate) {
        double days = 0;
        if (!numberOf(argv[1], days))
            return resultError(ctx, QStringLiteral("Date arithmetic: \"%1\" is not a number of days").arg(textOf(argv[1])));
        // The days are rounded to whole seconds and then negated, so subtraction mirrors addDays.
        return resultDate(ctx, fromWallClock(wallClock(a).addSecs(-qRound64(days * 86400))));
    }
    // A number minus a date is an error, unlike a number plus a date.
    if (bIsDate)
        return resultError(ctx, QStringLiteral("A date cannot be subtracted from a number."));
    double x = 0;
    double y = 0;
    if (dateArithmeticOperands(ctx, argv, x, y, "Date arithmetic"))
        resultNumber(ctx, x - y);
}

} // namespace

void registerOracleDateFunctions(sqlite3 *db, const SessionState *state)
{
    // Each name and argument count is its own SQLite registration, so TO_CHAR with one and with
    // two arguments are registered separately and share one function.
    struct {
        const char *name;
        int argc;
        void (*function)(sqlite3_context *, int, sqlite3_value **);
    } const functions[] = {
        {"TO_CHAR", 1, toChar},    {"TO_CHAR", 2, toChar},       {"TO_DATE", 1, toDate},
        {"TO_DATE", 2, toDate},    {"TO_NUMBER", 1, toNumber},   {"TO_NUMBER", 2, toNumber},
        {"TRUNC", 1, trunc},       {"TRUNC", 2, trunc},          {"ROUND", 1, round},
        {"ROUND", 2, round},       {"ADD_MONTHS", 2, addMonths}, {"LAST_DAY", 1, lastDay},
        {"MONTHS_BETWEEN", 2, monthsBetween}, {"NEXT_DAY", 2, nextDay},
        // What the rewriter turns "+" and "-" with a date operand into.
        {"ORA_DATE_ADD", 2, dateAdd},           {"ORA_DATE_SUB", 2, dateSubtract},
        // What the rewriter wraps a text compared with a date in.
        {"ORA_IMPLICIT_DATE", 1, implicitDate},
    };
    // The session's date format holds for a whole statement, so the functions are
    // deterministic within one.
    for (const auto &f : functions)
        sqlite3_create_function_v2(db, f.name, f.argc, SQLITE_UTF8 | SQLITE_DETERMINISTIC, const_cast<SessionState *>(state),
                                   f.function, nullptr, nullptr, nullptr);
}

} // namespace vdb::sqlite
