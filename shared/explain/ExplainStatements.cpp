/*
 * Builds, as line lists, the SQL of an explain plan: deleting old rows of krv_plan_table,
 * committing, running EXPLAIN PLAN, and walking the stored plan tree.
 */
#include "ExplainStatements.h"

namespace explainsql {

QStringList deletePlanRows()
{
    // Both sides are upper-cased, so rows stored under abc match the identifier ABC.
    return {
        QStringLiteral(" delete from krv_plan_table"),
        QStringLiteral(" where upper(statement_id) = upper(:STATEMENT_ID)"),
    };
}

QStringList commit()
{
    return {QStringLiteral("Commit")};
}

QStringList explainPlan(const QString &statementId, const QStringList &statementLines)
{
    QString literal = statementId;
    // Doubling quotes keeps the literal whole: ab'c becomes 'ab''c'.
    literal.replace(u'\'', QStringLiteral("''"));
    // The statement's own lines follow For unchanged.
    return QStringList{
               QStringLiteral(" Explain Plan Set Statement_Id="),
               u'\'' + literal + u'\'' + QStringLiteral(" Into Krv_Plan_Table For "),
           }
           + statementLines;
}

QStringList planQuery()
{
    // Decode blanks the prefix for id 0, so the root line starts with a blank and ends in Cost =
    // position; a level-3 row gets four blanks before 3.position.
    return {
        QStringLiteral(" select Cost,Cardinality,Bytes, Decode(id,0,'',"),
        QStringLiteral(" lpad(' ',2*(level-1))||level||'.'||position)||' '||"),
        QStringLiteral(" operation||' '||options||' '||object_name||' '||"),
        QStringLiteral(" object_type||' '||"),
        QStringLiteral(" decode(id,0,'Cost = '||position) Query_plan"),
        QStringLiteral(" from krv_plan_table"),
        QStringLiteral(" connect by prior id = parent_id"),
        QStringLiteral(" and upper(statement_id) = upper(:STATEMENT_ID)"),
        QStringLiteral(" start with id = 0 and upper(statement_id) = upper(:STATEMENT_ID)"),
    };
}

} // namespace explainsql
