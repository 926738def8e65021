#pragma once
#include "filter/FieldTypes.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>

namespace vfilter {

// Values are read and written in fixed formats, whatever the user's locale:
// numbers with "." as the decimal separator, dates as month/day/four-digit year,
// times as hours:minutes[:seconds] on the 24-hour clock.
inline constexpr QChar kDecimalSeparator = u'.';
inline constexpr QChar kDateSeparator = u'/';
inline constexpr QChar kTimeSeparator = u':';

// An optional sign and decimal digits that fit a 64-bit integer.
bool isWholeNumber(const QString &text);
// An optional sign, digits with at most one ".", at least one digit; no exponent, so
// that the statement reader can read back every number the filter writes.
bool isDecimalNumber(const QString &text);
std::optional<QDate> parseFilterDate(const QString &text);
std::optional<QTime> parseFilterTime(const QString &text);
// A date, optionally followed by blanks and a time.
std::optional<QDateTime> parseFilterDateTime(const QString &text);

// Raises vandrel::Error with the conversion's message when the value (leading and
// trailing blanks aside) does not convert by the field type. Blank values pass.
void ValidateValue(FilterFieldType type, const QString &value);

} // namespace vfilter
