#pragma once
#include <QDateTime>
#include <QString>

// How the database layer turns values into display text. The programs choose the date
// format once at start; the default shows month, day and four-digit year.
namespace vdb {

// A Qt date format ("MM/dd/yyyy"). Dates whose time is not midnight get " hh:mm:ss".
void setDateDisplayFormat(const QString &format);
QString dateDisplayFormat();

QString formatDateTime(const QDateTime &value);
// Oracle-like: "12.5", "3", "0.25"; no exponent for ordinary magnitudes.
QString formatFloat(double value);
// Reads a date typed in the display format (with or without the time part) or in ISO
// form; an invalid QDateTime when the text is no date.
QDateTime parseDisplayDate(const QString &text);

} // namespace vdb
