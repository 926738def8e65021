#pragma once
#include "ExportHost.h"
#include "widgets/WaitCursor.h"

#include <QDialog>
#include <QList>
#include <memory>
#include <optional>

class QStatusBar;

namespace Ui {
class frmExport;
}

namespace vandrel {

// The export dialog "Export Data": the columns of the host's result grid with check
// boxes, a row limit, and the Excel (an .xlsx worksheet, opened with the desktop's
// application), SQL (an INSERT script into the host's editor) and Cancel buttons.
//
// A host creates one instance on first use, owned by its main window, and keeps it:
//
//   if (!m_export)
//       m_export = new TfrmExport(queryEditorExportHost(...), this);
//   m_export->show();
//   m_export->ExportSetup(dbsetGrid2, nullptr, title, true);
//
// The query editor shows it modeless; the workbench modal (exec()). While the host's
// statement runs (hostRunningChanged), Excel and SQL are disabled; when the grid's data
// set comes back with other fields, the column list is refilled, unchecked, so a list of
// another statement never exports.
class TfrmExport : public QDialog {
    Q_OBJECT
public:
    explicit TfrmExport(ExportHost host, QWidget *parent = nullptr);
    ~TfrmExport() override;

    Ui::frmExport &form() const { return *ui; }

    // Sets edTitle to the title (the host's: its window title or object name) and fills
    // the column list from the data set; the status bar and the flag are accepted for the
    // callers' sake and not used. Both exports take their sheet and table name from
    // edTitle, so the user may change it.
    void ExportSetup(vdb::DataSet *dataSet, QStatusBar *statusBar, const QString &title, bool flag);
    // One unchecked entry per field, in field order: its name, and its type as
    // "VarChar2", "Number" or "Date" with the type's picture (other types neither).
    void PopulateList(vdb::DataSet *dataSet);

    // One entry per field in field order: whether its column is checked.
    QList<bool> checkedColumns() const;

    // The export object of the last worksheet export (null after the workbench's Cancel).
    TExcelObject *ExcelObject() const { return m_excelObject.get(); }

public slots:
    void cbSelectAllClick();
    void ListView1ColumnClick(int column);
    void fcShapeBtn1Click(); // Excel
    void fcShapeBtn2Click(); // SQL
    void fcShapeBtn3Click(); // Cancel (while an export runs: stops it)
    // The host's statement started (true) or ended (false).
    void hostRunningChanged(bool running);

protected:
    // While an export runs, closing the dialog (Escape, the title bar) stops the export.
    void reject() override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Steps common to both exports: the data set is open, (for a worksheet) a column is
    // checked, the maximum is read, the wait cursor is on and the controls are off.
    // Returns false (having said why) when nothing is to be exported. finishExport takes
    // the cursor off and turns the controls on.
    enum class ColumnsNeeded { Any, Checked };
    bool prepareExport(int &maxRows, ColumnsNeeded columns);
    void finishExport();
    // Refills the list when the data set's fields are no longer the list's.
    bool refillWhenStale();
    QStringList listedFields() const;
    void showFailure(const ExportFailure &failure);
    void openWorkbook(const TExcelObject &excel);
    void showStatus(const QString &text);
    // The exports' turn for the window: its events run (the status, Cancel); false once
    // the export is to stop (Cancel, the grid's data set closed or reopened).
    bool letTheWindowAnswer();
    // Appends the statements to the host's editor, the window answering meanwhile; a
    // cancel meanwhile leaves the editor as it was and says the export was cancelled.
    void appendScript(const QStringList &statements);
    template <typename F>
    void handled(F &&body);

    std::unique_ptr<Ui::frmExport> ui;
    ExportHost m_host;
    std::unique_ptr<TExcelObject> m_excelObject;
    std::unique_ptr<TExportObject> m_exportObject;
    bool m_hostRunning = false;
    std::optional<WaitCursor> m_waitCursor; // from prepareExport to finishExport
    bool m_exporting = false;
    bool m_stopRequested = false;
    QList<QMetaObject::Connection> m_stopWhenRowsGo; // the data set closing or reopening
};

} // namespace vandrel
