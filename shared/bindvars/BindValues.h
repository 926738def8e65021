#pragma once
#include <QDateTime>
#include <QString>
#include <optional>

// How the text of a bind variable's value becomes the value bound to a statement. The
// dialog checks with the same rules the hosts use when they declare the variables, so a
// value the dialog accepts always binds.
namespace bindvars {

// A number with "." as the decimal separator whatever the locale (blanks around it
// allowed, no thousands separators); nothing when the text is not a finite number.
std::optional<double> numberFromText(const QString &text);

// A date as month/day/four-digit year ("12/31/2024", "1/2/2024"), optionally followed by
// a time "hh:mm" or "hh:mm:ss"; nothing when the text is not a valid date.
std::optional<QDateTime> dateTimeFromText(const QString &text);

// The messages of a refused conversion.
QString invalidNumberMessage(const QString &text);   // "'abc' is not a valid floating point value"
QString invalidDateTimeMessage(const QString &text); // "'abc' is not a valid date and time"

} // namespace bindvars
