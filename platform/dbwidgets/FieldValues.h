#pragma once
#include <QString>
#include <QVariant>
#include <exception>

namespace vdb {
struct FieldDef;
}

namespace vandrel {

// Converts text typed into a cell to the field's type: empty text is NULL, numbers use
// "." as the decimal separator, dates are month/day/year with an optional time (or ISO).
// Raises vandrel::Error naming the text when it is not a value of that type.
QVariant fieldValueFromText(const vdb::FieldDef &field, const QString &text);

// The width in characters that a column gets when the program chose none: wide enough
// for its title and for a typical value of its type, and never wider than 40.
int defaultDisplayWidth(const vdb::FieldDef &field);

// The message of an error for display, whatever its type.
QString errorText(const std::exception &error);

} // namespace vandrel
