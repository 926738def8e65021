// Step 1: choosing tables from the catalogue.
#include "JoinForm.h"

#include "JoinGrids.h"
#include "JoinLists.h"
#include "ui_JoinForm.h"

#include "widgets/Messages.h"
#include "db/DataSet.h"
#include "dbwidgets/RecordFinder.h"

namespace join {

// Shows the four listed fields of dbsetTables in the table grid, with the captions given.
void TJoinForm::setTableGridColumns()
{
    showColumns(m_ui->TablesGrid, dbsetTables,
                {{"TABLE_NAME", "Table Name", 34}, {"ALIAS", "ALIAS", 10}, {"OWNER", "OWNER", 15}, {"TABLE_ID", "TABLE_ID", 10}});
}

void TJoinForm::setJoinsGridColumns()
{
    showColumns(m_ui->JoinsGrid, dbsetMasterJoins,
                {{"FOREIGN_TABLE_NAME", "Foreign Table Name", 25},
                 {"FOREIGN_COLUMN_NAME", "Foreign Column Name", 25},
                 {"PRIMARY_TABLE_NAME", "Primary Table Name", 25},
                 {"PRIMARY_COLUMN_NAME", "Primary Column Name", 25}});
}

// Queries one table by id. When a row comes back, it appends the TablesList row and then the model
// item, so row index and model index stay equal, which leaveTables and btnRemoveTableClick rely
// on. Nothing stops the same table from being added twice.
void TJoinForm::addTableById(qint32 tableId)
{
    dbsetTableAdd->close();
    dbsetTableAdd->clearVariables();
    dbsetTableAdd->setVariable(QStringLiteral("TABLE_ID"), tableId);
    dbsetTableAdd->open();
    if (dbsetTableAdd->isEmpty()) {
        // A catalogue table that All_Tables does not show to this logon has no row count
        // and no owner's confirmation; the later steps could not use it.
        vandrel::showPlainMessage(this, tr("The table %1 of the catalogue is not in All_Tables for this logon; "
                                           "it was not added.")
                                            .arg(tableId));
        return;
    }
    const QString tableName = dbsetTableAdd->text(QStringLiteral("TABLE_NAME"));
    const QString alias = dbsetTableAdd->text(QStringLiteral("ALIAS"));
    const qint64 numRows = dbsetTableAdd->integer(QStringLiteral("NUM_ROWS"));
    appendRow(m_ui->TablesList, {tableName, alias, QString::number(numRows)}, ImageTable, ImageList1);

    TTableItem &item = JoinObject->TableItems.Add();
    // The ids stored are the dataset's TABLE_ID, not the argument.
    item.ApplicationId = qint32(dbsetTableAdd->integer(QStringLiteral("APPLICATION_ID")));
    item.TableId = qint32(dbsetTableAdd->integer(QStringLiteral("TABLE_ID")));
    item.Owner = dbsetTableAdd->text(QStringLiteral("OWNER"));
    item.TableName = tableName;
    item.Alias = alias;
    item.NumRows = qint32(numRows);
}

// Adds the table at the current record of dbsetTables. A closed dataset raises DatabaseError
// instead.
void TJoinForm::BtnAddTableClick()
{
    if (!dbsetTables->isActive())
        throw vdb::DatabaseError(tr("Cannot perform this operation on a closed dataset"));
    addTableById(qint32(dbsetTables->integer(QStringLiteral("TABLE_ID"))));
}

void TJoinForm::TablesGridDblClick()
{
    BtnAddTableClick();
}

// Adds the foreign or the primary table of the current join, depending on which column was
// double-clicked. Any other column, no current cell, or a closed or empty dataset does nothing.
// The grid column's index is taken as the dataset field's index.
void TJoinForm::JoinsGridDblClick()
{
    if (!dbsetMasterJoins->isActive() || dbsetMasterJoins->isEmpty())
        return;
    const int column = m_ui->JoinsGrid->currentIndex().column();
    if (column < 0)
        return;
    const QString field = dbsetMasterJoins->fieldDef(column).name;
    if (field == QLatin1String("FOREIGN_TABLE_NAME"))
        addTableById(qint32(dbsetMasterJoins->integer(QStringLiteral("FOREIGN_TABLE_ID"))));
    else if (field == QLatin1String("PRIMARY_TABLE_NAME"))
        addTableById(qint32(dbsetMasterJoins->integer(QStringLiteral("PRIMARY_TABLE_ID"))));
}

void TJoinForm::btnRemoveTableClick()
{
    const int row = selectedRow(m_ui->TablesList);
    // No selection, or a row past the model's end, removes nothing. The model item goes first,
    // then the list row at the same position.
    if (row < 0 || row >= JoinObject->TableItems.Count())
        return;
    // The model item of the same position: with two tables of one name (other owners)
    // the first of that name could be the other table.
    JoinObject->TableItems.Delete(row);
    delete m_ui->TablesList->takeTopLevelItem(row);
}

// Empties all six lists of every step and the model. The datasets are left as they are.
void TJoinForm::BtnRemoveAllTablesClick()
{
    Ui::TJoinForm &ui = *m_ui;
    for (QTreeWidget *list : {ui.TablesList, ui.JoinTableList, ui.JoinsList, ui.ColumnTableList, ui.ColumnList,
                              ui.ColumnOutputList})
        list->clear();
    JoinObject->TableItems.Clear();
}

// Moves dbsetTables, when it is open, to the table named in the selected row and puts that name in
// upper case into the search box.
void TJoinForm::TablesListClick()
{
    const int row = selectedRow(m_ui->TablesList);
    if (row < 0)
        return;
    const QString caption = m_ui->TablesList->topLevelItem(row)->text(0);
    if (dbsetTables->isActive())
        dbsetTables->locate(QStringLiteral("TABLE_NAME"), caption, true);
    m_ui->TableSearch->setText(caption.toUpper());
}

// Moves to the first record whose TABLE_NAME starts with the text. Empty text, a closed dataset or
// no match leaves the record where it is.
void TJoinForm::TableSearchChange(const QString &text)
{
    if (!dbsetTables->isActive() || text.isEmpty())
        return;
    vandrel::RecordMatch match;
    match.column = dbsetTables->fieldIndex(QStringLiteral("TABLE_NAME"));
    match.text = text;
    match.mode = vandrel::MatchMode::Prefix;
    const int row = vandrel::findRecord(*dbsetTables, match);
    if (row >= 0)
        dbsetTables->setRecNo(row);
}

// Makes dbsetMasterJoins follow dbsetTables, with TABLE_ID feeding PRIMARY_TABLE_ID, and binds the
// current table's id for this first open. If dbsetTables is closed, it raises after the close, so
// the joins stay closed.
void TJoinForm::openJoins()
{
    dbsetMasterJoins->close();
    if (!dbsetTables->isActive())
        throw vdb::DatabaseError(tr("Cannot perform this operation on a closed dataset"));
    dbsetMasterJoins->setMaster(dbsetTables, QStringLiteral("TABLE_ID"), QStringLiteral("PRIMARY_TABLE_ID"));
    dbsetMasterJoins->setVariable(QStringLiteral("PRIMARY_TABLE_ID"), dbsetTables->value(QStringLiteral("TABLE_ID")));
    dbsetMasterJoins->open();
}

// The box decides whether the joins grid follows the table grid.
void TJoinForm::CheckBox1Click()
{
    if (m_ui->CheckBox1->isChecked()) {
        openJoins();
    } else {
        // Closed and cut from the table grid: moving there queries no joins.
        dbsetMasterJoins->setMaster(nullptr, QString(), QString());
        dbsetMasterJoins->close();
    }
}

} // namespace join
