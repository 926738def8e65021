#pragma once
#include "db/DateText.h"

#include <QString>

// Oracle format models for dates ('MM/DD/YYYY HH24:MI:SS', 'DD-MON-YY HH:MI:SS AM', ...)
// and numbers ('999,990.00', 'FM9999'), for TO_CHAR, TO_DATE and TO_NUMBER.
namespace vdb::sqlite {

// The format Oracle uses for a date without a format.
inline constexpr char defaultDateFormat[] = "DD-MON-YY";

// Formats a date; false (with a message) for an unknown format element.
bool formatOracleDate(const DateParts &date, const QString &format, QString &out, QString &error);
// Reads a date written in the format. Fields the format leaves out default as in Oracle:
// the current year and month, day 1, midnight.
bool parseOracleDate(const QString &text, const QString &format, DateParts &out, QString &error);

// True when the format is a number format (digits 9 and 0, separators, $, S, MI, FM).
bool isNumberFormat(const QString &format);
bool formatOracleNumber(double value, const QString &format, QString &out, QString &error);
bool parseOracleNumber(const QString &text, const QString &format, double &out);

// A number as Oracle writes it without a format: "12.5", "3", ".25", "-.5".
QString oracleNumberText(double value);

} // namespace vdb::sqlite
