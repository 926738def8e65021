#pragma once

class TDCParamEditItems;
namespace vdb {
class DataSet;
}

// Declares one variable of the data set per item, by its type, and sets its value:
// String as a string, Number as a floating-point number read from the text with "."
// whatever the locale, DateTime as a date read from "MM/DD/YYYY" (and a time when
// given); an item without a type declares nothing (the database then reports the
// unbound variable). Every value is converted before anything is declared, so a value
// that does not convert raises vandrel::Error and leaves the data set as it was.
void DeclareBindVariables(vdb::DataSet &dataSet, const TDCParamEditItems &items);
