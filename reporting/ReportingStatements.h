#pragma once
#include "db/DataSet.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Every statement of the reporting browser, line by line as it is sent, with the bind
// variables it declares. Values compared in conditions are bound; the only names in a
// statement's text are the owner and table of "Table Data", which pass the plain
// identifier check first.
namespace reporting {

// The search data sets.
QStringList filterStatement();        // dbsetFilter: "<None>" and the installed applications
QStringList searchTypesStatement();   // dbsetSearchTypes: the three search types
QStringList tableSummaryStatement();  // dbsetTableSummary: APPLICATION_ID, TABLE_ID

// One search type of ComboSearchBy: the statements of its terms (dbsetSearchWords) and
// of their details (dbsetSearchDetails), the details' key variable, the master-detail
// link and the status texts while its term list is built.
struct SearchType {
    QString name;
    QStringList wordsStatement;
    QStringList detailsStatement;
    QString keyVariable;
    vdb::VariableType keyType;
    QString detailFields; // the details' variables fed by "APPLICATION_ID;SEARCH_ID"
    QString workingText;
    QString completeText;
};

inline const QString BusinessTerms = QStringLiteral("Business Terms");
inline const QString TableName = QStringLiteral("Table Name");
inline const QString ColumnName = QStringLiteral("Column Name");

// The type the combo's text names, compared with each of the three names in turn.
std::optional<SearchType> searchTypeNamed(const QString &text);

// The statement of dbsetSearchWords until the first change of search type.
QStringList designWordsStatement();

// The search tree's two levels: the installed applications that have business terms
// (dbsetApplication), and the terms of one application (dbsetTreeSearchWords, its
// variable APPLICATION_ID fed by the master link).
QStringList applicationTreeStatement();
QStringList treeSearchWordsStatement();

// The table of the current search-detail row, as the hidden edits hold it.
struct CurrentTable {
    QString tableName;
    QString owner;
    QString applicationId; // converted to an integer where a statement binds it
    QString tableId;
};

// A detail tab's query.
struct TabQuery {
    QStringList lines;
    QList<vdb::Variable> variables;
};

// Tab numbers of TabControl1.
enum DetailTab {
    TableSummaryTab = 0,
    TableDataTab = 1,
    ColumnDescTab = 2,
    TableJoinsTab = 3,
    ModuleAccessTab = 4,
    DescriptiveFlexfieldsTab = 5,
    IndexesTab = 6,
    SequencesTab = 7,
    ReferencedByTab = 8,
};
QStringList detailTabCaptions();

// The query of tabs 1 to 8 for the current table; nothing for an empty table name, for
// tab 1 when the owner or the table is no plain identifier, and for any other tab number.
// Raises vandrel::Error when an id the tab binds is not an integer.
std::optional<TabQuery> detailTabQuery(int tab, const CurrentTable &table);

// "Table Data" sorted by a column the open result reported: its two lines, the name
// double-quoted when it is no plain identifier. Nothing when the table fails the check.
std::optional<QStringList> sortedTableDataStatement(const CurrentTable &table, const QString &fieldName);

// A text as an integer, raising "'<text>' is not a valid integer value" otherwise.
qint64 integerOf(const QString &text);

} // namespace reporting
