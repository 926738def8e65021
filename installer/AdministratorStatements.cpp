/*
 * Builds each statement as a list of text lines. The three lookups live in function-local statics,
 * built on their first call and then returned by reference. The DDL builders return a new list
 * each time, with the names appended to the text. Of these, only the role query carries a bind
 * variable.
 */
#include "AdministratorStatements.h"

namespace installer::statements {

const QStringList &UserListQuery()
{
    static const QStringList sql{QStringLiteral("Select A.*"), QStringLiteral("From   Dba_Users A"),
                                 QStringLiteral("Order  By 1")};
    return sql;
}

const QStringList &TablespaceListQuery()
{
    static const QStringList sql{QStringLiteral("Select TableSpace_Name"), QStringLiteral("From    Dba_TableSpaces"),
                                 QStringLiteral("Order   By 1")};
    return sql;
}

const QStringList &DbaRoleQuery()
{
    // Count(*) without grouping always returns one row, so the caller reads zero when the grantee
    // lacks the role.
    static const QStringList sql{QStringLiteral("Select Count(*) Dba_Count"), QStringLiteral("From   Sys.Dba_Role_Privs"),
                                 QStringLiteral("Where  Grantee = :GRANTEE"),
                                 QStringLiteral("And    Granted_Role = 'DBA'")};
    return sql;
}

QStringList DropUser(const QString &user)
{
    // Cascade also drops every object the account owns.
    return {QStringLiteral("Drop User ") + user + QStringLiteral(" Cascade")};
}

QStringList CreateUser(const QString &user, const QString &password, const QString &dataTablespace,
                       const QString &tempTablespace)
{
    // The leading spaces line the keywords up into a right-aligned column; the database ignores
    // them.
    return {QStringLiteral("         Create User ") + user, QStringLiteral("       Identified By ") + password,
            QStringLiteral("  Default TableSpace ") + dataTablespace,
            QStringLiteral("Temporary TableSpace ") + tempTablespace};
}

QStringList GrantConnect(const QString &user)
{
    // Gives one Grant statement with two rights, spread over three lines.
    return {QStringLiteral("Grant CONNECT,"), QStringLiteral("      CREATE ANY INDEX"), QStringLiteral("To   ") + user};
}

QStringList QuotaUnlimited(const QString &user, const QString &tablespace)
{
    return {QStringLiteral("Alter User ") + user, QStringLiteral("Quota Unlimited on ") + tablespace};
}

QStringList GrantSessionStatistics(const QString &user)
{
    return {QStringLiteral("Grant Select on sys.v_$sesstat "), QStringLiteral("To   ") + user};
}

QStringList GrantDba(const QString &user)
{
    return {QStringLiteral("Grant DBA To ") + user};
}

QStringList RevokeDba(const QString &user)
{
    return {QStringLiteral("Revoke DBA"), QStringLiteral("From ") + user};
}

} // namespace installer::statements
