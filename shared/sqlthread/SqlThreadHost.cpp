#include "sqlthread/SqlThreadHost.h"

#include "db/DataSet.h"

void SqlThreadHost::prepareDataSet(vdb::DataSet &) {}

QString SqlThreadHost::errorLocation(const vdb::DataSet &, int line, int position)
{
    // Nothing known: the message ends after the error's own text, with no dangling " at ".
    if (line <= 0)
        return QString();
    return lineColumnText(line - 1, qMax(position - 1, 0));
}

void SqlThreadHost::moveCaret(const vdb::DataSet &, int, int) {}

QString SqlThreadHost::lineColumnText(int line, int column)
{
    return QStringLiteral("Line:%1 Column:%2").arg(line).arg(column);
}

void QueryEditorThreadHost::prepareDataSet(vdb::DataSet &dataSet)
{
    if (dataSet.objectName() != TraceDataSetName)
        return;
    dataSet.setQueryAllRecords(true);
    dataSet.setCountAllRecords(true);
    if (m_hooks.bufferSize)
        dataSet.setFetchBuffer(m_hooks.bufferSize());
}

QString QueryEditorThreadHost::errorLocation(const vdb::DataSet &dataSet, int line, int position)
{
    // Written in the GUI thread, in the completion step of the failed request.
    if (m_hooks.errorLine)
        *m_hooks.errorLine = line - 1;
    if (m_hooks.errorColumn)
        *m_hooks.errorColumn = position - 1;
    return SqlThreadHost::errorLocation(dataSet, line, position);
}

void QueryEditorThreadHost::moveCaret(const vdb::DataSet &dataSet, int line, int column)
{
    if (dataSet.objectName() == GridDataSetName && m_window && m_hooks.moveCaret)
        m_hooks.moveCaret(line, column);
}
