/*
 * Gives each FieldType its display name.
 */
#include "db/Types.h"

namespace vdb {

QString fieldTypeName(FieldType type)
{
    switch (type) {
    case FieldType::String: return QStringLiteral("String");
    case FieldType::Integer: return QStringLiteral("Integer");
    case FieldType::Float: return QStringLiteral("Float");
    case FieldType::Date: return QStringLiteral("Date");
    case FieldType::LongText: return QStringLiteral("LongText");
    case FieldType::RowId: return QStringLiteral("RowId");
    case FieldType::Blob: return QStringLiteral("Blob");
    }
    // Reached only when type holds a value that no case names; it then reads as String.
    return QStringLiteral("String");
}

} // namespace vdb
