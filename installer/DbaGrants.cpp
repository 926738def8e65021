/*
 * Keeps the list of accounts that this run made DBA, so revokeAll takes back only those grants.
 * grant has to come before revokeAll, which empties the list.
 */
#include "DbaGrants.h"

#include "AdministratorStatements.h"
#include "StatementRunner.h"

#include <exception>
#include <utility>

namespace installer {

bool DbaGrants::isRevokable(const QString &account, bool heldBefore)
{
    return !heldBefore && account.toUpper() != QStringLiteral("SYS");
}

void DbaGrants::grant(StatementRunner &runner, const QString &account)
{
    const QString name = account.toUpper(); // as the database folds an unquoted name
    // SYS is never looked up: it counts as already holding the role.
    const bool heldBefore = name == QStringLiteral("SYS") || runner.holdsDba(name);
    runner.run(statements::GrantDba(account));
    // Upper case makes "krv" and "KRV" one entry, so a repeated grant is recorded once.
    if (isRevokable(name, heldBefore) && !m_granted.contains(name))
        m_granted.append(name);
}

void DbaGrants::revokeAll(StatementRunner &runner, bool connected)
{
    // The list is taken and cleared before the connection check, so a close without a connection
    // drops the records without revoking anything.
    const QStringList accounts = std::exchange(m_granted, {});
    if (!connected)
        return;
    std::exception_ptr first;
    for (const QString &account : accounts) {
        try {
            runner.run(statements::RevokeDba(account));
        } catch (...) {
            if (!first)
                first = std::current_exception();
        }
    }
    if (first)
        std::rethrow_exception(first);
}

} // namespace installer
