/*
 * Derives a column's default display width from its field definition, and turns any exception into
 * message text for display.
 */
#include "dbwidgets/FieldValues.h"

#include "core/Errors.h"
#include "db/DataSet.h"


namespace vandrel {

int defaultDisplayWidth(const vdb::FieldDef &field)
{
    constexpr int widest = 40;
    int typical = 10;
    switch (field.type) {
    case vdb::FieldType::String: typical = field.size > 0 ? field.size : 20; break;
    case vdb::FieldType::Integer: typical = field.precision > 0 ? field.precision + 1 : 10; break;
    case vdb::FieldType::Float: typical = 14; break;
    case vdb::FieldType::Date: typical = 19; break;
    case vdb::FieldType::LongText: typical = widest; break;
    case vdb::FieldType::RowId: typical = 18; break;
    case vdb::FieldType::Blob: typical = 10; break;
    }
    // Worked example: a String field of size 0 named "CUSTOMER_NAME" gets typical 20, title
    // 13+2=15, so 20, kept within 1..40.
    return qBound(1, qMax(int(field.name.size()) + 2, typical), widest);
}

QString errorText(const std::exception &error)
{
    // Database and program errors give their own message; any other exception falls back to
    // what(), read in the local 8-bit encoding.
    if (const auto *database = dynamic_cast<const vdb::DatabaseError *>(&error))
        return database->message();
    if (const auto *own = dynamic_cast<const Error *>(&error))
        return own->message();
    return QString::fromLocal8Bit(error.what());
}

} // namespace vandrel
