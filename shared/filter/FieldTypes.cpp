/*
 * Maps the database layer's field kinds onto the filter's types and answers the dialog's questions
 * about those types.
 */
#include "filter/FieldTypes.h"

namespace vfilter {

FilterFieldType filterFieldType(vdb::FieldType type)
{
    switch (type) {
    case vdb::FieldType::String: return FilterFieldType::String;
    case vdb::FieldType::Integer: return FilterFieldType::Integer;
    case vdb::FieldType::Float: return FilterFieldType::Float;
    case vdb::FieldType::Date: return FilterFieldType::DateTime;
    // Long text, row ids and binary data all become Other, which isSearchableType rejects, so
    // these fields never reach the field list.
    case vdb::FieldType::LongText:
    case vdb::FieldType::RowId:
    case vdb::FieldType::Blob: return FilterFieldType::Other;
    }
    // Reached only by a value outside the listed enumerators.
    return FilterFieldType::Other;
}

bool isSearchableType(FilterFieldType type) { return type != FilterFieldType::Other; }

bool isStringType(FilterFieldType type) { return type == FilterFieldType::String; }

// SmallInt, Word, AutoInc and Currency are never produced by filterFieldType. Boolean is not
// counted as numeric.
bool isNumericType(FilterFieldType type)
{
    switch (type) {
    case FilterFieldType::SmallInt:
    case FilterFieldType::Integer:
    case FilterFieldType::Word:
    case FilterFieldType::AutoInc:
    case FilterFieldType::Float:
    case FilterFieldType::Currency: return true;
    default: return false;
    }
}

bool isTemporalType(FilterFieldType type)
{
    return type == FilterFieldType::Date || type == FilterFieldType::Time || type == FilterFieldType::DateTime;
}

} // namespace vfilter
