/*
 * Keeps the six view statements as line lists in an unnamed namespace and maps each DatabaseView
 * to its statement, its label title and its status-bar text through three switch functions. The
 * statements are fixed dictionary and Applications queries: none is built or altered at run time,
 * and every caller of databaseViewStatement gets a reference to the same list. Several orderings
 * are positional, so moving a column in a select list changes the sort. The notes on the cases
 * below give those sorts and the join details the statements' own comments leave out.
 */
#include "views/DatabaseViewStatements.h"

namespace hub {

namespace {

// ---- The statements, line by line; leading blanks and tabs are part of the lines ----

// Every session of the instance, every column.
const QStringList SessionsSql = {
    QStringLiteral("Select * from sys.v_$session"),
};

// Each piece of each statement text in the shared pool, with its statement's figures
// (a piece without an area row keeps them empty); the most executed first, a statement's
// pieces together in order.
const QStringList SqlAreaSql = {
    QStringLiteral("Select"),
    QStringLiteral("       B.PIECE             PIECE            ,"),
    QStringLiteral("       B.SQL_TEXT          SQL_TEXT         ,"),
    QStringLiteral("       A.SHARABLE_MEM      SHARABLE_MEM     ,"),
    QStringLiteral("       A.PERSISTENT_MEM    PERSISTENT_MEM   ,"),
    QStringLiteral("       A.RUNTIME_MEM       RUNTIME_MEM      ,"),
    QStringLiteral("       A.SORTS             SORTS            ,"),
    QStringLiteral("       A.VERSION_COUNT     VERSION_COUNT    ,"),
    QStringLiteral("       A.LOADED_VERSIONS   LOADED_VERSIONS  ,"),
    QStringLiteral("       A.OPEN_VERSIONS     OPEN_VERSIONS    ,"),
    QStringLiteral("       A.USERS_OPENING     USERS_OPENING    ,"),
    QStringLiteral("       A.EXECUTIONS        EXECUTIONS       ,"),
    QStringLiteral("       A.USERS_EXECUTING   USERS_EXECUTING  ,"),
    QStringLiteral("       A.LOADS             LOADS            ,"),
    QStringLiteral("       A.FIRST_LOAD_TIME   FIRST_LOAD_TIME  ,"),
    QStringLiteral("       A.INVALIDATIONS     INVALIDATIONS    ,"),
    QStringLiteral("       A.PARSE_CALLS       PARSE_CALLS      ,"),
    QStringLiteral("       A.DISK_READS        DISK_READS       ,"),
    QStringLiteral("       A.BUFFER_GETS       BUFFER_GETS      ,"),
    QStringLiteral("       A.COMMAND_TYPE      COMMAND_TYPE     ,"),
    QStringLiteral("       A.PARSING_USER_ID   PARSING_USER_ID  ,"),
    QStringLiteral("       A.PARSING_SCHEMA_ID PARSING_SCHEMA_ID,"),
    QStringLiteral("       A.KEPT_VERSIONS     KEPT_VERSIONS    ,"),
    QStringLiteral("       A.ADDRESS           ADDRESS          ,"),
    QStringLiteral("       A.HASH_VALUE        HASH_VALUE"),
    QStringLiteral("From   Sys.V_$SQLTEXT B,"),
    QStringLiteral("       Sys.V_$SQLAREA A"),
    QStringLiteral("Where  B.Address    = A.Address (+)"),
    QStringLiteral("And    B.Hash_Value = A.Hash_Value (+)"),
    QStringLiteral("Order  By A.Executions Desc,A.BUFFER_GETS Desc,B.Address, B.Piece"),
};

// The pieces of the statement each session runs now, session by session, top down.
const QStringList ActiveSqlSql = {
    QStringLiteral("Select"),
    QStringLiteral("       B.SID         Sid,"),
    QStringLiteral("       A.Address     Address,"),
    QStringLiteral("       B.UserName    UserName,"),
    QStringLiteral("       B.OSUser      OSUser,"),
    QStringLiteral("       A.SQL_Text    SQL_Text"),
    QStringLiteral("From   Sys.V_$SqlText A,"),
    QStringLiteral("       Sys.V_$Session B"),
    QStringLiteral("Where  A.Address = B.Sql_Address"),
    QStringLiteral("Order  By 1,A.Piece,2,3"),
};

// Requests pending or running now, pending first; elapsed is whole seconds since the
// request was submitted (the difference of two dates is in days).
const QStringList RunningRequestsSql = {
    QStringLiteral("select"),
    QStringLiteral("       a.request_id                                     request_id,"),
    QStringLiteral("       b.user_name                                      user_name,"),
    QStringLiteral("       a.phase_code                                     phase_code,"),
    QStringLiteral("       to_char(a.request_date,'HH24:MI:SS') request_date,"),
    QStringLiteral("       Round((sysdate - a.request_date) * 86400)        elapsed,"),
    QStringLiteral("       c.oracle_username                                oracle_username,"),
    QStringLiteral("       f.execution_file_name                            execution_file_name,"),
    QStringLiteral("       e.user_concurrent_program_name                   concurrent_program_name,"),
    QStringLiteral("       a.Argument_Text"),
    QStringLiteral(" from"),
    QStringLiteral("       fnd_concurrent_requests  a,"),
    QStringLiteral("       fnd_concurrent_programs  e,"),
    QStringLiteral("       fnd_executables          f,"),
    QStringLiteral("       fnd_user                 b,"),
    QStringLiteral("       fnd_oracle_userid        c"),
    QStringLiteral(" where"),
    QStringLiteral("       e.executable_id             = f.executable_id"),
    QStringLiteral("And    e.executable_application_id = f.application_id"),
    QStringLiteral("And    a.concurrent_program_id     = e.concurrent_program_id"),
    QStringLiteral("And    a.requested_by              = b.user_id"),
    QStringLiteral("And    a.oracle_id                 = c.oracle_id"),
    QStringLiteral("And    a.phase_code                in ('R','P')"),
    QStringLiteral("Order  By a.phase_code"),
};

// Average run time per program over requests that started and completed on the same
// day (a run over midnight drops out), from seconds past midnight; the slowest first.
const QStringList RequestTimingsSql = {
    QStringLiteral("select substr(fcp.Description,1,45) Description,"),
    QStringLiteral("       concurrent_program_name prog_name,"),
    QStringLiteral("       count(*) count,"),
    QStringLiteral("       avg((to_number(to_char(actual_completion_date,'SSSSS')) -"),
    QStringLiteral("           to_number(to_char(actual_start_date,'SSSSS')))/60) time,"),
    QStringLiteral("       avg((to_number(to_char(actual_completion_date,'SSSSS')) -"),
    QStringLiteral("           to_number(to_char(actual_start_date,'SSSSS')))) secs"),
    QStringLiteral("from   fnd_concurrent_programs fcp,"),
    QStringLiteral("       fnd_concurrent_requests fcr"),
    QStringLiteral("where  fcp.application_id = fcr.program_application_id and"),
    QStringLiteral("       fcp.concurrent_program_id = fcr.concurrent_program_id and"),
    QStringLiteral("       to_char(actual_completion_date,'DD-MON-YY') ="),
    QStringLiteral("         to_char(actual_start_date,'DD-MON-YY')"),
    QStringLiteral("group by concurrent_program_name,"),
    QStringLiteral("         substr(fcp.Description,1,45)"),
    QStringLiteral("order by 5 Desc"),
};

// One row per table-validated parameter of each program (its parameters are the
// column usages of the flexfield "$SRS$." + program name). The lookup types are
// conditions of their own, so the outer joins to lk1 and lk2 act as inner ones.
const QStringList ProgramRegistrationSql = {
    QStringLiteral("SELECT"),
    QStringLiteral("          ap1.application_short_name                application_short_name,"),
    QStringLiteral("\t      cp.concurrent_program_name                concurrent_program_name,"),
    QStringLiteral("          cp.application_id                         ApplId,"),
    QStringLiteral("          cp.concurrent_program_id                  ConcId,"),
    QStringLiteral("          cp.concurrent_program_name                ConcProgName,"),
    QStringLiteral("          cp.concurrent_program_name||'('||cp.user_concurrent_program_name||')' ReportName,"),
    QStringLiteral("          ap1.application_name                      Application ,"),
    QStringLiteral("          cp.Description                            Description ,"),
    QStringLiteral("          decode(cp.enabled_flag,  'Y','Yes','No')Enabled ,"),
    QStringLiteral("          decode(cp.run_alone_flag,'Y','Yes','No')RunAlone ,"),
    QStringLiteral("          decode(cp.print_flag,    'Y','Yes','No')PrintOutput,"),
    QStringLiteral("          cp.output_print_style                     PrintStyle ,"),
    QStringLiteral("          cp.minimum_width                          MinimumColumns ,"),
    QStringLiteral("          cp.maximum_width                          MaximumColumns ,"),
    QStringLiteral("          cp.minimum_length                         MinimumRows ,"),
    QStringLiteral("          cp.maximum_length                         MaximumRows ,"),
    QStringLiteral("          nvl(ap2.application_name,'(none)')        RequestTypeApplication ,"),
    QStringLiteral("          nvl(cl.request_class_name,'(none)')       RequestTypeName ,"),
    QStringLiteral("          decode(cp.srs_flag,'Y','Yes','No')StandardSubmission ,"),
    QStringLiteral("          nvl(ap3.application_name,'(none)')ExecutableApplicationName,"),
    QStringLiteral("          ex.executable_name                        ExecutableName ,"),
    QStringLiteral("          ex.execution_file_name                    ExecutionFileName ,"),
    QStringLiteral("          lk1.meaning                               ExecutionMethod ,"),
    QStringLiteral("          lk2.meaning                               ArgumentMethod ,"),
    QStringLiteral("          nvl(cp.execution_options,'(none)') ExecutionOptions,"),
    QStringLiteral("\t      ffvs.flex_value_Set_name                  flex_value_set_name,"),
    QStringLiteral("\t      fdfcu.application_id                      Application_Id,"),
    QStringLiteral("\t      fdfcu.Security_Enabled_Flag               Security_Enabled_Flag,"),
    QStringLiteral("\t      fdfcu.Display_Flag                        Display_Flag,"),
    QStringLiteral("          fdfcu.Display_Size                        Display_Size,"),
    QStringLiteral("          fdfcu.Maximum_Description_Len             Maximum_Description_Len,"),
    QStringLiteral("          fdfcu.Concatenation_Description_Len       Concatenation_Description_Len,"),
    QStringLiteral("          fdfcu.Form_Left_Prompt                    Form_Left_Prompt,"),
    QStringLiteral("          fdfcu.Form_Above_Prompt                   Form_Above_Prompt,"),
    QStringLiteral("          fdfcu.Description                         fdfcu_Description,"),
    QStringLiteral("          fdfcu.Flex_Value_Set_Id                   Flex_Value_Set_Id,"),
    QStringLiteral("          fdfcu.Default_Type                        Default_Type,"),
    QStringLiteral("          fdfcu.Default_Value                       Default_Value,"),
    QStringLiteral("          fdfcu.Srw_Param                           Srw_Param,"),
    QStringLiteral("          ffvt.Application_Table_Name               Application_table_name,"),
    QStringLiteral("          ffvt.Value_Column_Name                    Value_Column_Name,"),
    QStringLiteral("          ffvt.Value_Column_Type                    Value_Column_Type,"),
    QStringLiteral("          ffvt.Value_Column_Size                    Value_Column_Size,"),
    QStringLiteral("          ffvt.Compiled_Attribute_Column_Name       Compiled_Attribute_Column_Name,"),
    QStringLiteral("          ffvt.Enabled_Column_Name                  Enabled_Column_Name,"),
    QStringLiteral("          ffvt.Hierarchy_Level_Column_Name          Hierarchy_Level_Column_Name,"),
    QStringLiteral("          ffvt.Id_Column_Name                       Id_Column_Name,"),
    QStringLiteral("          ffvt.Id_Column_Size                       Id_Column_Size,"),
    QStringLiteral("          ffvt.Id_Column_Type                       Id_Column_Type,"),
    QStringLiteral("          ffvt.Meaning_Column_Name                  Meaning_Column_Name,"),
    QStringLiteral("          ffvt.Meaning_Column_Size                  Meaning_Column_Size,"),
    QStringLiteral("          ffvt.Meaning_Column_Type                  Meaning_Column_Type,"),
    QStringLiteral("          ffvt.Additional_Where_Clause              Additional_Where_Clause,"),
    QStringLiteral("          ffvt.Additional_Quickpick_Columns         Additional_Quickpick_Columns"),
    QStringLiteral(" FROM     fnd_flex_value_sets              ffvs,"),
    QStringLiteral("\t      fnd_descr_flex_column_usages     fdfcu,"),
    QStringLiteral("\t      fnd_flex_validation_tables       ffvt,"),
    QStringLiteral("\t      fnd_concurrent_programs_vl       cp,"),
    QStringLiteral("          fnd_application_vl               ap1,"),
    QStringLiteral("          fnd_application_vl               ap2,"),
    QStringLiteral("          fnd_concurrent_request_class     cl,"),
    QStringLiteral("          fnd_lookups                      lk1,"),
    QStringLiteral("          fnd_lookups                      lk2,"),
    QStringLiteral("          fnd_executables                  ex,"),
    QStringLiteral("          fnd_application_vl               ap3"),
    QStringLiteral("WHERE     cp.application_id                = ap1.application_id"),
    QStringLiteral("AND       cp.executable_application_id     = ex.application_id"),
    QStringLiteral("AND       cp.executable_id                 = ex.executable_id"),
    QStringLiteral("AND       cp.executable_application_id     = ap3.application_id"),
    QStringLiteral("AND       cp.concurrent_class_id           = cl.request_class_id(+)"),
    QStringLiteral("AND       cl.application_id                = ap2.application_id(+)"),
    QStringLiteral("AND       cp.execution_method_code         = lk1.lookup_code(+)"),
    QStringLiteral("AND       lk1.lookup_type                  = 'CP_EXECUTION_METHOD_CODE'"),
    QStringLiteral("AND       cp.argument_method_code          = lk2.lookup_code(+)"),
    QStringLiteral("AND       lk2.lookup_type                  = 'CP_ARGUMENT_METHOD_CODE'"),
    QStringLiteral("AND       ffvs.Flex_Value_Set_Id           = fdfcu.Flex_Value_Set_Id"),
    QStringLiteral("AND       ffvt.Flex_Value_Set_Id           = fdfcu.Flex_Value_Set_Id"),
    QStringLiteral("AND       fdfcu.Descriptive_Flexfield_Name = '$SRS$.' || cp.concurrent_program_name"),
    QStringLiteral(" Order by 1,2,3,4,5"),
};

} // namespace

// Returns a reference to a namespace-scope list with static storage duration, so the reference
// stays valid after the call and no lines are copied here.
const QStringList &databaseViewStatement(DatabaseView view)
{
    switch (view) {
    // Selects every column of the session view, so the grid's columns follow whatever columns the
    // connected server's view has; nothing in this file depends on their names or order.
    case DatabaseView::Sessions: return SessionsSql;
    // The outer join keeps text pieces whose statement has no area row; Oracle sorts nulls first
    // in a descending order by default, so those pieces come before all others. The rest run by
    // executions, then buffer gets: a statement executed 50 times precedes one executed 3 times.
    // The pieces of one statement share both figures, so address and then piece keep them together
    // and in order.
    case DatabaseView::SqlArea: return SqlAreaSql;
    // The sort is by position: column 1 is the session id, then the piece number, then columns 2
    // and 3, the address and the user name. Moving a column in the select list changes this sort.
    // The join is inner, so a session whose current statement address has no text rows does not
    // appear.
    case DatabaseView::ActiveSql: return ActiveSqlSql;
    // All five tables join inner, so a request whose program, executable, user or Oracle id row is
    // missing does not appear. The date column shows only the time of day, while elapsed counts
    // across days. For a request submitted 90 seconds ago, sysdate minus request_date is 90/86400
    // day, and times 86400 this rounds to 90. Sorting by phase code puts 'P' before 'R'; rows
    // within one phase have no defined order.
    case DatabaseView::RunningRequests: return RunningRequestsSql;
    // Seconds past midnight run from 0 to 86399, hence the same-day condition. A run from 10:00:00
    // (36000) to 10:02:30 (36150) counts 150 seconds, which is 2.5 minutes. Order by 5 sorts on
    // secs, the fifth column, which is time times 60, so the order matches a sort on time. A
    // request with no completion date gives a null date text and fails the equality, so it is left
    // out.
    case DatabaseView::RequestTimings: return RequestTimingsSql;
    // Each row repeats the program's header columns beside one parameter's columns, and a program
    // with no table-validated parameter yields no row, since the join to the column usages is
    // inner. The decodes turn 'Y' into Yes and anything else, null included, into No. The nvl
    // calls show '(none)' where the outer join to a request class or its application finds
    // nothing. The sort is positional on the first five columns.
    case DatabaseView::ProgramRegistration: return ProgramRegistrationSql;
    }
    // Reached only by a value outside the six enumerators, such as one cast from an integer; the
    // sessions statement is the fallback.
    return SessionsSql;
}

// Each title is a fixed string, distinct from the others, so the label alone shows which view is
// loading.
QString databaseViewTitle(DatabaseView view)
{
    switch (view) {
    case DatabaseView::Sessions: return QStringLiteral("Database Session");
    case DatabaseView::SqlArea: return QStringLiteral("SQL Area");
    case DatabaseView::ActiveSql: return QStringLiteral("Active SQL Text");
    case DatabaseView::RunningRequests: return QStringLiteral("Concurrent Requests - Pending/Running");
    case DatabaseView::RequestTimings: return QStringLiteral("Concurrent Request Timings");
    case DatabaseView::ProgramRegistration: return QStringLiteral("Concurrent Program Registration");
    }
    // A value outside the enumerators gets an empty title, which leaves the label blank.
    return {};
}

QString databaseViewPanelText(DatabaseView view)
{
    // Only the request timings view gets a shorter panel text. Every other view, including an
    // out-of-range value with its empty title, passes the title through unchanged.
    if (view == DatabaseView::RequestTimings)
        return QStringLiteral("Conc Req. Timings");
    return databaseViewTitle(view);
}

} // namespace hub
