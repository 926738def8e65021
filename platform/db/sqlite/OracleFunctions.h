#pragma once
#include <QString>
#include <memory>
#include <optional>

struct sqlite3;

namespace vdb::sqlite {

struct SessionState;

// A number unique to this process and connection, for USERENV('SESSIONID').
qint64 nextSessionId();

// Registers the Oracle functions the programs' statements use (NVL, DECODE, TO_CHAR,
// TO_DATE, ...) with Oracle's semantics on one connection. The session-dependent ones
// (USER, USERENV, the date format) answer from the state, which outlives the connection.
void registerOracleFunctions(sqlite3 *db, const std::shared_ptr<SessionState> &state);

} // namespace vdb::sqlite
