#include "ExportObject.h"
#include "ExportValues.h"
#include "db/DataSet.h"
#include "sqlnames/ColumnNames.h"
#include "sqlnames/PlainIdentifier.h"

namespace vandrel {

QString TExportObject::scriptTableName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String("<Table_Name>"))
        return name; // nothing named, or the query editor's placeholder for the user to fill in
    const QStringList parts = name.split(u'.');
    if (parts.size() <= 2 && std::all_of(parts.begin(), parts.end(), IsPlainIdentifier))
        return name;
    // An edited title may hold anything: as a quoted name it can only name a table.
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

TExportObject::TExportObject(ScriptHost host) : m_host(host) {}

std::optional<ExportFailure> TExportObject::Run(vdb::Session *session, vdb::DataSet *dataSet,
                                                ExportProgress::Sink statusBar, QStringList *script,
                                                const QString &tableName, const QList<bool> &columns, int maxRows)
{
    Q_UNUSED(columns)
    return runExport([&] {
        shareSession(session, dataSet);
        Session = session;
        DataSet = dataSet;
        StatusBar = std::move(statusBar);
        Script = script;
        TableName = tableName.isEmpty() && m_host == ScriptHost::QueryEditor ? QStringLiteral("<Table_Name>")
                                                                              : scriptTableName(tableName);
        WriteInsertScript(maxRows);
    });
}

void TExportObject::WriteInsertScript(int maxRows)
{
    vdb::DataSet &ds = *DataSet;
    QStringList &out = *Script;
    const bool queryEditor = m_host == ScriptHost::QueryEditor;
    ExportProgress progress(StatusBar, 1, queryEditor ? 2 : 1, Yield);

    if (queryEditor)
        out.append(QStringLiteral("\n"));
    const InsertValueLines values(ds);
    const QList<int> &columns = values.columns();
    if (!values.expressionsLeftOut().isEmpty()) {
        // The script's header says what it does not hold.
        QString note = QStringLiteral("-- Left out, being expressions and no columns of a table:\n");
        for (const QString &name : values.expressionsLeftOut())
            note += QStringLiteral("--   ") + QString(name).replace(u'\n', u' ') + u'\n';
        out.append(note + u'\n');
    }
    // The lines every statement starts with, made once.
    QString head = QStringLiteral("Insert Into ") + TableName + QStringLiteral("\n(\n");
    for (int c : columns)
        head += columnNameInStatement(ds.fieldDef(c).name)
            + (c == columns.last() ? QStringLiteral("\n") : QStringLiteral(",\n"));
    head += QStringLiteral(")\nValues\n(\n");
    const QLatin1StringView close(");\n\n");
    const int fields = ds.fieldCount();
    // A string per statement: a string per line would cost more than the lines
    // themselves, and one string for the whole script would take fresh memory from the
    // system for every script.
    const qsizetype rows = maxRows == -1 ? ds.recordCount() : qMin(ds.recordCount(), maxRows);
    out.reserve(out.size() + rows);
    qsizetype statementSize = head.size() + 64;
    int n = 1;
    for (int row = 0; maxRows == -1 || n <= maxRows; ++row) {
        if (!exportRowAt(ds, row, progress))
            break;
        QString statement;
        statement.reserve(statementSize);
        if (queryEditor) {
            statement.append(QLatin1StringView("-- Row "));
            statement.append(QString::number(n));
            statement.append(u'\n');
        }
        statement.append(head);
        for (int c : columns) {
            values.appendLine(statement, row, c);
            statement.append(u'\n');
        }
        for (int c = 0; c < fields; ++c)
            progress.fieldVisited(); // every field of the row is visited, written or not
        statement.append(close);
        statementSize = qMax(statementSize, statement.size() + 16);
        out.append(std::move(statement));
        ++n;
        progress.rowDone(n);
    }
    progress.finish();
    ds.first();
}

} // namespace vandrel
