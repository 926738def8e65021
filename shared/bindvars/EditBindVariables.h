#pragma once
#include "bindvars/BindVariableStore.h"
#include "bindvars/ParamEditor.h"

#include <QString>

class TDCParamEditItems;

// The hosts' entry to bind variables: scans the statement, and when it has variables
// loads their last confirmed types and values from the store, lets the user edit them
// in the dialog and, on Ok, stores them again. After a Cancel the items keep what was
// loaded (a name never stored has no type, and the hosts declare nothing for it).
// A statement without variables shows nothing and leaves the store alone.
void EditBindVariables(const QString &sql, TDCParamEditItems &items,
                       const QString &keyPath = bindvars::VariablesKeyPath,
                       const TfrmParamEditor::FailureReporter &reportFailure = {},
                       QWidget *dialogParent = nullptr);
