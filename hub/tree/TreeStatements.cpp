/*
 * Holds the dictionary queries behind the schema tree's folders. Each query is a list of lines
 * with named bind variables that the caller fills. They read the ALL_ views, so rows cover only
 * what the session can see, and each sorts its rows so a folder's children come in a steady order.
 */
#include "TreeStatements.h"

namespace hub::TreeStatements {

// Both name columns take the object name, giving the same four columns as `SnapShotQuery`.
const QStringList ObjectQuery{
    "select object_name synonym_name, object_name, owner object_owner, status",
    "from all_objects",
    "where owner = :owner",
    "and object_type = :object_type",
    "order by 1",
};

// Status comes from `Error`: 0 gives 'VALID', any other value 'INVALID'.
const QStringList SnapShotQuery{
    "select  name synonym_name,",
    "name object_name,",
    "owner object_owner,",
    "decode (Error,0,'VALID','INVALID') Status",
    "from    All_Snapshots",
    "where owner = :owner",
    "order by 1",
};

const QStringList ConstraintQuery{
    "select constraint_name",
    "from all_constraints",
    "where table_name = :table_name",
    "and owner = :owner",
    "and constraint_type = :constraint_type",
    "order by constraint_name",
};

// Joins each constraint to the primary or unique key it points at, through `r_owner` and
// `r_constraint_name`, to name the referenced table.
const QStringList ForeignKeyQuery{
    "select c2.table_name r_table_name, c1.constraint_name",
    "from all_constraints c1, all_constraints c2",
    "where c1.table_name = :table_name",
    "and c1.owner = :owner",
    "and c1.constraint_type = :constraint_type",
    "and c2.owner = c1.r_owner",
    "and c2.constraint_name = c1.r_constraint_name",
    "and c2.constraint_type in ('P', 'U')",
    "order by c2.table_name, c1.constraint_name",
};

// `position` gives the key's columns in their order within the constraint.
const QStringList ConsColumnsQuery{
    "select column_name",
    "from all_cons_columns",
    "where owner = :owner",
    "and table_name = :table_name",
    "and constraint_name = :constraint_name",
    "order by position",
};

const QStringList TriggerQuery{
    "select t.owner trigger_owner, t.trigger_name , /*o.status */ 'VALID' object_status",
    "from all_triggers t /*, all_objects o */",
    "where t.table_name = :table_name",
    "and t.table_owner = :table_owner",
    "order by trigger_name",
};

// `Package_Name is Null` keeps standalone routines only. `PkArgQuery` names the package instead.
const QStringList ArgsQuery{
    "select",
    "Position,",
    "Argument_Name,",
    "Data_Type,",
    "Decode(In_Out,'OUT','IN OUT','IN') In_Out,",
    "Data_Type",
    "From  All_Arguments",
    "Where  1=1",
    "And    Package_Name is Null",
    "And    Object_Name = :OBJECT_NAME",
    "And    Owner = :OWNER",
    "Order By Position",
};

const QStringList PkArgQuery{
    "Select",
    "Position,",
    "Argument_Name,",
    "Decode(In_Out,'OUT','IN OUT','IN') In_Out,",
    "Data_Type",
    "From  All_Arguments",
    "Where  1=1",
    "And    Package_Name = :PACKAGE_NAME",
    "And    Object_Name = :OBJECT_NAME",
    "And    Owner = :OWNER",
    "Order By Position",
};

// `Distinct` gives each package member once, however many argument rows it has.
const QStringList PkObjectQuery{
    "select Distinct Object_Name",
    "From  All_Arguments",
    "Where  1=1",
    "And    Package_Name = :PACKAGE_NAME",
    "And    Owner = :OWNER",
    "Order By 1",
};

// Only the listed kinds of referenced object are kept.
const QStringList ReferencesQuery{
    "select  /*+ ALL_ROWS */",
    "distinct referenced_type,",
    "referenced_owner,",
    "referenced_name",
    "from all_dependencies",
    "where owner = :owner",
    "and name = :name",
    "and type =:type",
    "and referenced_type in ('TABLE', 'VIEW', 'FUNCTION', 'PROCEDURE',",
    "'PACKAGE', 'PACKAGE BODY', 'SEQUENCE', 'TRIGGER', 'TYPE', 'TYPE BODY')",
    "order by referenced_type, referenced_owner, referenced_name",
};

// The same dependency view read the other way: objects that depend on the given one.
const QStringList ReferencedByQuery{
    "select /*+ ALL_ROWS */ distinct type, owner, name",
    "from all_dependencies",
    "where referenced_owner = :referenced_owner",
    "and referenced_name = :referenced_name",
    "and referenced_type =:referenced_type",
    "order by type, owner, name",
};

// `like` lets the table bind be a pattern matching several tables.
const QStringList IndexQuery{
    "select /*+ ALL_ROWS */",
    "owner, index_name",
    "from all_indexes",
    "where table_name like :table_name",
    "and table_owner = :table_owner",
    "order by index_name",
};

const QStringList IndColumnsQuery{
    "select /*+ ALL_ROWS */",
    "column_name",
    "from all_ind_columns",
    "where table_owner = :table_owner",
    "and table_name like :table_name",
    "and index_owner = :index_owner",
    "and index_name = :index_name",
    "order by column_position",
};

// Finds foreign keys of any table that point at a primary or unique key of `:r_table_name`. One
// `:r_owner` bind serves both the key's owner and the foreign keys' `r_owner`.
const QStringList FKReferenceQuery{
    "select table_name, constraint_name",
    "from all_constraints",
    "where r_owner = :r_owner",
    "and constraint_type = 'R'",
    "and r_constraint_name in",
    "(",
    "select constraint_name from all_constraints",
    "where constraint_type in ('P', 'U')",
    "and table_name = :r_table_name",
    "and owner = :r_owner",
    ")",
    "order by table_name, constraint_name",
};

} // namespace hub::TreeStatements
