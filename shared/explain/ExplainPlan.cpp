#include "ExplainPlan.h"
#include "ExplainStatements.h"
#include "db/DataSet.h"
#include "db/Session.h"
#include "db/SqlLexer.h"

namespace vandrel {

namespace {

const QString QueryPlanField = QStringLiteral("QUERY_PLAN");

} // namespace

QString statementIdOf(const QString &typed)
{
    return typed.isEmpty() ? NoStatementId : typed;
}

ExplainPlan::ExplainPlan(vdb::Session &session, vdb::DataSet &plan)
    : m_session(session), m_plan(plan), m_commands(std::make_unique<vdb::DataSet>()),
      m_planQuery(explainsql::planQuery())
{
    m_commands->setSession(&m_session);
    m_commands->declareVariable(explainsql::StatementIdVariable, vdb::VariableType::String);
}

ExplainPlan::~ExplainPlan() = default;

QStringList ExplainPlan::Explain(const QString &statementId, const QStringList &statementLines)
{
    // Work the session had open is committed first, as it always was; from there the
    // plan's rows are one transaction, committed once they have been read: the plan
    // table (on the demo, the suite schema's file) is free for other programs when the
    // explain returns, and a refused statement rolls back the delete, keeping the
    // previous plan's rows.
    run(explainsql::commit(), statementId);
    try {
        deletePlanRows(statementId);
        explainInto(statementId, statementLines);
        QStringList lines = readPlan(statementId);
        run(explainsql::commit(), statementId);
        return lines;
    } catch (...) {
        rollBackQuietly();
        throw;
    }
}

void ExplainPlan::rollBackQuietly() noexcept
{
    // The failure being reported says more than a rollback that fails after it (a lost
    // connection fails both).
    try {
        m_session.rollback();
    } catch (...) {
    }
}

void ExplainPlan::deletePlanRows(const QString &statementId)
{
    run(explainsql::deletePlanRows(), statementId);
}

void ExplainPlan::explainInto(const QString &statementId, const QStringList &statementLines)
{
    // EXPLAIN PLAN asks no values of the statement's bind variables: each one the user
    // wrote goes without a value (NULL), the text as it stands.
    for (const QString &name : vdb::markerNames(vdb::scanMarkers(statementLines.join(u'\n')))) {
        if (!m_commands->hasVariable(name))
            m_commands->declareVariable(name, vdb::VariableType::String);
    }
    run(explainsql::explainPlan(statementId, statementLines), statementId);
}

void ExplainPlan::run(const QStringList &lines, const QString &statementId)
{
    m_commands->close();
    m_commands->clearSql();
    m_commands->setSql(lines);
    m_commands->setVariable(explainsql::StatementIdVariable, statementId);
    m_commands->open();
    m_commands->close();
}

QStringList ExplainPlan::readPlan(const QString &statementId)
{
    m_plan.close();
    m_plan.setSession(&m_session);
    m_plan.clearSql();
    m_plan.setSql(m_planQuery);
    if (!m_plan.hasVariable(explainsql::StatementIdVariable))
        m_plan.declareVariable(explainsql::StatementIdVariable, vdb::VariableType::String);
    m_plan.setVariable(explainsql::StatementIdVariable, statementId);
    m_plan.open();
    return planLines(m_plan);
}

QStringList ExplainPlan::planLines(vdb::DataSet &plan)
{
    QStringList lines;
    const int field = plan.fieldIndex(QueryPlanField);
    plan.first();
    while (!plan.eof()) {
        lines.append(field < 0 ? QString() : plan.text(plan.recNo(), field));
        plan.next();
    }
    plan.first();
    return lines;
}

QString planLineText(const PlanStep &step)
{
    const QString parts = step.operation + u' ' + step.options + u' ' + step.objectName + u' ' + step.objectType + u' ';
    if (step.level <= 1)
        return u' ' + parts + QStringLiteral("Cost = ") + step.position;
    return QString(2 * (step.level - 1), u' ') + QString::number(step.level) + u'.' + step.position + u' ' + parts;
}

} // namespace vandrel
