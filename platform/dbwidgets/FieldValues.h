#pragma once
#include <QString>
#include <exception>

namespace vdb {
struct FieldDef;
}

namespace vandrel {

// The width in characters that a column gets when the program chose none: wide enough
// for its title and for a typical value of its type, and never wider than 40.
int defaultDisplayWidth(const vdb::FieldDef &field);

// The message of an error for display, whatever its type.
QString errorText(const std::exception &error);

} // namespace vandrel
