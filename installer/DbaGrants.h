#pragma once
#include <QString>
#include <QStringList>

namespace installer {

class StatementRunner;

// The temporary DBA right that step 2 gives the schema account for its object script.
// Only what this run granted is taken back at close: an account that held DBA before
// keeps it, SYS is never touched, and a later change of the schema combo's text does
// not redirect the revoke to another account.
class DbaGrants {
public:
    // Grants DBA to the account (looked up first), recording it when it did not hold the
    // role before. A refused grant raises and records nothing.
    void grant(StatementRunner &runner, const QString &account);

    // Accounts to revoke at close, in the order granted, each once (upper case).
    QStringList accountsToRevoke() const { return m_granted; }

    // Revokes every recorded account when connected; all are tried, the first refusal
    // is raised afterwards. The records are cleared either way.
    void revokeAll(StatementRunner &runner, bool connected);

    // Whether a granted account would be revoked: not SYS, and not holding DBA before.
    static bool isRevokable(const QString &account, bool heldBefore);

private:
    QStringList m_granted;
};

} // namespace installer
