#pragma once
#include "ExportErrors.h"
#include "ExportProgress.h"

#include <QList>
#include <QStringList>
#include <optional>

namespace vdb {
class DataSet;
class Session;
} // namespace vdb

namespace vandrel {

// The two hosts' forms of the script.
enum class ScriptHost {
    QueryEditor, // a leading empty line and "-- Row n" comments; "<Table_Name>" when unnamed
    Workbench,   // neither; an empty table name stays empty
};

// Turns the rows of an open data set into an INSERT script, one commented statement
// per row, appended to a list the host owns: one entry per statement, its lines each
// ended by a line feed (the query editor's leading empty line is an entry of its own), so
// that the entries joined are the script's text. Numbers,
// dates and separators are written the same whatever the user's locale; a NULL of any
// type is written NULL. A table name that is not a plain identifier (or owner.table of
// plain identifiers) is written as a double-quoted name.
class TExportObject {
public:
    explicit TExportObject(ScriptHost host = ScriptHost::QueryEditor);

    vdb::Session *Session = nullptr;
    vdb::DataSet *DataSet = nullptr;
    QStringList *Script = nullptr; // not owned
    QString TableName;
    ExportProgress::Sink StatusBar;
    // The host's turn between slices of the work (see ExportProgress); none: the export
    // runs through.
    ExportProgress::Yield Yield;

    // Stores the fields and writes the script. Every field but a pseudo-column (ROWID) is
    // exported: the column list is accepted for the dialog's sake and not consulted. Never
    // raises: a failure is returned, and the statements written before it stay in the list.
    std::optional<ExportFailure> Run(vdb::Session *session, vdb::DataSet *dataSet, ExportProgress::Sink statusBar,
                                     QStringList *script, const QString &tableName, const QList<bool> &columns,
                                     int maxRows);

    // The name as the script writes it after "Insert Into ".
    static QString scriptTableName(const QString &name);

    // Writes the statements of the first maxRows rows (-1: all) and ends on the first
    // record. The rows are read where they stand, without moving the current record
    // through them (a grid bound to the data set would follow every row). Raises on a
    // fetch error, and ExportCancelled when the Yield says to stop.
    void WriteInsertScript(int maxRows);

private:
    ScriptHost m_host;
};

} // namespace vandrel
