/*
 * Registers Oracle's general functions (NVL, NVL2, DECODE, SYSDATE, USER, USERENV and two helpers
 * for hierarchical queries) on one SQLite connection, then the text, number and date functions.
 * Every function registered here shares one heap SessionInfo as user data. It holds the session
 * state, the user name in UTF-8 and a row counter. SQLite deletes it through the destructor, which
 * is given only to the first registration.
 */
#include "db/sqlite/OracleFunctions.h"

#include "db/sqlite/OracleValues.h"
#include "db/sqlite/SessionState.h"

#include <QDateTime>
#include <QMutex>
#include <atomic>
#include <sqlite3.h>
#include <unistd.h>

namespace vdb::sqlite {

namespace {

// The session kept alive for the connection's functions (released by SQLite).
struct SessionInfo {
    std::shared_ptr<SessionState> state;
    // Converted to UTF-8 once, at registration; a later change to the state's user is not seen
    // here.
    QByteArray user;
    qint64 rowsRead = 0; // ORA_ROW_ORDER's count: only that it grows matters
};

SessionInfo *session(sqlite3_context *ctx)
{
    return static_cast<SessionInfo *>(sqlite3_user_data(ctx));
}

// Returns the chosen argument itself, with its own type; isOracleNull decides what counts as NULL.
void nvl(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    sqlite3_result_value(ctx, isOracleNull(argv[0]) ? argv[1] : argv[0]);
}

void nvl2(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    sqlite3_result_value(ctx, isOracleNull(argv[0]) ? argv[2] : argv[1]);
}

// DECODE(expr, search1, result1, ..., [default]): NULL matches NULL.
void decode(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (argc < 3) {
        sqlite3_result_error(ctx, "DECODE needs at least three arguments", -1);
        return;
    }
    // For DECODE(x, 1, 'a', 2, 'b', 'z') argc is 6: x is compared with argv[1] and then argv[3],
    // and the loop stops at i = 5.
    int i = 1;
    for (; i + 1 < argc; i += 2) {
        if (oracleEquals(argv[0], argv[i])) {
            sqlite3_result_value(ctx, argv[i + 1]);
            return;
        }
    }
    // A leftover argument is the default: with argc 6, i = 5 < 6 returns 'z'; with argc 5 the loop
    // also ends at i = 5, and the result is NULL.
    if (i < argc)
        sqlite3_result_value(ctx, argv[i]);
    else
        sqlite3_result_null(ctx);
}

void sysdate(sqlite3_context *ctx, int, sqlite3_value **)
{
    // Uses the local current time and returns it as ISO text.
    resultText(ctx, DateParts::fromDateTime(QDateTime::currentDateTime()).isoText());
}

void user(sqlite3_context *ctx, int, sqlite3_value **)
{
    const QByteArray &name = session(ctx)->user;
    sqlite3_result_text(ctx, name.constData(), int(name.size()), SQLITE_TRANSIENT);
}

void userenv(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    // The parameter is trimmed and upper-cased, so ' sessionid ' matches; any other parameter
    // becomes an SQL error that names it.
    const QString what = textOf(argv[0]).trimmed().toUpper();
    if (what == QLatin1String("SESSIONID"))
        sqlite3_result_int64(ctx, session(ctx)->state->sessionId);
    else if (what == QLatin1String("LANG"))
        resultText(ctx, QStringLiteral("US"));
    else if (what == QLatin1String("LANGUAGE"))
        resultText(ctx, QStringLiteral("AMERICAN_AMERICA.AL32UTF8"));
    else if (what == QLatin1String("TERMINAL"))
        resultText(ctx, QStringLiteral("localhost"));
    else if (what == QLatin1String("ISDBA"))
        resultText(ctx, QStringLiteral("FALSE"));
    else if (what == QLatin1String("INSTANCE"))
        sqlite3_result_int(ctx, 1);
    else if (what == QLatin1String("ENTRYID"))
        sqlite3_result_int(ctx, 0);
    else if (what == QLatin1String("CLIENT_INFO"))
        resultText(ctx, SessionRegistry::instance().clientInfo(*session(ctx)->state));
    else
        sqlite3_result_error(ctx, QStringLiteral("USERENV: unknown parameter \"%1\"").arg(what).toUtf8().constData(), -1);
}

// Called by a hierarchical query only past a depth no real hierarchy reaches.
void connectByLoop(sqlite3_context *ctx, int, sqlite3_value **)
{
    sqlite3_result_error(ctx, "CONNECT BY loop in user data", -1);
}

// The order in which a hierarchical query reads its rows: a number that grows with
// every call on the connection.
void rowOrder(sqlite3_context *ctx, int, sqlite3_value **)
{
    // Pre-incremented, so the first call on a connection returns 1; no statement resets the count.
    sqlite3_result_int64(ctx, ++session(ctx)->rowsRead);
}

void freeSessionInfo(void *info)
{
    delete static_cast<SessionInfo *>(info);
}

struct FunctionDef {
    const char *name;
    int argc; // -1: any number
    void (*function)(sqlite3_context *, int, sqlite3_value **);
    bool deterministic;
};

} // namespace

qint64 nextSessionId()
{
    static std::atomic<qint64> counter{0};
    // The process id times 1000, plus the count modulo 1000: in process 4321 the third call gives
    // 4321003, and the last three digits wrap after 999.
    return qint64(::getpid()) * 1000 + (++counter % 1000);
}

void registerOracleFunctions(sqlite3 *db, const std::shared_ptr<SessionState> &state)
{
    auto *info = new SessionInfo{state, state->user.toUtf8()};
    // The session data lives as long as the connection: freed with the first function.
    const FunctionDef definitions[] = {
        {"NVL", 2, nvl, true},
        {"NVL2", 3, nvl2, true},
        {"DECODE", -1, decode, true},
        {"SYSDATE", 0, sysdate, false},
        {"USER", 0, user, false},
        {"USERENV", 1, userenv, false},
        {"ORA_CONNECT_BY_LOOP", 0, connectByLoop, false},
        {"ORA_ROW_ORDER", 0, rowOrder, false},
    };
    bool first = true;
    for (const FunctionDef &f : definitions) {
        // Functions that answer from the clock, the session or the order of calls are registered
        // as not deterministic.
        const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
        // Only the first registration gets the destructor, so SQLite deletes the shared record
        // once.
        sqlite3_create_function_v2(db, f.name, f.argc, flags, info, f.function, nullptr, nullptr,
                                   first ? freeSessionInfo : nullptr);
        first = false;
    }
    registerOracleTextFunctions(db);
    registerOracleNumberFunctions(db);
    registerOracleDateFunctions(db, state.get());
}

} // namespace vdb::sqlite
