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
    int n = 1;
    while (!ds.eof() && (maxRows == -1 || n <= maxRows)) {
        if (queryEditor)
            out.append(QStringLiteral("-- Row %1").arg(n));
        out.append(QStringLiteral("Insert Into ") + TableName);
        out.append(QStringLiteral("("));
        for (int c = 0; c < fields; ++c)
            out.append(ds.fieldDef(c).name + (c + 1 < fields ? QStringLiteral(",") : QString()));
        out.append(QStringLiteral(")"));
        out.append(QStringLiteral("Values"));
        out.append(QStringLiteral("("));
        writeRow(ds.recNo(), progress);
        out.append(QStringLiteral(");"));
        out.append(QString());
        ds.next();
        ++n;
        progress.rowDone(n);
    }
    progress.finish();
    ds.first();
}

void TExportObject::writeRow(int row, ExportProgress &progress)
{
    const vdb::DataSet &ds = *DataSet;
    const int fields = ds.fieldCount();
    for (int c = 0; c < fields; ++c) {
        Lines->append(insertValueLine(ds, row, c, c + 1 == fields));
        progress.fieldVisited();
    }
}

} // namespace vandrel
