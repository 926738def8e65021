#pragma once
#include <QString>

struct sqlite3;

namespace vdb::sqlite {

// What the session-dependent functions (USER, USERENV) answer.
struct OracleContext {
    QString user;
};

// Registers the Oracle functions the programs' statements use (NVL, DECODE, TO_CHAR,
// TO_DATE, ...) with Oracle's semantics on one connection.
void registerOracleFunctions(sqlite3 *db, const OracleContext &context);

} // namespace vdb::sqlite
