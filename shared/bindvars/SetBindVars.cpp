/*
 * Clears the data set's variables, lets the dialog fill items from the statement text, then
 * declares those items on the data set.
 */
#include "bindvars/SetBindVars.h"

#include "bindvars/DeclareBindVariables.h"
#include "bindvars/EditBindVariables.h"
#include "bindvars/ParamEditItems.h"
#include "db/DataSet.h"

void SetBindVars(vdb::DataSet &dataSet, const TfrmParamEditor::FailureReporter &reportFailure, QWidget *dialogParent)
{
    dataSet.clearVariables();
    dataSet.deleteVariables();
    TDCParamEditItems items;
    EditBindVariables(dataSet.sqlText(), items, bindvars::VariablesKeyPath, reportFailure, dialogParent);
    // Declaring reads the items the dialog filled, so it must follow EditBindVariables.
    DeclareBindVariables(dataSet, items);
}
