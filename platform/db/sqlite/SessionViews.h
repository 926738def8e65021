#pragma once
#include "db/sqlite/DynamicViews.h"

#include <memory>

struct sqlite3;

namespace vdb::sqlite {

struct SessionState;

// The live V$ views (V_$SESSION, V_$PROCESS, V_$SQLAREA, V_$SQLTEXT, V_$STATNAME,
// V_$SESSTAT, V_$MYSTAT, V_$PARAMETER and their V$ names) and NLS_SESSION_PARAMETERS
// of one connection, with the columns of SYS's tables of the same names where SYS has them.
std::vector<DynamicView> sessionViews(sqlite3 *db, const std::shared_ptr<SessionState> &state);

// True for the upper-case name of one of those views: "SYS.name" reads the live view.
bool isSessionViewName(const QString &upperName);

} // namespace vdb::sqlite
