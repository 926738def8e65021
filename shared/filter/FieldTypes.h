#pragma once
#include "db/Types.h"

namespace vfilter {

// The field types the filter distinguishes. The database layer reports fewer kinds
// (vdb::FieldType); filterFieldType() maps them onto these.
enum class FilterFieldType {
    String,
    SmallInt,
    Integer,
    Word,
    Boolean,
    Float,
    Currency,
    Date,
    Time,
    DateTime,
    AutoInc,
    Other, // long text, binary data, row ids: listed nowhere, compared only as quoted text
};

// An Oracle DATE carries a time of day, so the layer's Date becomes DateTime here.
FilterFieldType filterFieldType(vdb::FieldType type);

// Only these types appear in the dialog's field list.
bool isSearchableType(FilterFieldType type);
// Like rows and the case switch apply to string fields only.
bool isStringType(FilterFieldType type);
// Whole and decimal numbers: written into a condition without quotes.
bool isNumericType(FilterFieldType type);
// Date, time and date-time: they get an input mask in the dialog.
bool isTemporalType(FilterFieldType type);

} // namespace vfilter
