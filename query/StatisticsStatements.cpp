/*
 * Builds the two session-statistics statements as lists of lines from one shared body that joins
 * statistic values, sessions and statistic names for the session running them.
 */
#include "StatisticsStatements.h"

namespace query {

namespace {
// The two statements differ in their select list and order only.
QStringList sessionStatistics(const QString &selectList, const QString &orderBy)
{
    // Every line begins with a space, so the lines joined with no separator still form one valid
    // statement.
    return {
        selectList,
        QStringLiteral(" from sys.v_$sesstat a, sys.v_$session b, sys.v_$statname c"),
        QStringLiteral(" where a.sid = b.sid"),
        QStringLiteral(" and a.statistic# = c.statistic#"),
        QStringLiteral(" and b.audsid = USERENV ('SESSIONID')"),
        QStringLiteral(" and c.class in (8,64)"),
        QStringLiteral(" and a.value > 0"),
        orderBy,
    };
}
} // namespace

QStringList afterStatementStatisticsSql()
{
    return sessionStatistics(QStringLiteral(" Select c.name,a.value"), QStringLiteral(" Order by 1,2"));
}

QStringList liveStatisticsSql()
{
    return sessionStatistics(QStringLiteral(" Select c.class,c.name,a.value"), QStringLiteral(" Order by 1 desc,2,3"));
}

} // namespace query
