// Oracle's text functions where SQLite has none or counts differently: SUBSTR and INSTR
// (1-based, negative positions from the end), LPAD, RPAD, INITCAP, UPPER and LOWER
// beyond ASCII, CHR, ASCII, CONCAT, two-argument REPLACE, TRANSLATE.
#include "db/sqlite/OracleValues.h"

#include <cmath>
#include <sqlite3.h>

namespace vdb::sqlite {

namespace {

// Oracle makes most text functions NULL when any argument is NULL, and treats an empty text as
// NULL, so one true result here lets the caller return NULL at once.
bool anyNull(int argc, sqlite3_value **argv)
{
    for (int i = 0; i < argc; ++i)
        if (isOracleNull(argv[i]))
            return true;
    return false;
}

void substr(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const QString s = textOf(argv[0]);
    // The position comes in as a double and is truncated toward zero, so 2.7 reads as 2 and -1.5
    // as -1.
    qint64 start = qint64(std::trunc(sqlite3_value_double(argv[1])));
    if (start == 0)
        start = 1;
    // A negative start counts from the end: for "HELLO" (size 5), start -3 becomes 5 - 3 + 1 = 3,
    // which gives "LLO".
    if (start < 0)
        start = s.size() + start + 1;
    // A start outside the text gives NULL rather than an empty text.
    if (start < 1 || start > s.size())
        return sqlite3_result_null(ctx);
    // Without a length argument, the substring runs to the end of the text.
    qint64 length = s.size() - start + 1;
    if (argc > 2) {
        length = qint64(std::trunc(sqlite3_value_double(argv[2])));
        if (length < 1)
            return sqlite3_result_null(ctx);
    }
    // mid takes a 0-based index and clips a length that runs past the end.
    resultText(ctx, s.mid(start - 1, length));
}

void instr(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const QString s = textOf(argv[0]);
    const QString sub = textOf(argv[1]);
    const qint64 position = argc > 2 ? sqlite3_value_int64(argv[2]) : 1;
    const qint64 occurrence = argc > 3 ? sqlite3_value_int64(argv[3]) : 1;
    // A position of 0, or an occurrence below 1, returns 0, which is the same value as "not
    // found".
    if (position == 0 || occurrence < 1)
        return sqlite3_result_int(ctx, 0);
    qint64 found = -1;
    if (position > 0) {
        qint64 from = position - 1;
        // Each search resumes one character after the previous match, so overlapping matches
        // count: in "AAA", "AA" with occurrence 2 is found at 0 and then at 1, and the result is
        // 2.
        for (qint64 k = 0; k < occurrence; ++k) {
            found = s.indexOf(sub, from);
            if (found < 0)
                break;
            from = found + 1;
        }
    } else {
        // A negative position searches backwards from that many characters before the end.
        qint64 from = s.size() + position;
        for (qint64 k = 0; k < occurrence; ++k) {
            // If "from" has gone below 0, no characters remain to search. For example, "ABCABC"
            // with "B" and position -1 starts at index 5, finds index 4, and returns 5.
            found = from < 0 ? -1 : s.lastIndexOf(sub, from);
            if (found < 0)
                break;
            from = found - 1;
        }
    }
    // found is -1 on a miss, which gives 0; otherwise it turns the 0-based index into Oracle's
    // 1-based position.
    sqlite3_result_int64(ctx, found + 1);
}

void pad(sqlite3_context *ctx, int argc, sqlite3_value **argv, bool left)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const QString s = textOf(argv[0]);
    const qint64 width = qint64(std::trunc(sqlite3_value_double(argv[1])));
    const QString filler = argc > 2 ? textOf(argv[2]) : QStringLiteral(" ");
    // A width below 1, or an empty filler, gives NULL.
    if (width < 1 || filler.isEmpty())
        return sqlite3_result_null(ctx);
    // A text already at or over the width is cut to its leftmost width characters, for LPAD as
    // well as RPAD.
    if (s.size() >= width)
        return resultText(ctx, s.left(width));
    QString padding;
    // The filler repeats and is then cut to fit: for "7" at width 4 with filler "ab", the padding
    // "abab" becomes "aba", and LPAD returns "aba7".
    while (padding.size() < width - s.size())
        padding += filler;
    padding.truncate(width - s.size());
    resultText(ctx, left ? padding + s : s + padding);
}

void lpad(sqlite3_context *ctx, int argc, sqlite3_value **argv) { pad(ctx, argc, argv, true); }
void rpad(sqlite3_context *ctx, int argc, sqlite3_value **argv) { pad(ctx, argc, argv, false); }

// A word starts after any character that is neither a letter nor a digit, so "hello WORLD-x1y"
// becomes "Hello World-X1y".
void initcap(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isOracleNull(argv[0]))
        return sqlite3_result_null(ctx);
    QString s = textOf(argv[0]);
    bool wordStart = true;
    for (QChar &c : s) {
        if (c.isLetterOrNumber()) {
            c = wordStart ? c.toUpper() : c.toLower();
            wordStart = false;
        } else {
            wordStart = true;
        }
    }
    resultText(ctx, s);
}

void upper(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // Only SQL NULL is checked here; an empty text still ends as NULL because resultText maps an
    // empty result to NULL.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    resultText(ctx, textOf(argv[0]).toUpper());
}

void lower(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    resultText(ctx, textOf(argv[0]).toLower());
}

void chr(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isOracleNull(argv[0]))
        return sqlite3_result_null(ctx);
    // The integer is taken as one Unicode code point.
    const char32_t code = char32_t(sqlite3_value_int64(argv[0]));
    resultText(ctx, QString::fromUcs4(&code, 1));
}

void ascii(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isOracleNull(argv[0]))
        return sqlite3_result_null(ctx);
    const QString s = textOf(argv[0]);
    // toUcs4 joins a surrogate pair, so a character outside the BMP yields its full code point.
    sqlite3_result_int64(ctx, s.isEmpty() ? 0 : s.toUcs4().value(0));
}

// CONCAT treats NULL as an empty text, like the || operator in Oracle.
void concat(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // When both parts are empty, resultText returns NULL.
    resultText(ctx, textOf(argv[0]) + textOf(argv[1]));
}

// Two-argument REPLACE removes every occurrence of the second argument; a NULL or empty search
// text leaves the first argument unchanged.
void removeAll(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (isOracleNull(argv[0]))
        return sqlite3_result_null(ctx);
    QString s = textOf(argv[0]);
    if (!isOracleNull(argv[1]))
        s.remove(textOf(argv[1]));
    resultText(ctx, s);
}

void translate(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (anyNull(argc, argv))
        return sqlite3_result_null(ctx);
    const QString s = textOf(argv[0]);
    const QString from = textOf(argv[1]);
    const QString to = textOf(argv[2]);
    QString out;
    for (QChar c : s) {
        // Only the first occurrence of a character in "from" counts; later duplicates of it are
        // ignored.
        const qsizetype k = from.indexOf(c);
        if (k < 0)
            out += c;
        else if (k < to.size())
            out += to[k];
        // a character of "from" beyond the end of "to" is removed
    }
    resultText(ctx, out);
}

} // namespace

// SQLite looks up functions by name and argument count, so each arity is registered on its own; a
// two-argument REPLACE leaves the built-in three-argument one in place.
void registerOracleTextFunctions(sqlite3 *db)
{
    struct {
        const char *name;
        int argc;
        void (*function)(sqlite3_context *, int, sqlite3_value **);
    } const functions[] = {
        {"SUBSTR", 2, substr}, {"SUBSTR", 3, substr},   {"INSTR", 2, instr},     {"INSTR", 3, instr},
        {"INSTR", 4, instr},   {"LPAD", 2, lpad},       {"LPAD", 3, lpad},       {"RPAD", 2, rpad},
        {"RPAD", 3, rpad},     {"INITCAP", 1, initcap}, {"UPPER", 1, upper},     {"LOWER", 1, lower},
        {"CHR", 1, chr},       {"ASCII", 1, ascii},     {"CONCAT", 2, concat},   {"REPLACE", 2, removeAll},
        {"TRANSLATE", 3, translate},
    };
    for (const auto &f : functions)
        sqlite3_create_function_v2(db, f.name, f.argc, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, f.function,
                                   nullptr, nullptr, nullptr);
}

} // namespace vdb::sqlite
