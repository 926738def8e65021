/*
 * Each function returns its statement as a one-element string list; the three are independent and
 * may run in any order.
 */
#include "TkProfStatements.h"

namespace query {

QStringList traceFileNameSql()
{
    // Joins the current session's row in v$session to its server process, so the file name
    // combines the dump folder with that process's SPid.
    return {QStringLiteral(" Select Par.Value||'/ora_'||To_Char(Prc.SPid)||'.trc' Trace_File  From   sys.v_$parameter Par,"
                           "        sys.v_$process   Prc,        sys.v_$session   Ses  Where  Par.Name   = 'user_dump_dest'"
                           " and    Prc.Addr   = Ses.Paddr and    Ses.Audsid = UserEnv ('sessionid')")};
}

QStringList traceDirectorySql()
{
    return {QStringLiteral(" Select Par.Value TRACE_FILE From   sys.v_$parameter Par Where  Par.Name = 'user_dump_dest'")};
}

QStringList timedStatisticsSql() { return {QStringLiteral("Alter Session Set Timed_Statistics=True")}; }

} // namespace query
