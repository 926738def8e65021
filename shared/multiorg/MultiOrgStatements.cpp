/*
 * Holds the Multi-Org dialog's SQL text as lists of lines.
 */
#include "MultiOrgStatements.h"

namespace vandrel {

// Example: organisation 204 named Sales is listed as "204 - Sales"; in this list a longer name is
// cut after 30 characters.
const QStringList OrgFilterListSql = {
    QStringLiteral("Select Organization_Id, "),
    QStringLiteral("           (Ltrim(To_Char (Organization_Id),' ') || ' - '|| substr(Name,1,30)) Name "),
    QStringLiteral("From  Hr_Organization_Units"),
    QStringLiteral("Order By Organization_Id"),
};

const QStringList OrgFilterListWholeNameSql = {
    QStringLiteral("Select Organization_Id, "),
    QStringLiteral("           (Ltrim(To_Char (Organization_Id),' ') || ' - '|| Name) Name "),
    QStringLiteral("From  Hr_Organization_Units"),
    QStringLiteral("Order By Organization_Id"),
};

// The host binds the organisation identifier to :ORG_ID, and the block sets it as the session's
// client information.
const QStringList OrgFilterBlockSql = {
    QStringLiteral("BEGIN"),
    QStringLiteral("dbms_application_info.set_client_info (:ORG_ID);"),
    QStringLiteral("END;"),
};

} // namespace vandrel
