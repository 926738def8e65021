#pragma once
#include <QDateTime>
#include <QString>

namespace vandrel {

// "Vandrel Exports" in the user's documents folder (else the home folder, then the
// temporary folder), created when missing. Raises vandrel::Error when none can be made.
QString exportFolder();

// Creates a new, empty file in `folder` for a workbook of the named sheet and returns
// its path: the sheet name kept to letters, digits, blanks, "-" and "_" (else "Sheet1"),
// then the date and time, e.g. "EMP 2026-12-14 10-30-05.xlsx". An existing file is never
// reused: " (2)", " (3)" ... are added. Raises vandrel::Error when no file can be made.
QString reserveWorkbookFile(const QString &folder, const QString &sheetName, const QDateTime &when);

} // namespace vandrel
