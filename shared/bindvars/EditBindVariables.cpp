/*
 * Ties scanning, the stored values, the dialog and saving together for one statement.
 */
#include "bindvars/EditBindVariables.h"

#include "bindvars/BindVariableScanner.h"
#include "bindvars/ParamEditItems.h"

void EditBindVariables(const QString &sql, TDCParamEditItems &items, const QString &keyPath,
                       const TfrmParamEditor::FailureReporter &reportFailure, QWidget *dialogParent)
{
    ScanBindVariables(sql, items);
    // No variables means no load, no dialog and no save.
    if (items.Count() == 0)
        return;
    items.LoadFromRegistry(keyPath);
    TfrmParamEditor dialog(dialogParent);
    dialog.setFailureReporter(reportFailure);
    // Only Ok saves; a Cancel leaves the store as it was.
    if (dialog.Execute(items))
        items.SaveToRegistry(keyPath);
}
