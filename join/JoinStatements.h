#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// Every statement of the join builder, and the generated SELECT, line by line. The
// catalogue statements and the generated text reach the user as they stand, so every
// blank of every line counts.
namespace join {

// The catalogue of tables (step 1).
QStringList tablesSql();
// The joins of the current catalogue table, the detail of the catalogue on TABLE_ID
// (variable PRIMARY_TABLE_ID, used twice).
QStringList masterJoinsSql();
// One catalogue table with its statistics row count (variable TABLE_ID).
QStringList tableAddSql();
// The searchable columns of one table (variables TABLE_ID and APPLICATION_ID).
QStringList columnsSql();

enum class JoinSide { Primary, Foreign };

// "And    A.Primary_Table_Id in (" (or Foreign), one id a line with "," on all but the
// last, then ")".
QStringList idList(JoinSide side, const QList<qint32> &tableIds);
// The longest foreign alias plus foreign column among the joins between the tables.
QStringList padWidthSql(const QList<qint32> &tableIds);
// The joins between the tables as clauses whose foreign side is padded to padWidth.
QStringList joinClauseSql(const QList<qint32> &tableIds, int padWidth);

// The plan query of the explain window: the query editor's plan walk, with the
// cardinality as NUMROWS and the level, position, operation, object type and object name
// beside the QUERY_PLAN line (variable STATEMENT_ID).
QStringList explainPlanQuery();
// The default file of Run, relative to the current folder.
inline const QString RunQueryFile = QStringLiteral("Sql/JoinVandrel.sql");

// A join clause starts checked unless its primary table is this one.
bool joinStartsChecked(const QString &primaryTableName);

// The parts of the generated statement.
struct OutputColumn {
    QString caption;     // alias.column
    QString columnAlias; // the heading; empty when the catalogue has none
    bool checked = false;
};
struct FromTable {
    QString tableName;
    QString alias;
};

// The generated SELECT: the hint line, a select line per checked output column (padded
// to the longest caption of all output columns, checked or not), the FROM lines in the
// given order (padded to the longest table name), "Where  1=1", the checked clauses, and
// the closing comment line under which further conditions go.
QStringList generatedQuery(const QList<OutputColumn> &columns, const QList<FromTable> &tables,
                           const QStringList &checkedClauses);

// One select line: seven blanks, the caption padded to width, a blank and the heading in
// double quotes, then "," (or " " for the last). A column without a heading gets no
// padding and no quoted heading, which would be an empty (invalid) identifier.
QString selectLine(const QString &caption, const QString &columnAlias, int width, bool last);

} // namespace join
