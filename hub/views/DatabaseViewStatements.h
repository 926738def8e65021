#pragma once
#include <QString>
#include <QStringList>

// The fixed statements of the workbench's database and Applications views, each kept
// here once, line by line, exactly as they are sent. None takes a variable or a name.
namespace hub {

enum class DatabaseView {
    Sessions,
    SqlArea,
    ActiveSql,
    RunningRequests,
    RequestTimings,
    ProgramRegistration,
};

// The view's statement.
const QStringList &databaseViewStatement(DatabaseView view);
// The title the view writes into the object page's label, and the text of the status
// bar's function panel (the same but for the request timings).
QString databaseViewTitle(DatabaseView view);
QString databaseViewPanelText(DatabaseView view);

} // namespace hub
