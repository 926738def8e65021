/*
 * Holds the SQL text of the save dialog's two data sets as lists of lines, one string per line,
 * ready to be handed to a data set as its statement.
 */
#include "SavedQueryStatements.h"

namespace query {

// Keeps the applications not flagged 'O' whose translated name is in the session's language, taken
// as the part of the LANGUAGE setting before its first underscore. Rows are sorted by name, then
// by id.
const QStringList InstalledApplicationsSql = {
    QStringLiteral("Select    A.Application_Id,"),
    QStringLiteral("              A.Application_Name"),
    QStringLiteral("From      Fnd_Application_TL A,"),
    QStringLiteral("              Fnd_Application B,"),
    QStringLiteral("              Fnd_Languages FL"),
    QStringLiteral("Where   1=1"),
    QStringLiteral("And       A.Application_Id = B.Application_Id"),
    QStringLiteral("And       A.Language = FL.NLS_Language"),
    QStringLiteral("And       INSTALLED_FLAG != 'O'"),
    QStringLiteral("And       NLS_LANGUAGE = Substr(UserEnv('LANGUAGE'),1,Instr(UserEnv('LANGUAGE'),'_')-1)"),
    QStringLiteral("Order By 2,1"),
};

// The row id comes first so that each row the dialog changes can be found again. All other columns
// follow it.
const QStringList SavedQueryRowsSql = {
    QStringLiteral("Select  A.RowId,"),
    QStringLiteral("            A.*"),
    QStringLiteral("From    Krv_User_Queries A"),
    QStringLiteral("Where 1=1"),
    QStringLiteral("Order    By A.Name"),
};

} // namespace query
