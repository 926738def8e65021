#pragma once
#include <QString>
#include <QStringList>

// The statements of an explain plan, line by line. The statement identifier is bound as
// the string variable StatementIdVariable wherever the database allows a bind variable;
// EXPLAIN PLAN takes it only as a literal.
namespace explainsql {

inline const QString StatementIdVariable = QStringLiteral("STATEMENT_ID");

// Deletes the plan rows stored under the identifier, compared upper-cased as the plan
// query reads them.
QStringList deletePlanRows();
QStringList commit();
// EXPLAIN PLAN of the statement's lines into the plan table under the identifier, which
// stands as a quoted literal, each single quote doubled.
QStringList explainPlan(const QString &statementId, const QStringList &statementLines);
// The plan rows of the identifier as a depth-first walk from the root: COST, CARDINALITY,
// BYTES and QUERY_PLAN, the indented plan line.
QStringList planQuery();

} // namespace explainsql
