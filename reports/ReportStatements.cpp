/*
 * Each function builds a fresh QStringList holding one SQL statement, one element per source line,
 * for one report data set. The elements carry no leading or trailing whitespace, so joining them
 * needs a separator: without one, "s.default_value" and "from" would run together. The statements
 * that filter on a bind variable (:CONC_PROG_NAME, :CONCURRENT_PROGRAM_ID,
 * :CONCURRENT_PROGRAM_NAME, :FLEX_VALUE_SET_ID or :TABLE_NAME) need it bound before they run. The
 * rest take no input. Where there is an "order by" with numbers, the numbers are positions in the
 * select list.
 */
#include "ReportStatements.h"

namespace reports {

// Sorting by Report_Name gives the list in alphabetical order. Rows whose Enabled is anything but
// 'Y', null included, are left out.
QStringList reportListSql()
{
    return {
        QStringLiteral("Select Report_Name"),
        QStringLiteral("From Krv_Reports"),
        QStringLiteral("Where  Enabled = 'Y'"),
        QStringLiteral("Order By Report_Name"),
    };
}

// Joins each enabled segment with code 'GL#' to its structure and its value set. The two decodes
// turn a flag of 'Y' into 'Yes' and any other value, null included, into 'No'. Ordering by
// structure number, then segment number, keeps one structure's segments together and in sequence.
QStringList OracleDataSet1Sql()
{
    return {
        QStringLiteral("select f.id_flex_structure_name,"),
        QStringLiteral("decode(f.dynamic_inserts_allowed_flag,'Y','Yes','No') dynamic_inserts,"),
        QStringLiteral("decode(f.cross_segment_Validation_flag,'Y','Yes','No') crossvalid,"),
        QStringLiteral("s.segment_num,"),
        QStringLiteral("s.segment_name,"),
        QStringLiteral("s.form_left_prompt,"),
        QStringLiteral("s.application_column_name,"),
        QStringLiteral("v.flex_value_set_name,"),
        QStringLiteral("s.display_size,"),
        QStringLiteral("s.default_value"),
        QStringLiteral("from    fnd_Flex_value_sets v,"),
        QStringLiteral("fnd_id_flex_structures f,"),
        QStringLiteral("fnd_id_flex_segments s"),
        QStringLiteral("where v.flex_value_set_id=s.flex_value_set_id"),
        QStringLiteral("and     f.id_flex_code=s.id_flex_code"),
        QStringLiteral("and     f.id_flex_num=s.id_flex_num"),
        QStringLiteral("and     s.id_flex_code='GL#'"),
        QStringLiteral("and     s.enabled_flag='Y'"),
        QStringLiteral("order by s.id_flex_num,s.segment_num"),
    };
}

// Lists each enabled vendor with each of its sites that has no inactive date. "order by 1,2" sorts
// by vendor_name, then segment1.
QStringList dbsetActVendorSql()
{
    return {
        QStringLiteral("select a.vendor_name,"),
        QStringLiteral("a.segment1,"),
        QStringLiteral("b.org_id,"),
        QStringLiteral("b.address_line1,"),
        QStringLiteral("b.city,"),
        QStringLiteral("b.state,"),
        QStringLiteral("b.country,"),
        QStringLiteral("b.zip,"),
        QStringLiteral("b.pay_site_flag,"),
        QStringLiteral("b.purchasing_site_flag"),
        QStringLiteral("from    po_vendors a,"),
        QStringLiteral("po_vendor_sites_all b"),
        QStringLiteral("where b.vendor_id=a.vendor_id"),
        QStringLiteral("and     b.inactive_date is null"),
        QStringLiteral("and     a.enabled_flag='Y'"),
        QStringLiteral("order   by 1,2"),
    };
}

// sysdate-10 subtracts ten days, so only responsibility sessions that started within the last ten
// days are kept. The sort is by user name, then responsibility name, then the login's start_time
// (positions 1 to 3).
QStringList dbsetLoginSql()
{
    return {
        QStringLiteral("select d.user_name,"),
        QStringLiteral("c.responsibility_name,"),
        QStringLiteral("b.start_time,"),
        QStringLiteral("b.end_time,"),
        QStringLiteral("b.login_name"),
        QStringLiteral("from   fnd_login_responsibilities a,"),
        QStringLiteral("fnd_logins b,"),
        QStringLiteral("fnd_responsibility c,"),
        QStringLiteral("fnd_user d"),
        QStringLiteral("where  b.login_id=a.login_id"),
        QStringLiteral("and    a.start_time > sysdate-10"),
        QStringLiteral("and    c.responsibility_id=a.responsibility_id"),
        QStringLiteral("and    d.user_id=b.user_id"),
        QStringLiteral("order  by 1,2,3"),
    };
}

// A printer reaches its driver and style through fnd_printer_information, matched on printer type.
// A type with several driver/style rows therefore gives several rows per printer. The sort is by
// printer_name, then srw_driver (position 4).
QStringList dbsetPrinterSql()
{
    return {
        QStringLiteral("select a.printer_name,"),
        QStringLiteral("a.description printer_descr,"),
        QStringLiteral("c.description printer_type,"),
        QStringLiteral("b.srw_driver,"),
        QStringLiteral("e.width,"),
        QStringLiteral("e.length,"),
        QStringLiteral("e.orientation,"),
        QStringLiteral("e.printer_style_name"),
        QStringLiteral("from   fnd_printer a,"),
        QStringLiteral("fnd_printer_drivers b,"),
        QStringLiteral("fnd_printer_types c,"),
        QStringLiteral("fnd_printer_information d,"),
        QStringLiteral("fnd_printer_styles e"),
        QStringLiteral("where c.printer_type=a.printer_type"),
        QStringLiteral("and     d.printer_type=a.printer_type"),
        QStringLiteral("and     b.printer_driver_name=d.printer_driver"),
        QStringLiteral("and     e.printer_style_name=d.printer_style"),
        QStringLiteral("order by 1,4"),
    };
}

// Returns the executable and program details for the program named by :CONC_PROG_NAME. The decode
// maps the one-letter execution method to a label; for example 'I' gives 'PL/SQL Procedure' and
// any unlisted letter gives 'Unknown'. 'P' and 'T' both map to 'Oracle Reports', and 'C' and 'V'
// both to 'Binary'. The alias on its own line names the decoded column. There is no order by.
QStringList dbsetConcSql()
{
    return {
        QStringLiteral("select b.application_name,"),
        QStringLiteral("a.executable_id,"),
        QStringLiteral("a.executable_name,"),
        QStringLiteral("a.execution_file_name,"),
        QStringLiteral("a.subroutine_name,"),
        QStringLiteral("c.concurrent_program_id,"),
        QStringLiteral("c.concurrent_program_name,"),
        QStringLiteral("c.user_concurrent_program_name,"),
        QStringLiteral("c.argument_method_code,"),
        QStringLiteral("c.print_flag,"),
        QStringLiteral("c.run_alone_flag,"),
        QStringLiteral("c.srs_flag,"),
        QStringLiteral("c.description,"),
        QStringLiteral("c.execution_options,"),
        QStringLiteral("c.save_output_flag,"),
        QStringLiteral("c.required_style,"),
        QStringLiteral("c.output_print_style,"),
        QStringLiteral("c.printer_name,"),
        QStringLiteral("c.minimum_width,"),
        QStringLiteral("c.maximum_width,"),
        QStringLiteral("c.minimum_length,"),
        QStringLiteral("c.maximum_length,"),
        QStringLiteral("decode(a.execution_method_code,'A','Spawned','C','Binary','F','FlexSql',"),
        QStringLiteral("'H','Host',       'I','PL/SQL Procedure',"),
        QStringLiteral("'L','SQL*Loader', 'O','Other',"),
        QStringLiteral("'P','Oracle Reports','Q','SQL*Plus',"),
        QStringLiteral("'R','SQL*Report','S','Immediate',"),
        QStringLiteral("'T','Oracle Reports','U','User exit',"),
        QStringLiteral("'V','Binary','W','FlexRpt','Unknown')"),
        QStringLiteral("execution_method_code"),
        QStringLiteral("from   fnd_executables a,"),
        QStringLiteral("fnd_application b,"),
        QStringLiteral("fnd_concurrent_programs c"),
        QStringLiteral("where  c.concurrent_program_name=:CONC_PROG_NAME"),
        QStringLiteral("and    b.application_id=a.application_id"),
        QStringLiteral("and    c.executable_id=a.executable_id"),
    };
}

// Lists the programs that the serial table pairs with the program whose id is bound to
// :CONCURRENT_PROGRAM_ID. to_run_type 'S' becomes 'Set', 'P' becomes 'Program', and anything else
// becomes 'Other'. The application shown is the to-run one.
QStringList dbsetincompatSql()
{
    return {
        QStringLiteral("select a.concurrent_program_Id,"),
        QStringLiteral("a.user_concurrent_program_name,"),
        QStringLiteral("a.description,"),
        QStringLiteral("b.running_type,"),
        QStringLiteral("decode(b.to_run_type,'S','Set','P','Program','Other') to_run_type,"),
        QStringLiteral("c.application_name"),
        QStringLiteral("from   fnd_concurrent_programs a,"),
        QStringLiteral("fnd_concurrent_program_serial b,"),
        QStringLiteral("fnd_application c"),
        QStringLiteral("where b.to_run_concurrent_program_id=a.concurrent_program_Id"),
        QStringLiteral("and     c.application_id=b.to_run_application_id"),
        QStringLiteral("and    b.running_concurrent_program_id=:CONCURRENT_PROGRAM_ID"),
    };
}

// A parameter's flexfield name is '$SRS$.' followed by the program name, so the like compares
// against that concatenation. The substr from position 7 drops those six leading characters:
// '$SRS$.XYZ' becomes 'XYZ', which is aliased as concurrent_program_name. Rows come in
// column_seq_num order.
QStringList dbsetParamsSql()
{
    return {
        QStringLiteral("select a.column_seq_num,"),
        QStringLiteral("a.application_column_name,"),
        QStringLiteral("a.end_user_column_name,"),
        QStringLiteral("a.description,"),
        QStringLiteral("a.required_flag,"),
        QStringLiteral("a.security_enabled_flag,"),
        QStringLiteral("a.display_flag,"),
        QStringLiteral("a.display_size,"),
        QStringLiteral("a.maximum_description_len,"),
        QStringLiteral("a.form_left_prompt,"),
        QStringLiteral("a.range_code,"),
        QStringLiteral("b.flex_value_set_name,"),
        QStringLiteral("a.default_type,"),
        QStringLiteral("a.default_value,"),
        QStringLiteral("a.srw_param token,"),
        QStringLiteral("substr(a.descriptive_flexfield_name,7,length(a.descriptive_flexfield_name) )"),
        QStringLiteral("concurrent_program_name"),
        QStringLiteral("from    fnd_descr_flex_column_usages a,"),
        QStringLiteral("fnd_flex_value_sets b"),
        QStringLiteral("where a.descriptive_flexfield_name like"),
        QStringLiteral("'$SRS$.'||:CONCURRENT_PROGRAM_NAME"),
        QStringLiteral("and     b.flex_value_set_id=a.flex_value_set_id"),
        QStringLiteral("order by a.column_seq_num"),
    };
}

// Lists the value sets that the program's parameter usages reference, found through the subquery
// on the same '$SRS$.' name. The bound program name is also selected as a column, so every row
// carries it. Rows are sorted by value set name.
QStringList dbsetValueSql()
{
    return {
        QStringLiteral("select a.flex_value_set_name,"),
        QStringLiteral("b.application_name,"),
        QStringLiteral("a.validation_type,"),
        QStringLiteral("a.protected_flag,"),
        QStringLiteral("a.security_enabled_flag,"),
        QStringLiteral("a.longlist_flag,"),
        QStringLiteral("a.format_type,"),
        QStringLiteral("a.maximum_size,"),
        QStringLiteral("a.alphanumeric_allowed_flag,"),
        QStringLiteral("a.uppercase_only_flag,"),
        QStringLiteral("a.numeric_mode_enabled_flag,"),
        QStringLiteral("a.description,"),
        QStringLiteral("a.flex_value_set_id,"),
        QStringLiteral("a.minimum_value,"),
        QStringLiteral("a.maximum_value,"),
        QStringLiteral("a.number_precision,"),
        QStringLiteral(":concurrent_program_name concurrent_program_name"),
        QStringLiteral("from     fnd_flex_value_sets a,"),
        QStringLiteral("fnd_application b"),
        QStringLiteral("where  b.application_id=a.application_id"),
        QStringLiteral("and      a.flex_value_set_id in (select flex_value_set_id"),
        QStringLiteral("from fnd_descr_flex_column_usages"),
        QStringLiteral("where descriptive_flexfield_name='$SRS$.'||"),
        QStringLiteral(":CONCURRENT_PROGRAM_NAME)"),
        QStringLiteral("order by a.flex_value_set_name"),
    };
}

// Returns the validation-table settings of the single value set bound to :FLEX_VALUE_SET_ID, with
// its application name. There is no order by.
QStringList dbsetVTabSql()
{
    return {
        QStringLiteral("select b.application_name,"),
        QStringLiteral("a.application_table_name,"),
        QStringLiteral("a.value_column_name,"),
        QStringLiteral("a.value_column_type,"),
        QStringLiteral("a.value_column_size,"),
        QStringLiteral("a.id_column_name,"),
        QStringLiteral("a.id_column_type,"),
        QStringLiteral("a.id_column_size,"),
        QStringLiteral("a.meaning_column_name,"),
        QStringLiteral("a.meaning_column_type,"),
        QStringLiteral("a.meaning_column_size,"),
        QStringLiteral("a.additional_quickpick_columns,"),
        QStringLiteral("a.additional_where_clause,"),
        QStringLiteral("a.flex_value_Set_id"),
        QStringLiteral("from     fnd_flex_validation_tables a,"),
        QStringLiteral("fnd_application b"),
        QStringLiteral("where  a.flex_value_set_id=:FLEX_VALUE_SET_ID"),
        QStringLiteral("and      b.application_id=a.application_id"),
    };
}

// The (+) marks make the joins outer. Every profile option appears even with no stored value, and
// nvl then shows 'No Profile Option Value'. level_id 10001 to 10004 map to Site, Application,
// Responsibility and User. Any other level decodes to null. User_Name picks the name by level: the
// application or responsibility name cut to 35 characters, or the user name. "where 1=1" lets
// every real condition start with "and".
QStringList dbsetProfilesSql()
{
    return {
        QStringLiteral("select a.user_profile_option_name,"),
        QStringLiteral("nvl(b.profile_option_value,'No Profile Option Value') Value,"),
        QStringLiteral("decode(b.level_id,10001,'Site',10002,'Application',10003,'Responsibility',"),
        QStringLiteral("10004,'User') Level_Name,"),
        QStringLiteral("decode(b.level_id,10001,'Site',10002,substr(d.application_name,1,35),"),
        QStringLiteral("10003,substr(e.responsibility_name,1,35),"),
        QStringLiteral("10004,c.user_name) User_Name"),
        QStringLiteral("from fnd_profile_option_values b,"),
        QStringLiteral("fnd_profile_options a,"),
        QStringLiteral("fnd_responsibility e,"),
        QStringLiteral("fnd_user c,"),
        QStringLiteral("fnd_application d"),
        QStringLiteral("where 1=1"),
        QStringLiteral("and b.application_id(+)=a.application_id"),
        QStringLiteral("and b.profile_option_id(+)=a.profile_option_id"),
        QStringLiteral("and b.level_value=c.user_id(+)"),
        QStringLiteral("and b.level_value=d.application_id(+)"),
        QStringLiteral("and b.level_value=e.responsibility_id(+)"),
        QStringLiteral("order by 1,2"),
    };
}

// Links each request group to the programs in its units, matching request_unit_id to
// concurrent_program_id. Rows are sorted by group, application and program name.
QStringList dbsetReqGrpSql()
{
    return {
        QStringLiteral("select a.request_group_name,"),
        QStringLiteral("d.application_name,"),
        QStringLiteral("c.user_concurrent_program_name"),
        QStringLiteral("from fnd_request_groups a,"),
        QStringLiteral("fnd_request_group_units b,"),
        QStringLiteral("fnd_application d,"),
        QStringLiteral("fnd_concurrent_programs c"),
        QStringLiteral("where b.request_group_id=a.request_group_id"),
        QStringLiteral("and     c.concurrent_program_id=b.request_unit_id"),
        QStringLiteral("and     d.application_id=a.application_id"),
        QStringLiteral("order by 1,2,3"),
    };
}

// Main statement of the table report. A table listed in krv_tables but absent from all_tables
// gives no row. A table present under several owners gives one row per owner. The table_name
// column is what the detail data sets read as their TABLE_NAME.
QStringList dbsetTableSql()
{
    return {
        QStringLiteral("select c.owner,"),
        QStringLiteral("b.application_name,"),
        QStringLiteral("a.table_name table_name"),
        QStringLiteral("from    krv_tables a,"),
        QStringLiteral("fnd_application b,"),
        QStringLiteral("all_tables c"),
        QStringLiteral("where c.table_name=a.table_name"),
        QStringLiteral("and     b.application_id=a.application_id"),
        QStringLiteral("and     a.table_name=:TABLE_NAME"),
        QStringLiteral("order   by 1,2"),
    };
}

// Returns the stored summary for the bound table. It also selects table_name, which the
// dbsetTable2 and dbsetTable5 details take as their parameter.
QStringList dbsetTable1Sql()
{
    return {
        QStringLiteral("select table_summary, table_name"),
        QStringLiteral("from    krv_tables"),
        QStringLiteral("where table_name=:TABLE_NAME"),
    };
}

// Only columns listed in krv_searches appear. Their type, length and nullability come from
// all_tab_columns by matching table and column name. Rows are sorted by column name.
QStringList dbsetTable2Sql()
{
    return {
        QStringLiteral("select a.column_name,"),
        QStringLiteral("b.data_type,"),
        QStringLiteral("b.data_length,"),
        QStringLiteral("b.nullable,"),
        QStringLiteral("a.column_summary,"),
        QStringLiteral("a.table_name"),
        QStringLiteral("from   krv_searches a,"),
        QStringLiteral("all_tab_columns b"),
        QStringLiteral("where a.table_name=:TABLE_NAME"),
        QStringLiteral("and     b.table_name=a.table_name"),
        QStringLiteral("and     b.column_name=a.column_name"),
        QStringLiteral("order by 1"),
    };
}

// Sorting by index name, then column_position, lists each index's columns in key order.
QStringList dbsetTable3Sql()
{
    return {
        QStringLiteral("select index_name,"),
        QStringLiteral("column_name,"),
        QStringLiteral("column_position,"),
        QStringLiteral("column_length,"),
        QStringLiteral("table_name"),
        QStringLiteral("from   all_ind_columns"),
        QStringLiteral("where table_name=:TABLE_NAME"),
        QStringLiteral("order by 1,3"),
    };
}

// The sequence name is taken from the table name up to its first '_ALL', with '_S' added. For
// AP_CHECKS_ALL, instr gives 10, substr keeps characters 1 to 9 ("AP_CHECKS"), and the result is
// AP_CHECKS_S. Without '_ALL', the substr length is -1 and the result is null, so no sequence
// matches. The bound name is selected back as table_name.
QStringList dbsetTable5Sql()
{
    return {
        QStringLiteral("select sequence_name,"),
        QStringLiteral("increment_by,"),
        QStringLiteral("last_number,"),
        QStringLiteral(":TABLE_NAME table_name"),
        QStringLiteral("from    all_sequences"),
        QStringLiteral("where sequence_name=substr(:TABLE_NAME,1,"),
        QStringLiteral("instr(:TABLE_NAME,'_ALL')-1)||'_S'"),
    };
}

// Lists the objects recorded as accessing the bound table, with their access flags.
// executable_type goes through the same letter-to-label decode as the executable statement above.
QStringList dbsetTable6Sql()
{
    return {
        QStringLiteral("select execution_file_name,"),
        QStringLiteral("description,"),
        QStringLiteral("decode(executable_type,'A','Spawned','C','Binary','F','FlexSql',"),
        QStringLiteral("'H','Host',       'I','PL/SQL Procedure',"),
        QStringLiteral("'L','SQL*Loader', 'O','Other',"),
        QStringLiteral("'P','Oracle Reports','Q','SQL*Plus',"),
        QStringLiteral("'R','SQL*Report','S','Immediate',"),
        QStringLiteral("'T','Oracle Reports','U','User exit',"),
        QStringLiteral("'V','Binary','W','FlexRpt','Unknown')"),
        QStringLiteral("executable_type,"),
        QStringLiteral("insert_access,"),
        QStringLiteral("select_access,"),
        QStringLiteral("update_access,"),
        QStringLiteral("delete_access,"),
        QStringLiteral("base_table,"),
        QStringLiteral("table_name"),
        QStringLiteral("from   krv_table_accesses"),
        QStringLiteral("where table_name=:TABLE_NAME"),
    };
}

// Lists the bound table's triggers in name order, with their type and event.
QStringList dbsetTable7Sql()
{
    return {
        QStringLiteral("select trigger_name,"),
        QStringLiteral("trigger_type,"),
        QStringLiteral("triggering_event,"),
        QStringLiteral("table_name"),
        QStringLiteral("from   all_triggers"),
        QStringLiteral("where table_name=:TABLE_NAME"),
        QStringLiteral("order by 1"),
    };
}

// Sorted search words. The statement takes no bind variable.
QStringList dbsetSearchSql()
{
    return {
        QStringLiteral("select search_word"),
        QStringLiteral("from   krv_quickpicks"),
        QStringLiteral("order by 1"),
    };
}

// Lists users with no end date, each with their responsibilities and those responsibilities'
// applications. Rows are sorted by user, application and responsibility. "where 1=1" lets the
// conditions below all start with "and".
QStringList DBSetUserRespSql()
{
    return {
        QStringLiteral("select a.user_name,"),
        QStringLiteral("d.application_name,"),
        QStringLiteral("c.responsibility_name"),
        QStringLiteral("from    fnd_user a,"),
        QStringLiteral("fnd_user_responsibility b,"),
        QStringLiteral("fnd_responsibility c,"),
        QStringLiteral("fnd_application d"),
        QStringLiteral("where 1=1"),
        QStringLiteral("and a.end_date is null"),
        QStringLiteral("and b.user_id=a.user_id"),
        QStringLiteral("and c.responsibility_id=b.responsibility_id"),
        QStringLiteral("and d.application_id=c.application_id"),
        QStringLiteral("order by 1,2,3"),
    };
}

// Keeps enabled vendors that have a 1099 number. The sort is by organization type, then vendor
// name, then segment1 (positions 3, 2, 1).
QStringList dbsetVendorTaxSql()
{
    return {
        QStringLiteral("select a.segment1,"),
        QStringLiteral("a.vendor_name,"),
        QStringLiteral("a.organization_type_lookup_code,"),
        QStringLiteral("a.num_1099"),
        QStringLiteral("from    po_vendors a"),
        QStringLiteral("where a.enabled_flag='Y'"),
        QStringLiteral("and a.num_1099 is not null"),
        QStringLiteral("order by 3,2,1"),
    };
}

} // namespace reports
