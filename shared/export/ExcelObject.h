#pragma once
#include "ExportErrors.h"
#include "ExportProgress.h"

#include <QList>
#include <QString>
#include <optional>

namespace vdb {
class DataSet;
class Session;
} // namespace vdb

namespace vxlsx {
class Workbook;
}

namespace vandrel {

// The hosts' forms of the worksheet.
enum class WorksheetHost {
    ExportDialog,      // the workbench and the query editor: the header row repeats on every page
    ReportingBrowser,  // no rows repeated at the top
};

// Writes the rows of an open data set into a new .xlsx workbook of one worksheet in
// "Vandrel Exports": a header row of the field names, then one row per record, numbers
// blue (red when negative), dates green, NULLs as empty cells. The file is complete
// before it is shown to anyone; a failed export deletes its partial file.
class TExcelObject {
public:
    explicit TExcelObject(WorksheetHost host = WorksheetHost::ExportDialog);

    vdb::Session *Session = nullptr;
    vdb::DataSet *DataSet = nullptr;
    ExportProgress::Sink StatusBar;
    // The host's turn between slices of the work (see ExportProgress).
    ExportProgress::Yield Yield;
    QString Title;

    // The folder the workbook goes to; exportFolder() unless set.
    void setFolder(const QString &folder) { m_folder = folder; }
    // Data rows one worksheet takes (a sheet's rows less the header); lowered by tests.
    void setSheetRowLimit(int rows) { m_sheetRowLimit = rows; }

    // Stores the fields and fills the worksheet. Never raises: a failure is returned.
    // columns: one entry per field, in field order; a field takes part when its entry
    // is true. maxRows: -1 for every row.
    std::optional<ExportFailure> Run(vdb::Session *session, vdb::DataSet *dataSet, ExportProgress::Sink statusBar,
                                     const QString &title, const QList<bool> &columns, int maxRows);

    // Writes the workbook and ends on the first record, reading the rows where they
    // stand (the current record does not move through them). Raises on failure (and
    // ExportCancelled when the Yield says to stop), after deleting the partial file.
    void FillWorksheet(const QList<bool> &columns, int maxRows);

    // The file written by the last FillWorksheet.
    QString fileName() const { return m_fileName; }
    int rowsWritten() const { return m_rowsWritten; }
    // Set when rows were left out because the worksheet was full: what to tell the user.
    QString notice() const { return m_notice; }

private:
    void writeSheet(vxlsx::Workbook &workbook, const QList<bool> &columns, int maxRows);
    void writeCell(vxlsx::Workbook &workbook, int row, int cell, int record, int field);

    WorksheetHost m_host;
    QString m_folder;
    int m_sheetRowLimit;
    QString m_fileName;
    int m_rowsWritten = 0;
    QString m_notice;
};

} // namespace vandrel
