// Steps 2 to 4: the join clauses between the chosen tables, the output columns, and the
// generated statement. Each Next does the work of leaving its step, then shows the next
// page; a failure leaves the page where it is.
#include "JoinForm.h"

#include "JoinLists.h"
#include "JoinStatements.h"
#include "ui_JoinForm.h"

#include "db/DataSet.h"

namespace join {

// Runs the leave step of the page shown (0 tables, 1 joins, 2 columns) and only then shows the
// next page. On page 3 or later nothing happens. If a leave step throws, setCurrentIndex is never
// reached, so the page stays where it was. For example, on page 1 leaveJoins fills the column
// lists and then page 2 is shown.
void TJoinForm::btnTablesNextClick()
{
    const int page = m_ui->PageControl1->currentIndex();
    switch (page) {
    case 0:
        leaveTables();
        break;
    case 1:
        leaveJoins();
        break;
    case 2:
        leaveColumns();
        break;
    default:
        return;
    }
    m_ui->PageControl1->setCurrentIndex(page + 1);
}

// Goes back one page and does nothing on page 0. It undoes nothing: the lists keep what the last
// leave step put in them until the next Next clears and rebuilds them.
void TJoinForm::btnColumnsPrevClick()
{
    const int page = m_ui->PageControl1->currentIndex();
    if (page > 0)
        m_ui->PageControl1->setCurrentIndex(page - 1);
}

// Ids in the order of the model's TableItems, not the order of TablesList or of the sorted join
// tables.
QList<qint32> TJoinForm::chosenTableIds() const
{
    QList<qint32> ids;
    for (int i = 0; i < JoinObject->TableItems.Count(); ++i)
        ids.append(JoinObject->TableItems.Items(i).TableId);
    return ids;
}

void TJoinForm::leaveTables()
{
    setCaption(QStringLiteral("Join Vandrel - Getting Table Joins..."));
    // Every row count converts before any list changes.
    TSortArray sorted;
    QTreeWidget *tables = m_ui->TablesList;
    for (int row = 0; row < tables->topLevelItemCount(); ++row) {
        const QTreeWidgetItem *item = tables->topLevelItem(row);
        sorted.append({row, item->text(0), item->text(1), rowCountFromText(item->text(2))});
    }
    SortTablesByRows(sorted);
    SortedTables = sorted;

    QTreeWidget *joinTables = m_ui->JoinTableList;
    joinTables->clear();
    for (const TRecType &record : std::as_const(SortedTables)) {
        QTreeWidgetItem *item = appendRow(joinTables, {record.TableName, record.Alias, QString::number(record.NumRows)},
                                          ImageTable, ImageList1);
        // The model item of the row, for the column lists of step 3.
        const TTableItem &model = JoinObject->TableItems.Items(record.ListIndex);
        // The three roles go with the row so that leaveJoins can copy them, and
        // ColumnTableListDblClick can use them without going back to the model by position.
        item->setData(0, TableIdRole, model.TableId);
        item->setData(0, ApplicationIdRole, model.ApplicationId);
        item->setData(0, AliasRole, model.Alias);
    }

    const QList<qint32> ids = chosenTableIds();
    // padWidth is 1 when there are no tables. Otherwise it is the first field of the first row
    // plus one, so an empty result also gives 1 and a result of 12 gives 13. It is passed to
    // joinClauseSql.
    int padWidth = 1;
    // Closed before setSql because the dataset may still hold the previous pass's query.
    dbsetJoins->close();
    if (joinTables->topLevelItemCount() > 0) {
        dbsetJoins->setSql(padWidthSql(ids));
        dbsetJoins->open();
        padWidth = int(dbsetJoins->isEmpty() ? 0 : dbsetJoins->integer(0, 0)) + 1;
    }

    // Closed again so that with no tables the dataset stays closed and JoinsList is only cleared.
    dbsetJoins->close();
    m_ui->JoinsList->clear();
    if (joinTables->topLevelItemCount() > 0) {
        dbsetJoins->setSql(joinClauseSql(ids, padWidth));
        dbsetJoins->open();
        // Field indices are looked up once per result, before the row loop.
        const int clause = dbsetJoins->fieldIndex(QStringLiteral("JOINCLAUSE"));
        const int primaryName = dbsetJoins->fieldIndex(QStringLiteral("PRIMARY_TABLE_NAME"));
        // Fetched whole so that recordCount covers every clause, not only the rows read so far.
        dbsetJoins->fetchAll();
        for (int row = 0; row < dbsetJoins->recordCount(); ++row) {
            // joinStartsChecked decides from the primary table's name, and the icon follows the
            // same checked state.
            const bool checked = joinStartsChecked(dbsetJoins->text(row, primaryName));
            appendRow(m_ui->JoinsList, {dbsetJoins->text(row, clause)},
                      checked ? ImageClauseChecked : ImageClauseUnchecked, ImageList1, true, checked);
        }
    }
}

// Copies each join table row's name, alias, icon index and three data roles into ColumnTableList,
// then lists the columns of every model table.
void TJoinForm::leaveJoins()
{
    setCaption(QStringLiteral("Join Vandrel - Getting Output Columns..."));
    QTreeWidget *columnTables = m_ui->ColumnTableList;
    columnTables->clear();
    QTreeWidget *joinTables = m_ui->JoinTableList;
    for (int row = 0; row < joinTables->topLevelItemCount(); ++row) {
        const QTreeWidgetItem *source = joinTables->topLevelItem(row);
        QTreeWidgetItem *item = appendRow(columnTables, {source->text(0), source->text(1)},
                                          source->data(0, ImageIndexRole).toInt(), ImageList1, false, false, true);
        for (int role : {TableIdRole, ApplicationIdRole, AliasRole})
            item->setData(0, role, source->data(0, role));
    }
    // Sorted by name after the copy, so this list's order differs from JoinTableList's row-count
    // order.
    columnTables->sortItems(0, Qt::AscendingOrder);
    // The columns come from the model's TableItems, not from the rows just copied.
    BuildColumnList();
}

// One column source per model table, in model order.
void TJoinForm::BuildColumnList()
{
    QList<ColumnSource> tables;
    for (int i = 0; i < JoinObject->TableItems.Count(); ++i) {
        const TTableItem &item = JoinObject->TableItems.Items(i);
        tables.append({item.TableId, item.ApplicationId, item.Alias, item.TableName});
    }
    buildColumnList(tables);
}

// Double-clicking a table lists only that table's columns, from the roles stored by leaveJoins.
// With no current item nothing changes.
void TJoinForm::ColumnTableListDblClick()
{
    const QTreeWidgetItem *item = m_ui->ColumnTableList->currentItem();
    if (!item)
        return;
    buildColumnList({{qint32(item->data(0, TableIdRole).toInt()), qint32(item->data(0, ApplicationIdRole).toInt()),
                      item->data(0, AliasRole).toString(), item->text(0)}});
}

// Clears ColumnList once, then reruns dbsetColumns per table with that table's TABLE_ID and
// APPLICATION_ID and appends its columns as unchecked, checkable rows. An empty list only clears
// ColumnList.
void TJoinForm::buildColumnList(const QList<ColumnSource> &tables)
{
    QTreeWidget *columns = m_ui->ColumnList;
    columns->clear();
    for (const ColumnSource &table : tables) {
        dbsetColumns->close();
        // Variables are cleared first so no binding of the previous table carries over.
        dbsetColumns->clearVariables();
        dbsetColumns->setVariable(QStringLiteral("TABLE_ID"), table.tableId);
        dbsetColumns->setVariable(QStringLiteral("APPLICATION_ID"), table.applicationId);
        setCaption(QStringLiteral("Join Vandrel - Getting Output Columns: ") + table.tableName);
        dbsetColumns->open();
        dbsetColumns->fetchAll();
        const int name = dbsetColumns->fieldIndex(QStringLiteral("COLUMN_NAME"));
        const int alias = dbsetColumns->fieldIndex(QStringLiteral("COLUMN_ALIAS"));
        for (int row = 0; row < dbsetColumns->recordCount(); ++row) {
            // The first text is the column qualified by the table alias: alias "E" and column
            // "EMPNO" give "E.EMPNO". The second is the column's alias.
            appendRow(columns, {table.alias + u'.' + dbsetColumns->text(row, name), dbsetColumns->text(row, alias)}, -1,
                      ImageList1, true, false, true);
        }
        // Set after each table, so it shows only briefly before the next table's caption replaces
        // it.
        setCaption(QStringLiteral("Join Vandrel - Finished Getting Output Columns..."));
    }
    // One sort over the qualified names of all tables together.
    columns->sortItems(0, Qt::AscendingOrder);
}

// Copies each checked column of ColumnList into ColumnOutputList, where it starts checked. A
// column whose qualified name is already there, compared without regard to case, is skipped, so
// pressing Add twice adds no duplicates.
void TJoinForm::btnAddColumnsClick()
{
    QTreeWidget *output = m_ui->ColumnOutputList;
    QTreeWidget *columns = m_ui->ColumnList;
    for (int row = 0; row < columns->topLevelItemCount(); ++row) {
        const QTreeWidgetItem *column = columns->topLevelItem(row);
        if (column->checkState(0) != Qt::Checked)
            continue;
        bool present = false;
        for (int i = 0; i < output->topLevelItemCount() && !present; ++i)
            present = output->topLevelItem(i)->text(0).compare(column->text(0), Qt::CaseInsensitive) == 0;
        if (!present)
            appendRow(output, {column->text(0), column->text(1)}, ImageColumn, ImageList1, true, true);
    }
}

void TJoinForm::btnColUpClick()
{
    // A negative row is treated as no selection, and row 0 cannot move up.
    const int row = selectedRow(m_ui->ColumnOutputList);
    if (row > 0)
        exchangeRows(m_ui->ColumnOutputList, row, row - 1);
}

void TJoinForm::btnColDownClick()
{
    const int row = selectedRow(m_ui->ColumnOutputList);
    // The last row cannot move down.
    if (row >= 0 && row + 1 < m_ui->ColumnOutputList->topLevelItemCount())
        exchangeRows(m_ui->ColumnOutputList, row, row + 1);
}

void TJoinForm::btnColDeleteClick()
{
    const int row = selectedRow(m_ui->ColumnOutputList);
    // takeTopLevelItem gives up the tree's ownership, so the item must be deleted here.
    if (row >= 0)
        delete m_ui->ColumnOutputList->takeTopLevelItem(row);
}

// Collects the output columns (name, alias, checked flag), the FROM tables in JoinTableList's
// row-count order and the checked join clauses, and shows the statement generatedQuery builds from
// them in QueryMemo.
void TJoinForm::leaveColumns()
{
    setCaption(QStringLiteral("Join Vandrel - Generating SQL Query..."));
    QList<OutputColumn> columns;
    const QTreeWidget *output = m_ui->ColumnOutputList;
    for (int row = 0; row < output->topLevelItemCount(); ++row) {
        const QTreeWidgetItem *item = output->topLevelItem(row);
        // Unchecked output columns are passed too, carrying their flag.
        columns.append({item->text(0), item->text(1), item->checkState(0) == Qt::Checked});
    }
    QList<FromTable> tables;
    const QTreeWidget *joinTables = m_ui->JoinTableList;
    for (int row = 0; row < joinTables->topLevelItemCount(); ++row)
        tables.append({joinTables->topLevelItem(row)->text(0), joinTables->topLevelItem(row)->text(1)});
    QStringList clauses;
    const QTreeWidget *joins = m_ui->JoinsList;
    for (int row = 0; row < joins->topLevelItemCount(); ++row) {
        if (joins->topLevelItem(row)->checkState(0) == Qt::Checked)
            clauses.append(joins->topLevelItem(row)->text(0));
    }
    m_ui->QueryMemo->setLines(generatedQuery(columns, tables, clauses));
    setCaption(QStringLiteral("Join Vandrel - Finished Generating SQL Query "));
}

} // namespace join
