/*
 * Builds the catalogue statements and the generated SELECT as lists of lines. The four fixed
 * statements read the Krv_ catalogue through bind variables that the form declares. idList,
 * padWidthSql and joinClauseSql build statements limited to a given list of table ids.
 * generatedQuery assembles the final statement from the output columns, the FROM tables and the
 * checked clauses, padding them so the text lines up.
 */
#include "JoinStatements.h"

#include "explain/ExplainStatements.h"

namespace join {

QStringList tablesSql()
{
    return {
        QStringLiteral("Select  (A.Table_Name) Table_Name,"),
        QStringLiteral("            A.Alias,"),
        QStringLiteral("            A.Owner,"),
        QStringLiteral("            A.Table_Id"),
        QStringLiteral("From    Krv_Tables A"),
        QStringLiteral("Order   By 1"),
    };
}

// Because And binds before Or, the condition after 1=1 reads as a primary match or a foreign
// match, so one variable finds the table's joins on either side.
QStringList masterJoinsSql()
{
    return {
        QStringLiteral("Select  *"),
        QStringLiteral("From    Krv_Joins A"),
        QStringLiteral("Where 1=1"),
        QStringLiteral("And      A.Primary_Table_Id  = :PRIMARY_TABLE_ID"),
        QStringLiteral("Or         A.Foreign_Table_Id = :PRIMARY_TABLE_ID"),
        QStringLiteral("Order   By A.Foreign_Table_Name, A.Foreign_Key_Id"),
    };
}

// The inner join on name and owner drops any catalogue table that All_Tables does not show to the
// session; a table without statistics gets Num_Rows -1.
QStringList tableAddSql()
{
    return {
        QStringLiteral("Select InitCap (A.Table_Name) Table_Name,"),
        QStringLiteral("            A.Alias,"),
        QStringLiteral("            Nvl(B.Num_Rows,-1) Num_Rows,"),
        QStringLiteral("            A.Application_Id,"),
        QStringLiteral("            A.Table_Id,"),
        QStringLiteral("            A.Owner"),
        QStringLiteral("From    All_Tables B,"),
        QStringLiteral("           Krv_Tables A"),
        QStringLiteral("Where B.Table_Name  = A.Table_Name"),
        QStringLiteral("And     B.Owner            = A.Owner"),
        QStringLiteral("And     A.Table_Id        = :TABLE_ID"),
    };
}

QStringList columnsSql()
{
    return {
        QStringLiteral("Select  /* ALL_ROWS */"),
        QStringLiteral("            InitCap(B.Column_Name) Column_Name,"),
        QStringLiteral("            B.Column_Alias"),
        QStringLiteral("From    Krv_Searches B"),
        QStringLiteral("Where 1=1"),
        QStringLiteral("And     B.Table_Id          = :TABLE_ID"),
        QStringLiteral("And     B.Application_Id  = :APPLICATION_ID"),
    };
}

QStringList idList(JoinSide side, const QList<qint32> &tableIds)
{
    // For ids 10 and 20 the lines are the opening line, "10,", "20" and ")". An empty list gives
    // the opening line followed directly by ")".
    QStringList lines{side == JoinSide::Primary ? QStringLiteral("And    A.Primary_Table_Id in (")
                                                : QStringLiteral("And    A.Foreign_Table_Id in (")};
    for (qsizetype i = 0; i < tableIds.size(); ++i)
        lines.append(QString::number(tableIds.at(i)) + (i + 1 < tableIds.size() ? QStringLiteral(",") : QString()));
    lines.append(QStringLiteral(")"));
    return lines;
}

QStringList padWidthSql(const QList<qint32> &tableIds)
{
    QStringList lines{
        QStringLiteral("Select Max(Length(RTrim(A.Foreign_Alias,' ')||A.Foreign_Column_Name)) TheLength"),
        QStringLiteral("From   Krv_Joins A"),
        QStringLiteral("Where  1=1"),
    };
    // Both lists follow "Where  1=1" joined by And, so only joins whose primary and foreign tables
    // are both in the list count.
    lines += idList(JoinSide::Primary, tableIds);
    lines += idList(JoinSide::Foreign, tableIds);
    return lines;
}

QStringList joinClauseSql(const QList<qint32> &tableIds, int padWidth)
{
    // With padWidth 14, a join from alias Po, column VENDOR_ID, to alias Pv, column VENDOR_ID
    // gives "And    Po.Vendor_Id   = Pv.Vendor_Id": the foreign side, dot included, is
    // right-padded to 14 before " = ".
    QStringList lines{
        QStringLiteral("Select 'And    '||"),
        QStringLiteral("        RPad(RTrim(A.Foreign_Alias,' ')||'.'||InitCap(A.Foreign_Column_Name),")
            + QString::number(padWidth) + QStringLiteral(",' ')||"),
        QStringLiteral("' = '"),
        QStringLiteral("           ||RTrim(A.Primary_Alias,' ')||'.'||InitCap(A.Primary_Column_Name) JoinClause,"),
        QStringLiteral("        A.Primary_Table_Id,A.Primary_Table_Name,"),
        QStringLiteral("        A.Foreign_Table_Id,A.Foreign_Table_Name"),
        QStringLiteral("From   Krv_Joins A"),
        QStringLiteral("Where  1=1"),
    };
    lines += idList(JoinSide::Primary, tableIds);
    lines += idList(JoinSide::Foreign, tableIds);
    lines.append(QStringLiteral("Order By A.Primary_Table_Id,A.Foreign_Key_Id"));
    return lines;
}

bool joinStartsChecked(const QString &primaryTableName)
{
    // The comparison is exact and case-sensitive, so only that name in upper case leaves a clause
    // unchecked at first.
    return primaryTableName != QLatin1String("GL_CODE_COMBINATIONS");
}

QString selectLine(const QString &caption, const QString &columnAlias, int width, bool last)
{
    // A caption with a heading is padded to width so the quoted headings line up. For caption
    // A.Name at width 8 the line is seven blanks, A.Name, three blanks, then Name in double quotes
    // and a comma.
    const QString end = last ? QStringLiteral(" ") : QStringLiteral(",");
    if (columnAlias.isEmpty())
        return QStringLiteral("       ") + caption + end;
    return QStringLiteral("       ") + caption.leftJustified(width) + QStringLiteral(" \"") + columnAlias
        + QStringLiteral("\"") + end;
}

QStringList generatedQuery(const QList<OutputColumn> &columns, const QList<FromTable> &tables,
                           const QStringList &checkedClauses)
{
    QStringList lines{QStringLiteral("Select /*+ ALL_ROWS */")};

    qsizetype captionWidth = 0;
    // lastChecked marks the one checked column that ends with a blank instead of a comma; when no
    // column is checked it stays -1 and no select line is written.
    qsizetype lastChecked = -1;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        captionWidth = qMax(captionWidth, columns.at(i).caption.size());
        if (columns.at(i).checked)
            lastChecked = i;
    }
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const OutputColumn &column = columns.at(i);
        if (column.checked)
            lines.append(selectLine(column.caption, column.columnAlias, int(captionWidth) + 1, i == lastChecked));
    }

    qsizetype nameWidth = 0;
    for (const FromTable &table : tables)
        nameWidth = qMax(nameWidth, table.tableName.size());
    lines.append(QStringLiteral("From"));
    for (qsizetype i = 0; i < tables.size(); ++i) {
        const bool last = i + 1 == tables.size();
        // Table names are padded to the longest plus one, then a blank, so the aliases line up;
        // the last table ends with a blank instead of a comma.
        lines.append(QStringLiteral("       ") + tables.at(i).tableName.leftJustified(nameWidth + 1) + u' '
                     + tables.at(i).alias + (last ? QStringLiteral(" ") : QStringLiteral(",")));
    }

    lines.append(QStringLiteral("Where  1=1"));
    lines += checkedClauses;
    lines.append(QStringLiteral("/* Additional Filtering Criteria ------------------------------------- */"));
    return lines;
}

QStringList explainPlanQuery()
{
    return explainsql::planQueryFor({
        QStringLiteral(" select Cost,Cardinality NumRows,Bytes, Decode(id,0,'',"),
        QStringLiteral(" lpad(' ',2*(level-1))||level||'.'||position)||' '||"),
        QStringLiteral(" operation||' '||options||' '||object_name||' '||"),
        QStringLiteral(" object_type||' '||"),
        QStringLiteral(" decode(id,0,'Cost = '||position) Query_plan,"),
        QStringLiteral(" Level,Position,Operation,Object_Type,Object_Name"),
    });
}

} // namespace join
