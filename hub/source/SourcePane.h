#pragma once
#include <QObject>
#include <QString>
#include <QStringList>

class QLabel;
class QPlainTextEdit;
class QWidget;

namespace vdb {
class DataSet;
class Session;
}
namespace vandrel {
class MemoEditor;
}

namespace hub {

// The window's components that the source display writes to.
struct SourcePaneWidgets {
    vandrel::MemoEditor *DCMemo1 = nullptr;    // the source editor
    QPlainTextEdit *DCMemoErrors = nullptr;    // the error pane below it
    QLabel *fcLabel2 = nullptr;                // the object page's title
    QWidget *PanelMemoBack = nullptr;          // the source pane, shown in place of ...
    QWidget *wwDBGrid1 = nullptr;              // ... the result grid
    QWidget *wwRecordViewPanel1 = nullptr;     // ... and the record view
};

// The text behind a database object in the source pane: stored source of code objects,
// the query of a view or snapshot, a check constraint's condition, or a CREATE script
// generated from the dictionary for a table or an index; and below it the object's
// compile errors. Runs synchronously on the window's session in the GUI thread.
class SourceController : public QObject {
    Q_OBJECT
public:
    // The two kinds that are no dictionary object types: scripts the dictionary builds.
    static const QString TableScriptKind; // "Table Script"
    static const QString IndexScriptKind; // "Index Script"

    SourceController(vdb::Session *session, const SourcePaneWidgets &widgets, QObject *parent = nullptr);

    // Fills the source pane with the object's text and the error pane with its errors.
    // Failures of the view, snapshot and script queries and of the error query raise
    // (the pane keeps its previous text); the source, trigger and constraint queries
    // are allowed to fail and leave "(Source not available)".
    void QuerySource(const QString &kind, const QString &owner, const QString &name);
    // Lists the object's compile errors in the error pane; true when there is at least one.
    bool CheckSourceErrors(const QString &owner, const QString &kind, const QString &name);

    vdb::DataSet *ProgSourceQuery = nullptr;
    vdb::DataSet *ViewDefQuery = nullptr;
    vdb::DataSet *SnapShotDefQuery = nullptr;
    vdb::DataSet *TriggerSourceQuery = nullptr;
    vdb::DataSet *ConstraintSourceQuery = nullptr;
    vdb::DataSet *TableScriptQuery = nullptr;
    vdb::DataSet *IndexScriptQuery = nullptr;
    vdb::DataSet *dbsetErrors = nullptr;

private:
    vdb::DataSet *makeQuery(const char *name, const QStringList &sql, const QStringList &variables);
    // Opens a query of text rows, shows the source pane and appends each row's TEXT.
    void readTextRows(vdb::DataSet *query, QStringList &lines);
    void readTriggerSource(const QString &owner, const QString &name, QStringList &lines);
    void readConstraintSource(const QString &owner, const QString &name, QStringList &lines);
    void showSourcePane();

    vdb::Session *m_session;
    SourcePaneWidgets m_widgets;
};

} // namespace hub
