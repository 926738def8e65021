#pragma once
#include "filter/SelectParser.h"

#include <QString>

namespace vdb {
class DataSet;
}

namespace vfilter {

// Carries the host's data set through one filter run; its session describes the
// tables of the statement.
class TOraFilterDlgObject {
public:
    explicit TOraFilterDlgObject(vdb::DataSet *dataSet) : DataSet(dataSet) {}

    // Describes "select * from <table>" on the data set's session without fetching a
    // row and gives its field definitions. The table name is sent only when every
    // dot-separated part is a plain or cleanly double-quoted name; otherwise it raises
    // vandrel::Error and sends nothing. Database errors are raised as they come.
    void GetTableFields(const QString &tableName, TDCFieldDescs &fields);

    vdb::DataSet *DataSet;
};

// Reads the statement, shows the filter dialog with its fields and criteria, and on
// OK gives the statement with the edited conditions. Errors are raised to the caller.
bool ExecuteFilterDialog(const QString &sql, QString &newSql, const FieldSource &fieldSource);

// The entry for hosts: filters the data set's statement through the dialog. On OK the
// new statement is returned in newSql and, with reopen, the data set is closed, given
// the new statement, switched to fetching on demand and opened again. Returns false on
// Cancel, when nothing has changed. Errors (describing a table, a value that does not
// convert, reopening) are raised to the host's error handler.
bool FilterOracleDataSet(vdb::DataSet &dataSet, QString &newSql, bool reopen);

} // namespace vfilter
