#pragma once
#include <QStringList>

// The statements of the TkProf page, run on the traced session SessionTrace.
namespace query {

// TRACE_FILE: the full path of the session's own trace file on the server.
QStringList traceFileNameSql();
// TRACE_FILE: the server's trace folder (user_dump_dest).
QStringList traceDirectorySql();
// Switches timed statistics on for the traced run.
QStringList timedStatisticsSql();

} // namespace query
