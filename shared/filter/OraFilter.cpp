/*
 * Connects a data set to the filter dialog. The statement is parsed against table descriptions
 * taken through the data set's own session, the dialog edits the criteria, and the edited criteria
 * are written back as a new WHERE clause. FilterOracleDataSet wraps GetTableFields in the field
 * source that ParseSelect calls for each item of the FROM list.
 */
#include "filter/OraFilter.h"

#include "core/Errors.h"
#include "db/DataSet.h"
#include "filter/FilterDialog.h"
#include "filter/TableReference.h"
#include "filter/WhereBuilder.h"

#include <QApplication>

namespace vfilter {

void TOraFilterDlgObject::GetTableFields(const QString &tableName, TDCFieldDescs &fields)
{
    // The name is pasted into SQL text as written, so it is checked before any text is built.
    checkDescribable(tableName);
    if (!DataSet || !DataSet->session())
        throw vandrel::Error(QStringLiteral("The data set to filter has no database session."));
    // A separate data set on the same session, so the host's data set keeps its statement and
    // state while a table is described.
    vdb::DataSet probe;
    probe.setSession(DataSet->session());
    probe.setSqlText(QStringLiteral("select * from ") + tableName);
    probe.describe();
    QList<vdb::FieldDef> definitions;
    for (int column = 0; column < probe.fieldCount(); ++column)
        definitions.append(probe.fieldDef(column));
    fields.Assign(definitions);
}

bool ExecuteFilterDialog(const QString &sql, QString &newSql, const FieldSource &fieldSource)
{
    TDCFieldDescs fields;
    TDCFilterDescs criteria;
    BaseStatement base;
    // Parsing runs before the dialog is shown, so a statement that cannot be filtered raises its
    // error before anything opens.
    ParseSelect(sql, base, fields, fieldSource, criteria);
    TfrmFilterDialog dialog(QApplication::activeWindow());
    if (!dialog.Execute(fields, criteria))
        return false;
    newSql = BuildWhereClause(base, criteria);
    return true;
}

bool FilterOracleDataSet(vdb::DataSet &dataSet, QString &newSql, bool reopen)
{
    TOraFilterDlgObject object(&dataSet);
    const auto describe = [&object](const QString &table, TDCFieldDescs &fields) {
        object.GetTableFields(table, fields);
    };
    QString statement;
    if (!ExecuteFilterDialog(dataSet.sqlText(), statement, describe))
        return false;
    newSql = statement;
    if (reopen) {
        dataSet.close();
        dataSet.setSqlText(newSql);
        dataSet.setQueryAllRecords(false);
        dataSet.open();
    }
    return true;
}

} // namespace vfilter
