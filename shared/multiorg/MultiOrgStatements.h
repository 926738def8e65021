#pragma once
#include <QStringList>

// The statements of the Multi-Org dialog, line by line.
namespace vandrel {

// The organisations offered, "<id> - <name>": at most 30 characters of the name in the
// query editor, the whole name in the workbench.
extern const QStringList OrgFilterListSql;
extern const QStringList OrgFilterListWholeNameSql;

// The organisation context a host runs on its session (its OrgFilterQry), with the
// integer variable ORG_ID.
extern const QStringList OrgFilterBlockSql;
inline constexpr char OrgIdVariable[] = "ORG_ID";

} // namespace vandrel
