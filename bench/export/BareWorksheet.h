#pragma once
#include <QString>

namespace vdb {
class DataSet;
}

namespace bench {

// The cells and formats of the worksheet export, from a fetched data set, written
// straight through libxlsxwriter in constant-memory mode into a file in `folder`
// (deleted afterwards): the baseline of the worksheet benchmarks. Returns the seconds
// the clock given measured.
double bareWorksheet(vdb::DataSet &ds, const QString &folder, double (*clock)());

} // namespace bench
