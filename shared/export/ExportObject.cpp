#include "ExportObject.h"
#include "ExportValues.h"
#include "db/DataSet.h"

namespace vandrel {

TExportObject::TExportObject(ScriptHost host) : m_host(host) {}

std::optional<ExportFailure> TExportObject::Run(vdb::Session *session, vdb::DataSet *dataSet,
                                                ExportProgress::Sink statusBar, QStringList *lines,
                                                const QString &tableName, const QList<bool> &columns, int maxRows)
{
    Q_UNUSED(columns)
    return runExport([&] {
        shareSession(session, dataSet);
        Session = session;
        DataSet = dataSet;
        StatusBar = std::move(statusBar);
        Lines = lines;
        TableName = tableName.isEmpty() && m_host == ScriptHost::QueryEditor ? QStringLiteral("<Table_Name>")
                                                                              : tableName;
        WriteInsertScript(maxRows);
    });
}

void TExportObject::WriteInsertScript(int maxRows)
{
    vdb::DataSet &ds = *DataSet;
    QStringList &out = *Lines;
    const bool queryEditor = m_host == ScriptHost::QueryEditor;
    ExportProgress progress(StatusBar, 1, queryEditor ? 2 : 1);

    ds.first();
    if (queryEditor)
        out.append(QString());
    const int fields = ds.fieldCount();
    // The lines every statement starts with, made once and shared by every row.
    QStringList head{QStringLiteral("Insert Into ") + TableName, QStringLiteral("(")};
    for (int c = 0; c < fields; ++c)
        head.append(ds.fieldDef(c).name + (c + 1 < fields ? QStringLiteral(",") : QString()));
    head << QStringLiteral(")") << QStringLiteral("Values") << QStringLiteral("(");
    const QString close = QStringLiteral(");");
    const InsertValueLines values(ds);
    // Rows already fetched tell how many lines will come: the list grows once.
    const qsizetype rows = maxRows == -1 ? ds.recordCount() : qMin(ds.recordCount(), maxRows);
    out.reserve(out.size() + rows * (head.size() + fields + 3));
    int n = 1;
    while (!ds.eof() && (maxRows == -1 || n <= maxRows)) {
        if (queryEditor)
            out.append(QStringLiteral("-- Row ") + QString::number(n));
        out.append(head);
        const int row = ds.recNo();
        for (int c = 0; c < fields; ++c) {
            out.append(values.line(row, c));
            progress.fieldVisited();
        }
        out.append(close);
        out.append(QString());
        ds.next();
        ++n;
        progress.rowDone(n);
    }
    progress.finish();
    ds.first();
}

} // namespace vandrel
