/*
 * Builds the grid statements of the object tabs and the schema tree's folders from fixed line
 * lists, each paired with string bind variables for the table name and, where the statement
 * filters on it, the owner. Only the data statements put owner and table into the text, through
 * fromLine, and they return nothing when either name fails IsPlainIdentifier. folderQueryStatement
 * maps the tree's modes onto the same builders, passing an empty object type where the row id must
 * be left out. Nothing is shared but the constant line lists, so the calls need no order.
 */
#include "tabs/ObjectTabStatements.h"

#include "sqlnames/PlainIdentifier.h"

namespace hub {

namespace {

// Compared exactly against the type field's text; any other value, an empty one included, leaves
// the row id out.
const QString TableType = QStringLiteral("TABLE");

// Every bind variable built here is a string, the owner as well as the table name.
vdb::Variable stringVariable(const QString &name, const QString &value)
{
    return vdb::Variable{name, vdb::VariableType::String, value};
}

// The FROM line of the data statements; empty when a name could change the statement.
std::optional<QString> fromLine(const QString &owner, const QString &table)
{
    // Both names are checked because each lands in the statement text; the trailing alias A is the
    // one the select lines refer to.
    if (!IsPlainIdentifier(owner) || !IsPlainIdentifier(table))
        return std::nullopt;
    return owner + u'.' + table + QStringLiteral(" A");
}

// ---- The statements, line by line ----

const QStringList TableDefinitionSql = {
    QStringLiteral(" Select A.*"),
    QStringLiteral(" From All_Tab_Columns A"),
    QStringLiteral(" Where  1=1"),
    QStringLiteral(" And    A.Table_Name = :TABLE_NAME"),
    QStringLiteral(" And    A.Owner      = :OWNER"),
    QStringLiteral(" Order  By A.Column_Id"),
};

// Binds only TABLE_NAME, matched with Like, so a "%" or "_" in the bound name acts as a pattern;
// the Decode turns the one-letter column type into a word and any other letter into '%'.
const QStringList ColumnDescSql = {
    QStringLiteral(" Select COLUMN_NAME,"),
    QStringLiteral("        COLUMN_SEQUENCE,"),
    QStringLiteral("       Decode (COLUMN_TYPE,'N','Number',"),
    QStringLiteral("\t\t\t       'C','Char',"),
    QStringLiteral("\t\t\t       'V','VarChar2',"),
    QStringLiteral("\t\t\t       'D','Date',"),
    QStringLiteral("\t\t\t       '%') COLUMN_TYPE,"),
    QStringLiteral("        WIDTH,"),
    QStringLiteral("        NULL_ALLOWED_FLAG,"),
    QStringLiteral("        PRECISION,"),
    QStringLiteral("        SCALE,"),
    QStringLiteral("        A.Description Description"),
    QStringLiteral(" From   Fnd_Columns A,"),
    QStringLiteral("        Fnd_Tables  B"),
    QStringLiteral(" Where  A.Application_Id = B.Application_ID"),
    QStringLiteral(" And    A.Table_Id       = B.Table_ID"),
    QStringLiteral(" And    B.Table_Name Like :TABLE_NAME"),
    QStringLiteral(" Order  By Column_Sequence"),
};

// Storage settings and gathered statistics of one table of one owner, so both variables are bound.
const QStringList TableStatsSql = {
    QStringLiteral(" Select "),
    QStringLiteral(" A.OWNER,"),
    QStringLiteral(" A.TABLE_NAME,"),
    QStringLiteral(" A.TABLESPACE_NAME,"),
    QStringLiteral(" A.CLUSTER_NAME,"),
    QStringLiteral(" A.PCT_FREE,"),
    QStringLiteral(" A.PCT_USED,"),
    QStringLiteral(" A.INI_TRANS,"),
    QStringLiteral(" A.MAX_TRANS,"),
    QStringLiteral(" A.INITIAL_EXTENT,"),
    QStringLiteral(" A.NEXT_EXTENT,"),
    QStringLiteral(" A.MIN_EXTENTS,"),
    QStringLiteral(" A.MAX_EXTENTS,"),
    QStringLiteral(" A.PCT_INCREASE,"),
    QStringLiteral(" A.FREELISTS,"),
    QStringLiteral(" A.FREELIST_GROUPS,"),
    QStringLiteral(" A.BACKED_UP,"),
    QStringLiteral(" A.NUM_ROWS,"),
    QStringLiteral(" A.BLOCKS,"),
    QStringLiteral(" A.EMPTY_BLOCKS,"),
    QStringLiteral(" A.AVG_SPACE,"),
    QStringLiteral(" A.CHAIN_CNT,"),
    QStringLiteral(" A.AVG_ROW_LEN,"),
    QStringLiteral(" A.DEGREE,"),
    QStringLiteral(" A.INSTANCES,"),
    QStringLiteral(" A.CACHE,"),
    QStringLiteral(" A.TABLE_LOCK"),
    QStringLiteral(" From   All_Tables A"),
    QStringLiteral(" Where  1=1"),
    QStringLiteral(" And    A.Table_Name = :TABLE_NAME"),
    QStringLiteral(" And    A.Owner      = :OWNER"),
};

// Collects joins in both directions, with the table on the foreign side in one half and on the
// primary side in the other; UNION merges them and drops duplicate rows, and neither half has an
// owner condition.
const QStringList TableJoinsSql = {
    QStringLiteral("Select Foreign_Key_Id,"),
    QStringLiteral("       Foreign_Table_Name,"),
    QStringLiteral("       Foreign_Column_Name,"),
    QStringLiteral("       Primary_Table_Name,"),
    QStringLiteral("       Primary_Column_Name"),
    QStringLiteral("From   Krv_Joins A"),
    QStringLiteral("Where  1=1"),
    QStringLiteral("And    A.Foreign_Table_Name = :TABLE_NAME"),
    QStringLiteral("UNION"),
    QStringLiteral("Select Foreign_Key_Id,"),
    QStringLiteral("       Foreign_Table_Name,"),
    QStringLiteral("       Foreign_Column_Name,"),
    QStringLiteral("       Primary_Table_Name,"),
    QStringLiteral("       Primary_Column_Name"),
    QStringLiteral("From   Krv_Joins A"),
    QStringLiteral("Where  1=1"),
    QStringLiteral("And    A.Primary_Table_Name = :TABLE_NAME"),
    QStringLiteral("Order  By 1,2"),
};

// Upper-cases the bound name inside the statement and matches it with Like, with no owner
// condition, so same-named tables of every owner contribute their index columns.
const QStringList IndexesSql = {
    QStringLiteral(" Select A.* From All_Ind_Columns A"),
    QStringLiteral(" Where  A.Table_Name Like Upper(:TABLE_NAME)"),
};

// Descriptive flexfield columns, joined to their flexfield and its application; like the index
// statement, it upper-cases the table name and matches it with Like.
const QStringList DescFlexSql = {
    QStringLiteral(" select a.application_id,"),
    QStringLiteral("        b.application_short_name           SHORT_NAME,"),
    QStringLiteral("        c.application_table_name           APPLICATION_TABLE_NAME,"),
    QStringLiteral("        c.title                            TITLE,"),
    QStringLiteral("        a.Descriptive_flexfield_name       DESCRIPTIVE_FLEXFIELD_NAME,"),
    QStringLiteral("        a.Descriptive_flex_context_code    DESCRIPTIVE_FLEX_CONTEXT_CODE,"),
    QStringLiteral("        c.Context_Column_Name              CONTEXT_COLUMN_NAME,"),
    QStringLiteral("        a.application_column_name          APPLICATION_COLUMN_NAME,"),
    QStringLiteral("        a.end_user_column_name             END_USER_COLUMN_NAME,"),
    QStringLiteral("        a.column_seq_num                   COLUMN_SEQ_NUM,"),
    QStringLiteral("        a.enabled_flag                     ENABLED_FLAG,"),
    QStringLiteral("        a.required_flag                    REQUIRED_FLAG,"),
    QStringLiteral("        a.display_flag                     DISPLAY_FLAG,"),
    QStringLiteral("        a.display_size                     DISPLAY_SIZE,"),
    QStringLiteral("        a.form_left_prompt                 FORM_LEFT_PROMPT,"),
    QStringLiteral("        a.form_above_prompt                FORM_ABOVE_PROMPT,"),
    QStringLiteral("        a.Description                      Description,"),
    QStringLiteral("        a.flex_value_set_id                FLEX_VALUE_SET_ID,"),
    QStringLiteral("        a.range_code                       RANGE_CODE,"),
    QStringLiteral("        a.default_type                     DEFAULT_TYPE,"),
    QStringLiteral("        a.default_value                    DEFAULT_VALUE,"),
    QStringLiteral("        a.srw_param                        SRW_PARAM"),
    QStringLiteral(" from   fnd_descr_flex_column_usages a,"),
    QStringLiteral("        Fnd_descriptive_Flexs        c,"),
    QStringLiteral("        fnd_application              b"),
    QStringLiteral(" where 1=1"),
    QStringLiteral(" and   a.descriptive_flexfield_name = c.descriptive_flexfield_name"),
    QStringLiteral(" and   a.application_id             = b.application_id"),
    QStringLiteral(" and   c.application_id             = b.application_id"),
    QStringLiteral(" and   c.Application_Table_Name like upper(:TABLE_NAME)"),
};

// Filters on the table's owner column, Table_Owner, though the bind variable is still named OWNER.
const QStringList TriggersSql = {
    QStringLiteral(" Select A.* From All_Triggers A"),
    QStringLiteral(" Where  1=1"),
    QStringLiteral(" And    A.Table_Name  = :TABLE_NAME"),
    QStringLiteral(" And    A.Table_Owner = :OWNER"),
};

const QStringList ConstraintsSql = {
    QStringLiteral(" Select A.* From All_Constraints A"),
    QStringLiteral(" Where  1=1"),
    QStringLiteral(" And    A.Table_Name = :TABLE_NAME"),
    QStringLiteral(" And    A.Owner      = :OWNER"),
};

// Objects that depend on the table, ordered by type, owner and name.
const QStringList ReferencedBySql = {
    QStringLiteral(" Select A.*"),
    QStringLiteral(" From   All_Dependencies A"),
    QStringLiteral(" Where  1=1"),
    QStringLiteral(" And    A.Referenced_Name  = :TABLE_NAME"),
    QStringLiteral(" And    A.Referenced_Owner = :OWNER"),
    QStringLiteral(" Order  By Type,Owner,Name"),
};

// The tree's "Table Definition" folder: the tab's statement with its first lines joined.
const QStringList FolderTableDefinitionSql = {
    QStringLiteral(" Select A.* From All_Tab_Columns A"),
    QStringLiteral(" Where  1=1"),
    QStringLiteral(" And    A.Table_Name = :TABLE_NAME"),
    QStringLiteral(" And    A.Owner      = :OWNER"),
    QStringLiteral(" Order  By A.Column_Id"),
};

// The tree's "Application Table Description" folder: the table's row in Fnd_Tables.
const QStringList TableDescriptionSql = {
    QStringLiteral(" Select A.Table_Id,A.Table_Name,A.Creation_Date,A.Description"),
    QStringLiteral(" From   Fnd_Tables A"),
    QStringLiteral(" Where  1=1"),
    QStringLiteral(" And    A.Table_Name = :TABLE_NAME"),
};

// The data tab: the row id first for a table (a view has none).
std::optional<GridStatement> dataStatement(const QString &owner, const QString &table, const QString &objectType)
{
    // The name check comes first, so an unusable name yields no statement at all rather than a
    // partial one.
    const std::optional<QString> from = fromLine(owner, table);
    if (!from)
        return std::nullopt;
    GridStatement statement;
    // Example: HR, EMP and "TABLE" give "Select A.RowId,", "       A.*", "From", "HR.EMP A",
    // "Where 1=1"; with "VIEW" the first two lines become "Select A.*". No variables are declared.
    if (objectType == TableType)
        statement.lines = {QStringLiteral("Select A.RowId,"), QStringLiteral("       A.*")};
    else
        statement.lines = {QStringLiteral("Select A.*")};
    statement.lines << QStringLiteral("From") << *from << QStringLiteral("Where 1=1");
    return statement;
}

// The table name is always bound, and the owner only for the statements that hold :OWNER, so each
// statement declares just the variables it names.
GridStatement withVariables(const QStringList &lines, const QString &owner, const QString &table, bool ownerCondition)
{
    GridStatement statement{lines, {stringVariable(TableNameVariable, table)}};
    if (ownerCondition)
        statement.variables << stringVariable(OwnerVariable, owner);
    return statement;
}

} // namespace

QStringList objectTabCaptions()
{
    // The order must match the ObjectTab enum, since the titles and statements are looked up by
    // the same index.
    return {QStringLiteral("Data"),        QStringLiteral("Table Definition"), QStringLiteral("Column Desc"),
            QStringLiteral("Table Stats"), QStringLiteral("Table Joins"),      QStringLiteral("Indexes"),
            QStringLiteral("Desc Flex"),   QStringLiteral("Triggers"),         QStringLiteral("Constraints"),
            QStringLiteral("Referenced By")};
}

QString objectTabTitle(int tab, const QString &owner, const QString &table)
{
    switch (tab) {
    // The qualified name is only shown here, so it is not checked with IsPlainIdentifier.
    case DataTab: return owner + u'.' + table;
    case TableDefinitionTab: return QStringLiteral("Table Definition");
    case ColumnDescTab: return QStringLiteral("Application Column Descriptions");
    case TableStatsTab: return QStringLiteral("Table Statistics");
    case TableJoinsTab: return QStringLiteral("Primary/Foreign Keys");
    case IndexesTab: return QStringLiteral("Indexes");
    case DescFlexTab: return QStringLiteral("Descriptive FlexFields");
    case TriggersTab: return QStringLiteral("Triggers");
    case ConstraintsTab: return QStringLiteral("Constraints");
    case ReferencedByTab: return QStringLiteral("Referenced By");
    // An index out of range gives an empty title.
    default: return {};
    }
}

std::optional<GridStatement> objectTabStatement(int tab, const QString &owner, const QString &table,
                                                const QString &objectType)
{
    switch (tab) {
    case DataTab: return dataStatement(owner, table, objectType);
    case TableDefinitionTab: return withVariables(TableDefinitionSql, owner, table, true);
    case ColumnDescTab: return withVariables(ColumnDescSql, owner, table, false);
    case TableStatsTab: return withVariables(TableStatsSql, owner, table, true);
    case TableJoinsTab: return withVariables(TableJoinsSql, owner, table, false);
    case IndexesTab: return withVariables(IndexesSql, owner, table, false);
    case DescFlexTab: return withVariables(DescFlexSql, owner, table, false);
    case TriggersTab: return withVariables(TriggersSql, owner, table, true);
    case ConstraintsTab: return withVariables(ConstraintsSql, owner, table, true);
    case ReferencedByTab: return withVariables(ReferencedBySql, owner, table, true);
    default: return std::nullopt;
    }
}

std::optional<GridStatement> folderQueryStatement(int mode, const QString &owner, const QString &table,
                                                  const QString &objectType)
{
    // Matched exactly, so a lower-case owner keeps the row id.
    static const QStringList systemOwners{QStringLiteral("SYS"), QStringLiteral("SYSTEM")};
    switch (mode) {
    case TableDataMode:
        // The dictionary's own tables are shown without their row ids.
        return dataStatement(owner, table, systemOwners.contains(owner) ? QString() : objectType);
    case TableDefinitionMode: return withVariables(FolderTableDefinitionSql, owner, table, true);
    case TableDescriptionMode: return withVariables(TableDescriptionSql, owner, table, false);
    case ViewDataMode:
    // Views and snapshots never get a row id, whatever objectType says.
    case SnapshotDataMode: return dataStatement(owner, table, QString());
    default:
        // Modes 2 to 9 are the tab indexes from ColumnDescTab to ReferencedByTab, so mode 7, for
        // instance, gives the triggers statement; modes 13 and 14, and any other value outside 0
        // to 12, fall through to nothing.
        if (mode > TableDefinitionMode && mode < ObjectTabCount)
            return objectTabStatement(mode, owner, table, objectType);
        return std::nullopt;
    }
}

std::optional<GridStatement> tableCloseUpStatement(const QString &owner, const QString &table, const QString &objectType)
{
    const std::optional<QString> from = fromLine(owner, table);
    if (!from)
        return std::nullopt;
    GridStatement statement;
    // The same rows as the data tab, but the row id and the star share one line and "From " keeps
    // a trailing space.
    statement.lines << (objectType == TableType ? QStringLiteral("Select A.RowId, A.*") : QStringLiteral("Select A.*"))
                    << QStringLiteral("From ") << *from << QStringLiteral("Where 1=1");
    return statement;
}

} // namespace hub
