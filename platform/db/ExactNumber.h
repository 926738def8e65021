#pragma once
#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <optional>

// Numbers as the database holds them. A cell of a numeric column reads as a qlonglong
// when it is a whole number that fits 64 bits, as a double where the double gives back
// the database's value exactly (a decimal of up to fifteen significant digits, or a
// value the database itself keeps as a double), and otherwise as a QString of the database's decimal
// text (optional '-', digits, optional '.' and digits, never an exponent): a NUMBER of
// 38 digits or an id past 2^53 is never rounded on its way to the grid or an export.
namespace vdb {

// The database's decimal text of a number ("-12.50", "1E+40", " 7 ") as the cell
// reads: qlonglong, double or canonical decimal QString. An invalid QVariant when the
// text is no number.
QVariant numberFromDecimalText(QByteArrayView text);

// A double as the cell reads: qlonglong when whole and within 64 bits, else the double.
QVariant numberFromDouble(double value);

// True when the double is exactly the whole number (no rounding on the way).
bool doubleHoldsInteger(qint64 value);

// A finite double in plain decimal notation ("." as separator, never an exponent) with
// the fewest digits that read back as the same double: 1000000, 1.5, 0.000001.
QString decimalText(double value);

// The number a cell's value is where it leaves the program as a number (a worksheet
// cell): a finite value of at most fifteen significant digits, which every reader shows
// and gives back whole. A longer value (an id of 16 or more digits, 0.1 + 0.2 as the
// engine computes it) has no such number and leaves as its digits (numberText).
std::optional<double> shortNumber(const QVariant &value);

// The text of a numeric cell's value (qlonglong, double or decimal text) in plain
// decimal notation; NaN and the infinities as "nan", "inf", "-inf"; other values as
// QVariant::toString.
QString numberText(const QVariant &value);

} // namespace vdb
