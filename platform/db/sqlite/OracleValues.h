#pragma once
#include "db/DateText.h"

#include <QString>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

// Helpers shared by the Oracle functions of the embedded backend.
namespace vdb::sqlite {

// NULL, or an empty text (Oracle does not tell the two apart).
bool isOracleNull(sqlite3_value *value);
QString textOf(sqlite3_value *value);
bool isNumeric(sqlite3_value *value); // stored as an integer or a float
// A number from a numeric value or a text that reads as one.
bool numberOf(sqlite3_value *value, double &out);
// A date from a text 'YYYY-MM-DD[ HH:MM:SS]'.
bool dateOf(sqlite3_value *value, DateParts &out);

// Oracle comparison of two values for DECODE: NULL equals NULL, numbers compare as
// numbers (a text that reads as a number included), anything else as text.
bool oracleEquals(sqlite3_value *a, sqlite3_value *b);
// Ordering for GREATEST and LEAST: negative, zero or positive.
int oracleCompare(sqlite3_value *a, sqlite3_value *b);

// Sets a text result; an empty text becomes NULL, as in Oracle.
void resultText(sqlite3_context *ctx, const QString &text);
// Sets a number result: an integer when the value is whole.
void resultNumber(sqlite3_context *ctx, double value);
void resultError(sqlite3_context *ctx, const QString &message);

void registerOracleTextFunctions(sqlite3 *db);
void registerOracleNumberFunctions(sqlite3 *db);
struct SessionState;
// The date functions take the session's date format where none is given.
void registerOracleDateFunctions(sqlite3 *db, const SessionState *state);

} // namespace vdb::sqlite
