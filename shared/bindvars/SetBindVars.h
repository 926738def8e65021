#pragma once
#include "bindvars/ParamEditor.h"

namespace vdb {
class DataSet;
}

// What the query editor and the report runner do before they open a data set whose
// statement may have bind variables: removes the variables declared on it, asks the user
// for the statement's variables (EditBindVariables, shared store) and declares them
// (DeclareBindVariables). A value that does not convert raises vandrel::Error and
// declares nothing; a failure of the store raises too. Cancelling the dialog binds the
// values that were loaded.
void SetBindVars(vdb::DataSet &dataSet, const TfrmParamEditor::FailureReporter &reportFailure = {},
                 QWidget *dialogParent = nullptr);
