#pragma once
#include <QString>
#include <QStringList>

// The installer's statements, each kept here once, line by line. Values compared in a
// condition are bound; the account and tablespace names and the password that DDL needs
// in its text are appended by these builders only after the caller has checked them as
// plain identifiers (SchemaInputs), since DDL takes no bind variables.
namespace installer::statements {

// The lookups behind the account and tablespace choices.
const QStringList &UserListQuery();
const QStringList &TablespaceListQuery();

// Whether an account holds the DBA role already (bind variable GRANTEE, upper case):
// one row with DBA_COUNT.
const QStringList &DbaRoleQuery();

// Step 1: the schema account.
QStringList DropUser(const QString &user);
QStringList CreateUser(const QString &user, const QString &password, const QString &dataTablespace,
                       const QString &tempTablespace);
QStringList GrantConnect(const QString &user);
QStringList QuotaUnlimited(const QString &user, const QString &tablespace);
QStringList GrantSessionStatistics(const QString &user);

// Step 2: the rights the object script needs, and their revoke at close.
QStringList GrantDba(const QString &user);
QStringList RevokeDba(const QString &user);

} // namespace installer::statements
