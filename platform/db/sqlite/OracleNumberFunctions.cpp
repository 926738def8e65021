// Oracle's number functions with Oracle's results: GREATEST and LEAST (NULL when any
// argument is NULL), MOD (MOD(n, 0) = n), SIGN, CEIL, FLOOR, POWER, SQRT; whole results
// come back as integers.
#include "db/sqlite/OracleValues.h"

#include <cmath>
#include <sqlite3.h>

namespace vdb::sqlite {

namespace {

// A NULL anywhere gives NULL, even after a best value has been found. Otherwise the first of equal
// values wins, and that argument is returned as it is. GREATEST(3, 7, 5): best moves to 7 at i = 1
// and stays there, because 5 does not beat 7.
void extreme(sqlite3_context *ctx, int argc, sqlite3_value **argv, bool greatest)
{
    // Registered with any number of arguments, so a call with zero arguments can reach here.
    if (argc == 0)
        return resultError(ctx, QStringLiteral("%1 needs an argument").arg(greatest ? "GREATEST" : "LEAST"));
    int best = 0;
    for (int i = 0; i < argc; ++i) {
        if (isOracleNull(argv[i]))
            return sqlite3_result_null(ctx);
        if (i > 0) {
            const int c = oracleCompare(argv[i], argv[best]);
            if (greatest ? c > 0 : c < 0)
                best = i;
        }
    }
    sqlite3_result_value(ctx, argv[best]);
}

void greatest(sqlite3_context *ctx, int argc, sqlite3_value **argv) { extreme(ctx, argc, argv, true); }
void least(sqlite3_context *ctx, int argc, sqlite3_value **argv) { extreme(ctx, argc, argv, false); }

// Reads every argument as a number; false (with the result set) when one is NULL or no number.
bool numbers(sqlite3_context *ctx, int argc, sqlite3_value **argv, double *out, const char *name)
{
    // out needs one slot per argument; each caller's array matches the fixed count its
    // registration gives. A NULL stops the loop with a NULL result before later arguments are
    // read.
    for (int i = 0; i < argc; ++i) {
        if (isOracleNull(argv[i])) {
            sqlite3_result_null(ctx);
            return false;
        }
        if (!numberOf(argv[i], out[i])) {
            resultError(ctx, QStringLiteral("%1: invalid number \"%2\"").arg(QLatin1String(name), textOf(argv[i])));
            return false;
        }
    }
    return true;
}

void mod(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    double v[2];
    if (!numbers(ctx, argc, argv, v, "MOD"))
        return;
    // std::fmod keeps the sign of the dividend: MOD(-7, 3) gives -1 and MOD(7, -3) gives 1.
    resultNumber(ctx, v[1] == 0 ? v[0] : std::fmod(v[0], v[1]));
}

// Negative zero compares equal to zero, so SIGN(-0.0) is 0.
void sign(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    double v[1];
    if (numbers(ctx, argc, argv, v, "SIGN"))
        sqlite3_result_int(ctx, v[0] > 0 ? 1 : (v[0] < 0 ? -1 : 0));
}

void ceil(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    double v[1];
    if (numbers(ctx, argc, argv, v, "CEIL"))
        resultNumber(ctx, std::ceil(v[0]));
}

void floor(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    double v[1];
    if (numbers(ctx, argc, argv, v, "FLOOR"))
        resultNumber(ctx, std::floor(v[0]));
}

void power(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    double v[2];
    if (numbers(ctx, argc, argv, v, "POWER"))
        resultNumber(ctx, std::pow(v[0], v[1]));
}

void squareRoot(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    double v[1];
    if (!numbers(ctx, argc, argv, v, "SQRT"))
        return;
    // A negative argument is an SQL error, not a NaN result.
    if (v[0] < 0)
        return resultError(ctx, QStringLiteral("SQRT: argument is negative"));
    resultNumber(ctx, std::sqrt(v[0]));
}

} // namespace

// All eight functions are deterministic and carry no user data, so nothing here depends on the
// session.
void registerOracleNumberFunctions(sqlite3 *db)
{
    struct {
        const char *name;
        int argc;
        void (*function)(sqlite3_context *, int, sqlite3_value **);
    } const functions[] = {
        {"GREATEST", -1, greatest}, {"LEAST", -1, least}, {"MOD", 2, mod},     {"SIGN", 1, sign},
        {"CEIL", 1, ceil},          {"FLOOR", 1, floor},  {"POWER", 2, power}, {"SQRT", 1, squareRoot},
    };
    for (const auto &f : functions)
        sqlite3_create_function_v2(db, f.name, f.argc, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, f.function,
                                   nullptr, nullptr, nullptr);
}

} // namespace vdb::sqlite
