/*
 * Holds the SQL texts for the property, column, source, script and error queries. Each is a
 * function returning a reference to a function-local static QStringList, built on its first call,
 * with one list element per SQL line. The texts read the data dictionary views and use named bind
 * variables. Callers declare these as string variables and set them before opening. The property
 * queries share :object_type, :object_owner and :object_name. The two script queries build a
 * CREATE statement row by row through a UNION whose numeric sort columns put the rows in order.
 */
#include "SourceStatements.h"

namespace hub::statements {

// ---- Properties and columns -------------------------------------------------------------

const QStringList &BasicPropertiesQuery()
{
    // One all_objects row, chosen by type, owner and name. Selecting "*" makes the property list
    // show whatever columns the view has, as name/value pairs of the first row.
    static const QStringList sql = {
        QStringLiteral("select * from all_objects"),
        QStringLiteral("where object_type = :object_type"),
        QStringLiteral("and owner = :object_owner"),
        QStringLiteral("and object_name = :object_name"),
    };
    // The static lives until the program ends, so callers may keep the reference. C++11 makes its
    // first-call initialisation thread-safe.
    return sql;
}

// The always-true condition on :object_type gives every property query the same three
// variables, so one routine fills any of them.
const QStringList &SequencePropertiesQuery()
{
    // Sequences are matched on sequence_owner, not owner, because that is the owner column of
    // all_sequences.
    static const QStringList sql = {
        QStringLiteral("select * from all_sequences"),
        QStringLiteral("where sequence_owner = :object_owner"),
        QStringLiteral("and sequence_name = :object_name"),
        QStringLiteral("and :object_type is not null"),
    };
    return sql;
}

const QStringList &IndexPropertiesQuery()
{
    // Matches the index's own owner. IndexScriptQuery instead matches the owner of the indexed
    // table.
    static const QStringList sql = {
        QStringLiteral("select * from all_indexes"),
        QStringLiteral("where owner = :object_owner"),
        QStringLiteral("and index_name = :object_name"),
        QStringLiteral("and :object_type is not null"),
    };
    return sql;
}

const QStringList &ConstraintPropertiesQuery()
{
    // Returns the constraint's full all_constraints row. ConstraintSourceQuery reads only its
    // search_condition from the same view.
    static const QStringList sql = {
        QStringLiteral("select * from all_constraints"),
        QStringLiteral("where owner = :object_owner"),
        QStringLiteral("and constraint_name = :object_name"),
        QStringLiteral("and :object_type is not null"),
    };
    return sql;
}

const QStringList &ColumnPropertiesQuery()
{
    // The (+) marks make all_col_comments the optional side of an outer join. A column with no
    // comment row still returns, with comments null. Besides the shared three variables, this
    // query needs :table_name, so a caller must set four.
    static const QStringList sql = {
        QStringLiteral("select c.*, m.comments"),
        QStringLiteral("from all_tab_columns c, all_col_comments m"),
        QStringLiteral("where c.owner = :object_owner"),
        QStringLiteral("and c.column_name = :object_name"),
        QStringLiteral("and c.table_name = :table_name"),
        QStringLiteral("and m.owner (+) = :object_owner"),
        QStringLiteral("and m.table_name (+) = :table_name"),
        QStringLiteral("and m.column_name (+) = :object_name"),
        QStringLiteral("and :object_type is not null"),
    };
    return sql;
}

const QStringList &ColumnQuery()
{
    // Takes its own variables, :table_name and :owner, not the property queries' names. It has no
    // order by, so columns come back in whatever order the database returns them.
    static const QStringList sql = {
        QStringLiteral("select *"),
        QStringLiteral("from all_tab_columns"),
        QStringLiteral("where table_name = :table_name"),
        QStringLiteral("and owner = :owner"),
    };
    return sql;
}

// ---- Source texts ------------------------------------------------------------------------

const QStringList &ProgSourceQuery()
{
    // "order by line" makes readTextRows append the lines in source order. Matching on type keeps
    // a PACKAGE apart from the PACKAGE BODY of the same name.
    static const QStringList sql = {
        QStringLiteral("select text from all_source"),
        QStringLiteral("where owner = :owner"),
        QStringLiteral("and name = :name"),
        QStringLiteral("and type = :type"),
        QStringLiteral("order by line"),
    };
    return sql;
}

const QStringList &ViewDefQuery()
{
    // Only the text column is read by readTextRows. Owner and the aliased Name come along unused.
    static const QStringList sql = {
        QStringLiteral("select Owner, View_Name Name , text from all_views"),
        QStringLiteral("where owner = :owner"),
        QStringLiteral("and view_name = :name"),
    };
    return sql;
}

const QStringList &SnapShotDefQuery()
{
    // Query is aliased to text so readTextRows reads a snapshot under the same column name it uses
    // for a view.
    static const QStringList sql = {
        QStringLiteral("select Owner, Name , Query text from all_Snapshots"),
        QStringLiteral("where owner = :OWNER"),
        QStringLiteral("and name = :NAME"),
    };
    return sql;
}

const QStringList &TriggerSourceQuery()
{
    // readTriggerSource passes the three columns to sourcetext::triggerLines. It uses only the
    // first row found.
    static const QStringList sql = {
        QStringLiteral("select description, when_clause, trigger_body"),
        QStringLiteral("from all_triggers"),
        QStringLiteral("where owner = :owner"),
        QStringLiteral("and trigger_name = :trigger_name"),
    };
    return sql;
}

const QStringList &ConstraintSourceQuery()
{
    // readConstraintSource splits the first row's search_condition into lines.
    static const QStringList sql = {
        QStringLiteral("select search_condition from all_constraints"),
        QStringLiteral("where owner = :owner"),
        QStringLiteral("and constraint_name = :constraint_name"),
    };
    return sql;
}

// ---- CREATE scripts ----------------------------------------------------------------------
// One UNION, one part per section of the script; the rows sort by sort key (the object's
// name), section and sequence. Concatenation leaves a null out, as the database joins it.

const QStringList &TableScriptQuery()
{
    // Every part except section 20 yields at most one row, from All_Tables. Section 20 yields one
    // row per column, numbered by Column_Id, and UNION keeps them all because each row differs in
    // Section or Seq_No. If the table is not in All_Tables, only the header can remain. The header
    // joins Sys.Obj$ for the create and change times. A failure of this query is not caught by
    // QuerySource, so it raises. A column line is nine blanks, then a blank for column 1 or a
    // comma for later columns, four blanks, the name padded to 35, the type, and NOT NULL when
    // Nullable is not 'Y'. For example, NUMBER with precision 10 and scale 2 gives "NUMBER
    // (10,2)". A null or zero precision gives "NUMBER" and blanks only. Types outside the Decode
    // list yield an "Error in script" line naming the type, length, precision and scale.
    static const QStringList sql = {
        // 5: header with the creation and change times of the table
        QStringLiteral("Select o.Object_Name Sort_Key, 5 Section, 1 Seq_No,"),
        QStringLiteral("       '-- ' || o.Owner || '.' || o.Object_Name"),
        QStringLiteral("       || ' CREATED:' || To_Char(b.CTime, 'DD-MON-YY HH24:MI:SS') || ' '"),
        QStringLiteral("       || ' MODIFY:' || To_Char(b.MTime, 'DD-MON-YY HH24:MI:SS') Text"),
        QStringLiteral("  From Sys.All_Objects o, Sys.Obj$ b"),
        QStringLiteral(" Where o.Owner = :OWNER"),
        QStringLiteral("   And o.Object_Name = :TABLE_NAME"),
        QStringLiteral("   And o.Object_Type = 'TABLE'"),
        QStringLiteral("   And b.Obj# = o.Object_Id"),
        QStringLiteral("Union"),
        QStringLiteral("Select Table_Name, 10, 1, 'Create Table  ' || Table_Name || ' ( '"),
        QStringLiteral("  From Sys.All_Tables Where Owner = :OWNER And Table_Name = :TABLE_NAME"),
        QStringLiteral("Union"),
        // 20: one line per column
        QStringLiteral("Select c.Table_Name, 20, c.Column_Id,"),
        QStringLiteral("       '         ' || Decode(c.Column_Id, 1, ' ', ',') || '    ' || RPad(c.Column_Name, 35)"),
        QStringLiteral("       || Decode(c.Data_Type,"),
        QStringLiteral("            'CHAR',     'CHAR     (' || c.Data_Length || ')',"),
        QStringLiteral("            'VARCHAR2', 'VARCHAR2 (' || c.Data_Length || ')',"),
        QStringLiteral("            'RAW',      'RAW      (' || c.Data_Length || ')',"),
        QStringLiteral("            'NUMBER',   'NUMBER   ' || Decode(Nvl(c.Data_Precision, 0), 0, ' ',"),
        QStringLiteral("                                      '(' || c.Data_Precision || ',' || c.Data_Scale || ')'),"),
        QStringLiteral("            'FLOAT',    'FLOAT ' || Decode(Nvl(c.Data_Precision, 0), 0, ' ',"),
        QStringLiteral("                                      '(' || c.Data_Precision || ',' || c.Data_Scale || ')'),"),
        QStringLiteral("            'DATE',     'DATE',"),
        QStringLiteral("            'LONG',     'LONG',"),
        QStringLiteral("            'Error in script ' || c.Data_Type || ' Not Handled ' || ' Length ' || c.Data_Length"),
        QStringLiteral("            || ' Precision ' || c.Data_Precision || ' Scale ' || c.Data_Scale)"),
        QStringLiteral("       || Decode(c.Nullable, 'Y', '         ', ' NOT NULL')"),
        QStringLiteral("  From Sys.All_Tab_Columns c, Sys.All_Tables t"),
        QStringLiteral(" Where t.Owner = :OWNER And t.Table_Name = :TABLE_NAME"),
        QStringLiteral("   And c.Owner = t.Owner And c.Table_Name = t.Table_Name"),
        QStringLiteral("Union"),
        QStringLiteral("Select Table_Name, 30, 1, ' )   '"),
        QStringLiteral("  From Sys.All_Tables Where Owner = :OWNER And Table_Name = :TABLE_NAME"),
        QStringLiteral("Union"),
        QStringLiteral("Select Table_Name, 40, 1, '           PctFree  ' || Pct_Free"),
        QStringLiteral("  From Sys.All_Tables Where Owner = :OWNER And Table_Name = :TABLE_NAME"),
        QStringLiteral("Union"),
        QStringLiteral("Select Table_Name, 45, 1, '           PctUsed  ' || Pct_Used"),
        QStringLiteral("  From Sys.All_Tables Where Owner = :OWNER And Table_Name = :TABLE_NAME"),
        QStringLiteral("Union"),
        QStringLiteral("Select Table_Name, 50, 1, '           IniTrans ' || Ini_Trans"),
        QStringLiteral("  From Sys.All_Tables Where Owner = :OWNER And Table_Name = :TABLE_NAME"),
        QStringLiteral("Union"),
        QStringLiteral("Select Table_Name, 55, 1, '           maxtrans ' || Max_Trans"),
        QStringLiteral("  From Sys.All_Tables Where Owner = :OWNER And Table_Name = :TABLE_NAME"),
        QStringLiteral("Union"),
        QStringLiteral("Select Table_Name, 60, 1, '           Tablespace ' || Tablespace_Name"),
        QStringLiteral("  From Sys.All_Tables Where Owner = :OWNER And Table_Name = :TABLE_NAME"),
        QStringLiteral("Union"),
        QStringLiteral("Select Table_Name, 70, 1, ' Storage ('"),
        QStringLiteral("  From Sys.All_Tables Where Owner = :OWNER And Table_Name = :TABLE_NAME"),
        QStringLiteral("Union"),
        QStringLiteral("Select Table_Name, 80, 1, '           Initial     ' || Initial_Extent"),
        QStringLiteral("  From Sys.All_Tables Where Owner = :OWNER And Table_Name = :TABLE_NAME"),
        QStringLiteral("Union"),
        QStringLiteral("Select Table_Name, 90, 1, '           Next        ' || Next_Extent"),
        QStringLiteral("  From Sys.All_Tables Where Owner = :OWNER And Table_Name = :TABLE_NAME"),
        QStringLiteral("Union"),
        QStringLiteral("Select Table_Name, 100, 1, '           MinExtents  ' || Min_Extents"),
        QStringLiteral("  From Sys.All_Tables Where Owner = :OWNER And Table_Name = :TABLE_NAME"),
        QStringLiteral("Union"),
        QStringLiteral("Select Table_Name, 110, 1, '           MaxExtents  ' || Max_Extents"),
        QStringLiteral("  From Sys.All_Tables Where Owner = :OWNER And Table_Name = :TABLE_NAME"),
        QStringLiteral("Union"),
        QStringLiteral("Select Table_Name, 120, 1, '           PctIncrease ' || Pct_Increase"),
        QStringLiteral("  From Sys.All_Tables Where Owner = :OWNER And Table_Name = :TABLE_NAME"),
        QStringLiteral("Union"),
        QStringLiteral("Select Table_Name, 130, 1, '         ) '"),
        QStringLiteral("  From Sys.All_Tables Where Owner = :OWNER And Table_Name = :TABLE_NAME"),
        QStringLiteral("Union"),
        QStringLiteral("Select Table_Name, 140, 1, '; '"),
        QStringLiteral("  From Sys.All_Tables Where Owner = :OWNER And Table_Name = :TABLE_NAME"),
        QStringLiteral("Union"),
        QStringLiteral("Select Table_Name, 150, 1, '   '"),
        QStringLiteral("  From Sys.All_Tables Where Owner = :OWNER And Table_Name = :TABLE_NAME"),
        QStringLiteral("Order By 1, 2, 3"),
    };
    // Once sorted by name, section and sequence, the rows read top to bottom as one CREATE TABLE
    // statement.
    return sql;
}

const QStringList &IndexScriptQuery()
{
    // The index is found by name and Table_Owner, so :OWNER must be the owner of the indexed
    // table. Section 30 then reaches the columns through the index's own owner. Sections 10 and 20
    // use Seq_No 0 and the sections after the columns use 99, so within a section Seq_No orders
    // only the column rows. For an index on A then B, the column rows are "   A" and "  ,B". This
    // query too is read outside any try, so its failure raises.
    static const QStringList sql = {
        // 5: header with the creation and change times of the index
        QStringLiteral("Select o.Object_Name Sort_Key, 5 Section, 1 Seq_No,"),
        QStringLiteral("       '-- ' || o.Owner || '.' || o.Object_Name"),
        QStringLiteral("       || ' CREATED:' || To_Char(b.CTime, 'DD-MON-YY HH24:MI:SS') || ' '"),
        QStringLiteral("       || ' MODIFY:' || To_Char(b.MTime, 'DD-MON-YY HH24:MI:SS') Text"),
        QStringLiteral("  From Sys.All_Objects o, Sys.Obj$ b"),
        QStringLiteral(" Where o.Owner = :OWNER"),
        QStringLiteral("   And o.Object_Name = :INDEX_NAME"),
        QStringLiteral("   And o.Object_Type = 'INDEX'"),
        QStringLiteral("   And b.Obj# = o.Object_Id"),
        QStringLiteral("Union"),
        QStringLiteral("Select Index_Name, 10, 0,"),
        QStringLiteral("       'Create ' || Decode(Uniqueness, 'UNIQUE', 'UNIQUE', '') || ' Index ' || Index_Name || ' On '"),
        QStringLiteral("  From All_Indexes Where Index_Name = :INDEX_NAME And Table_Owner = :OWNER"),
        QStringLiteral("Union"),
        QStringLiteral("Select Index_Name, 20, 0, Table_Owner || '.' || Table_Name || ' ('"),
        QStringLiteral("  From All_Indexes Where Index_Name = :INDEX_NAME And Table_Owner = :OWNER"),
        QStringLiteral("Union"),
        // 30: the columns of that index, whoever owns it
        QStringLiteral("Select c.Index_Name, 30, c.Column_Position,"),
        QStringLiteral("       Decode(c.Column_Position, 1, '   ', '  ,') || c.Column_Name"),
        QStringLiteral("  From All_Indexes i, All_Ind_Columns c"),
        QStringLiteral(" Where i.Index_Name = :INDEX_NAME And i.Table_Owner = :OWNER"),
        QStringLiteral("   And c.Index_Owner = i.Owner And c.Index_Name = i.Index_Name"),
        QStringLiteral("Union"),
        QStringLiteral("Select Index_Name, 40, 99, ' )   '"),
        QStringLiteral("  From All_Indexes Where Index_Name = :INDEX_NAME And Table_Owner = :OWNER"),
        QStringLiteral("Union"),
        QStringLiteral("Select Index_Name, 50, 99, ' Pctfree  ' || Pct_Free"),
        QStringLiteral("  From All_Indexes Where Index_Name = :INDEX_NAME And Table_Owner = :OWNER"),
        QStringLiteral("Union"),
        QStringLiteral("Select Index_Name, 70, 99, ' Initrans ' || Ini_Trans"),
        QStringLiteral("  From All_Indexes Where Index_Name = :INDEX_NAME And Table_Owner = :OWNER"),
        QStringLiteral("Union"),
        QStringLiteral("Select Index_Name, 80, 99, ' Maxtrans ' || Max_Trans"),
        QStringLiteral("  From All_Indexes Where Index_Name = :INDEX_NAME And Table_Owner = :OWNER"),
        QStringLiteral("Union"),
        QStringLiteral("Select Index_Name, 90, 99, ' Tablespace ' || Tablespace_Name"),
        QStringLiteral("  From All_Indexes Where Index_Name = :INDEX_NAME And Table_Owner = :OWNER"),
        QStringLiteral("Union"),
        QStringLiteral("Select Index_Name, 100, 99, ' Storage ('"),
        QStringLiteral("  From All_Indexes Where Index_Name = :INDEX_NAME And Table_Owner = :OWNER"),
        QStringLiteral("Union"),
        // 110: the index's initial extent (the user's own segments would leave out
        // every index of another owner)
        QStringLiteral("Select Index_Name, 110, 99, '           Initial     ' || Initial_Extent"),
        QStringLiteral("  From All_Indexes Where Index_Name = :INDEX_NAME And Table_Owner = :OWNER"),
        QStringLiteral("Union"),
        QStringLiteral("Select Index_Name, 120, 99, '           Next        ' || Next_Extent"),
        QStringLiteral("  From All_Indexes Where Index_Name = :INDEX_NAME And Table_Owner = :OWNER"),
        QStringLiteral("Union"),
        QStringLiteral("Select Index_Name, 130, 99, '           MinExtents  ' || Min_Extents"),
        QStringLiteral("  From All_Indexes Where Index_Name = :INDEX_NAME And Table_Owner = :OWNER"),
        QStringLiteral("Union"),
        QStringLiteral("Select Index_Name, 140, 99, '           MaxExtents  ' || Max_Extents"),
        QStringLiteral("  From All_Indexes Where Index_Name = :INDEX_NAME And Table_Owner = :OWNER"),
        QStringLiteral("Union"),
        QStringLiteral("Select Index_Name, 150, 99, '           PctIncrease ' || Pct_Increase"),
        QStringLiteral("  From All_Indexes Where Index_Name = :INDEX_NAME And Table_Owner = :OWNER"),
        QStringLiteral("Union"),
        QStringLiteral("Select Index_Name, 160, 99, '         )'"),
        QStringLiteral("  From All_Indexes Where Index_Name = :INDEX_NAME And Table_Owner = :OWNER"),
        QStringLiteral("Union"),
        QStringLiteral("Select Index_Name, 170, 99, '; '"),
        QStringLiteral("  From All_Indexes Where Index_Name = :INDEX_NAME And Table_Owner = :OWNER"),
        QStringLiteral("Union"),
        QStringLiteral("Select Index_Name, 180, 99, '   '"),
        QStringLiteral("  From All_Indexes Where Index_Name = :INDEX_NAME And Table_Owner = :OWNER"),
        QStringLiteral("Order By 1, 2, 3"),
    };
    // Yields the CREATE INDEX lines in the order set by "Order By 1, 2, 3".
    return sql;
}

// ---- Compile errors ------------------------------------------------------------------------

const QStringList &ErrorsQuery()
{
    // Errors come ordered by Sequence, then Line. CheckSourceErrors reads LINE, POSITION and TEXT
    // from the "*" columns. :TYPE receives the kind as QuerySource passed it.
    static const QStringList sql = {
        QStringLiteral("Select  * From All_Errors"),
        QStringLiteral("Where Owner = :OWNER"),
        QStringLiteral("And      Name = :NAME"),
        QStringLiteral("And      Type = :TYPE"),
        QStringLiteral("Order    By Sequence, Line"),
    };
    return sql;
}

} // namespace hub::statements
