#pragma once
#include "export/ExcelObject.h"

class QWidget;

namespace vandrel {

// What every host shows after a worksheet or script export, so that the export dialog
// and the reporting browser's own Excel buttons say the same things.

// A failed export: its sound (whatever the sound option says), then its message in an
// error box with one OK button.
void showExportFailure(QWidget *parent, const ExportFailure &failure);

// A written workbook: first what was left out (a full worksheet), then the file handed
// to the desktop's application for it; when nothing opens it, the user is told where
// it is.
void openExportedWorkbook(QWidget *parent, const TExcelObject &excel);

} // namespace vandrel
