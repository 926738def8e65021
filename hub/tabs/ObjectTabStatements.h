#pragma once
#include "db/DataSet.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The statements of the workbench's object tabs, each in one place: the ten tabs over the
// table named in the owner and table boxes, and the table box's own close-up statement.
// The schema tree's grid queries reuse them.
//
// Owner and table reach the statements as string bind variables (OWNER, TABLE_NAME),
// except in the FROM line of the data statements, where only the text can name a table:
// there both must pass IsPlainIdentifier, and a statement is not built otherwise.
namespace hub {

enum ObjectTab {
    DataTab = 0,
    TableDefinitionTab,
    ColumnDescTab,
    TableStatsTab,
    TableJoinsTab,
    IndexesTab,
    DescFlexTab,
    TriggersTab,
    ConstraintsTab,
    ReferencedByTab,
    ObjectTabCount
};

// A grid request: the statement's lines and the bind variables it declares.
struct GridStatement {
    QStringList lines;
    QList<vdb::Variable> variables;
};

// The tabs' captions, in tab order.
QStringList objectTabCaptions();
// The title a tab writes into the object page's label and the function panel; for the
// data tab (which writes only the panel) owner + "." + table.
QString objectTabTitle(int tab, const QString &owner, const QString &table);

// The statement of a tab over owner.table. objectType is the type field's text ("TABLE"
// selects the row id on the data tab). Empty for a tab index out of range, and for the
// data tab when owner or table is not a plain identifier.
std::optional<GridStatement> objectTabStatement(int tab, const QString &owner, const QString &table,
                                                const QString &objectType);

// The table box's close-up statement: the table's rows, as on the data tab but written
// more compactly. Empty when owner or table is not a plain identifier.
std::optional<GridStatement> tableCloseUpStatement(const QString &owner, const QString &table,
                                                   const QString &objectType);

// The grid queries of the schema tree's leaf folders, by mode: 0 the table's rows, 1 its
// columns, 2 to 9 the tab of the same number, 10 its Applications description, 11 and 12
// a view's or snapshot's rows (13 and 14 show scripts and have no statement). They differ
// from the tabs where the tree's own texts do: the rows of a table of SYS or SYSTEM come
// without the row id, the columns' statement starts on one line, and the rows of a view or
// snapshot never carry one. Empty for a mode without a statement, and for modes 0, 11 and
// 12 when owner or table is not a plain identifier.
enum FolderQueryMode {
    TableDataMode = 0,
    TableDefinitionMode = 1,
    TableDescriptionMode = 10,
    ViewDataMode = 11,
    SnapshotDataMode = 12,
    TableScriptMode = 13,
    IndexScriptMode = 14,
};
std::optional<GridStatement> folderQueryStatement(int mode, const QString &owner, const QString &table,
                                                  const QString &objectType);

// The bind variables' names.
inline const QString TableNameVariable = QStringLiteral("TABLE_NAME");
inline const QString OwnerVariable = QStringLiteral("OWNER");

} // namespace hub
