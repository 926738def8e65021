/*
 * Implements StatementRunner over two data sets: one reused for every statement sent, one for the
 * DBA role lookup. Each method closes and resets its own data set before use, so calls can come in
 * any order.
 */
#include "StatementRunner.h"

#include "AdministratorStatements.h"

#include "db/DataSet.h"
#include "widgets/WaitCursor.h"

namespace installer {

DataSetStatementRunner::DataSetStatementRunner(vdb::DataSet &systemQuery, vdb::DataSet &roleQuery)
    : m_systemQuery(systemQuery), m_roleQuery(roleQuery)
{
}

int DataSetStatementRunner::run(const QStringList &lines)
{
    // The hourglass while the database works, gone however the statement ends.
    const vandrel::WaitCursor waiting;
    // Close, clear the SQL and drop variables so nothing of the previous statement carries over.
    m_systemQuery.close();
    m_systemQuery.clearSql();
    m_systemQuery.deleteVariables();
    for (const QString &line : lines)
        m_systemQuery.addSqlLine(line);
    m_systemQuery.execute();
    // The warning code passes through unchanged; a refused statement raises from execute()
    // instead.
    return m_systemQuery.warningCode();
}

bool DataSetStatementRunner::holdsDba(const QString &account)
{
    m_roleQuery.close();
    m_roleQuery.setSql(statements::DbaRoleQuery());
    // Here the account name travels as a bind variable rather than being spliced into the text.
    m_roleQuery.declareVariable(QStringLiteral("GRANTEE"), vdb::VariableType::String);
    m_roleQuery.setVariable(QStringLiteral("GRANTEE"), account);
    m_roleQuery.open();
    // No row at all counts as not held; otherwise DBA_COUNT must be above zero.
    const bool held = !m_roleQuery.eof() && m_roleQuery.integer(QStringLiteral("DBA_COUNT")) > 0;
    m_roleQuery.close();
    return held;
}

} // namespace installer
