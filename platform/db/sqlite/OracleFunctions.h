#pragma once
#include <QString>
#include <optional>

struct sqlite3;

namespace vdb::sqlite {

// What the session-dependent functions (USER, USERENV) answer.
struct OracleContext {
    QString user;
    // USERENV('SESSIONID'); without one, a number unique to this process and connection.
    std::optional<qint64> sessionId;
};

// Registers the Oracle functions the programs' statements use (NVL, DECODE, TO_CHAR,
// TO_DATE, ...) with Oracle's semantics on one connection.
void registerOracleFunctions(sqlite3 *db, const OracleContext &context);

} // namespace vdb::sqlite
