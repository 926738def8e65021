#pragma once
#include "db/Backend.h"

// How a bound value travels to the driver. The variable's declared type decides, but the
// value may not fit it: then it goes as text and the database converts it or says why
// not, as Oracle does with a text bound to a number.
namespace vdb::odbc {

struct BindAs {
    enum Kind { Null, Integer, Real, Timestamp, Text } kind = Null;
    qint64 integer = 0;
    double real = 0;
    QDateTime date;
    QString text;
};

// Null for a null value or, as in Oracle, an empty text. An Integer variable holding a
// fraction goes as a Real. A Date variable takes a date, an ISO text or the programs'
// display form "MM/DD/YYYY [HH24:MI:SS]".
BindAs bindingFor(const BoundValue &value);

} // namespace vdb::odbc
