/*
 * Builds the text of every statement the reporting browser sends, as lists of lines, and the bind
 * variables each detail tab needs. The search-list statements are fixed, while searchTypes holds
 * one entry per search type, built on first use, and searchTypeNamed copies an entry out by its
 * name. detailTabQuery picks a tab's lines and binds values of the current table, converting ids
 * through integerOf, which throws on bad text. Owner and table names enter statement text only
 * through tableDataLine, which gives nothing unless both pass IsPlainIdentifier.
 * sortedTableDataStatement appends an Order By line on a column name, quoting the name when
 * needed.
 */
#include "ReportingStatements.h"

#include "core/Errors.h"
#include "sqlnames/PlainIdentifier.h"

namespace reporting {

using vdb::Variable;
using vdb::VariableType;

// The union adds a row with Application_Id -1 and the text '<None>' to the installed applications.
// Order By 2,1 sorts by the name shown, then by id. The -1 is the value that the Decode in the
// words and design statements turns into '%', so choosing '<None>' matches every application. The
// language condition keeps the part of userenv('LANGUAGE') before its first underscore.
QStringList filterStatement()
{
    return {
        "Select  -1 Application_Id,",
        "'<None>' Filter",
        "From sys.Dual",
        "Union",
        "Select   A.Application_Id  Application_Id,",
        "A.Application_Name Filter",
        "From     Fnd_Application_TL A,",
        "Fnd_Application B,",
        "Fnd_Languages FL",
        "Where    1=1",
        "And      A.Application_Id = B.Application_Id",
        "And      (A.Language = FL.NLS_Language Or A.Language = FL.Language_Code)",
        "And      INSTALLED_FLAG != 'O'",
        "and      NLS_LANGUAGE = substr(userenv('LANGUAGE'),1,instr(userenv('LANGUAGE'),'_')-1)",
        "Order By 2,1",
    };
}

// Three constant rows whose texts are the same as BusinessTerms, ColumnName and TableName, the
// names searchTypeNamed compares the combo text against.
QStringList searchTypesStatement()
{
    return {
        "Select 'Business Terms' Search_Type From sys.Dual",
        "Union",
        "Select 'Column Name' Search_Type From sys.Dual",
        "Union",
        "Select 'Table Name' Search_Type From sys.Dual",
    };
}

// Both binds come from the ids of the current table; RowId is selected along with the summary
// text.
QStringList tableSummaryStatement()
{
    return {
        "Select   A.RowId,",
        "A.Table_Summary",
        "From     Krv_Table_Summaries A",
        "Where  A.Table_Id = :TABLE_ID",
        "And      A.Application_Id = :APPLICATION_ID",
    };
}

// An APPLICATION_ID of -1 makes the Decode yield '%', so Like matches every application; any other
// value matches only that id. Example: -1 gives Like '%', and 42 gives Like 42.
QStringList designWordsStatement()
{
    return {
        "Select  A.Search_Id SEARCH_ID,",
        "(Search_Word|| ' - '||Upper(B.Application_Abbrev))  Search_Word,",
        "B.Application_Id",
        "From    Krv_Quickpicks A,",
        "Fnd_Application B",
        "Where A.Application_Id = B.Application_Id",
        "And     B.Application_Id Like Decode (:APPLICATION_ID,-1,'%',:APPLICATION_ID)",
        "Order  By 2",
    };
}

// Within the Exists subquery the alias B names Krv_Quickpicks and hides the outer Fnd_Application
// B, so the test keeps each application of A that has at least one quick pick.
QStringList applicationTreeStatement()
{
    return {
        "Select    A.*,",
        "B.Application_Name,",
        "Upper(B.Application_Abbrev) App_Abbrev",
        "From      Fnd_Application_TL A,",
        "Fnd_Application B,",
        "Fnd_Languages FL",
        "Where     Exists ( Select 1",
        "From Krv_Quickpicks B",
        "Where A.Application_Id = B.Application_Id)",
        "And       A.Application_Id = B.Application_Id",
        "And      (A.Language = FL.NLS_Language Or A.Language = FL.Language_Code)",
        "And       INSTALLED_FLAG != 'O'",
        "and       NLS_LANGUAGE = substr(userenv('LANGUAGE'),1,instr(userenv('LANGUAGE'),'_')-1)",
        "Order     By B.Application_Abbrev",
    };
}

// The Where fixes Application_Id, so the first sort key is constant and the rows come in
// Search_Word order.
QStringList treeSearchWordsStatement()
{
    return {
        "Select A.Search_Id,A.Search_Word,A.Application_Id, A.Krv_Flag",
        "From    Krv_QuickPicks A",
        "Where A.Application_Id = :APPLICATION_ID",
        "Order  By A.Application_Id, A.Search_Word",
    };
}

namespace {

// The terms of one type: its first two lines and its source table differ.
QStringList wordsStatement(const QString &select, const QString &word, const QString &from)
{
    // The six lines after word are the same for all three types. select must alias the key as
    // Search_Id and end with a comma, word must end with the Search_Word alias and a comma, and
    // from must alias its table A and end with a comma, because Fnd_Application B comes next.
    return {select,
            word,
            "B.Application_Id",
            from,
            "Fnd_Application B",
            "Where   A.Application_Id = B.Application_Id",
            "And     B.Application_Id Like Decode (:APPLICATION_ID,-1,'%',:APPLICATION_ID)",
            "Order   By 2"};
}

QStringList detailsStatement(const QString &key, const QString &application, const QString &order)
{
    // key, application and order are whole lines added after 'Where 1=1', so each one must begin
    // with And or Order By.
    return {"Select   A.*", "from     Krv_Searches A", "Where    1=1", key, application, order};
}

// Status texts shown around a list being built. Example: 'Table Names' gives 'Building Sorted List
// of Table Names...<Working>' and then '...<Complete>'.
QString workingText(const QString &what) { return "Building Sorted List of " + what + "...<Working>"; }
QString completeText(const QString &what) { return "Building Sorted List of " + what + "...<Complete>"; }

const QList<SearchType> &searchTypes()
{
    // This line is shared by the table-name and column-name details, where -1 matches every
    // application.
    static const QString anyApplication =
        QStringLiteral("And      A.Application_Id Like Decode (:APPLICATION_ID,-1,'%',:APPLICATION_ID)");
    // Built once, on the first call, and kept from then on. The fields follow SearchType's order.
    // Business terms and table names bind an integer key, SEARCH_ID or TABLE_ID. Column names bind
    // COLUMN_NAME as a string, because their words statement aliases the column name itself as
    // SEARCH_ID.
    static const QList<SearchType> types{
        {BusinessTerms,
         wordsStatement("Select  A.Search_id,", "(Search_Word||' - '||Upper(B.Application_Abbrev))  Search_Word,",
                        "From    Krv_Quickpicks A,"),
         detailsStatement("And      Search_Id = :SEARCH_ID",
                          // Decode matches NULL with NULL: a term without application finds all.
                          "And      A.Application_Id Like Decode (:APPLICATION_ID,NULL,'%',:APPLICATION_ID)",
                          "Order By A.Table_Name, A.Column_Name"),
         "SEARCH_ID", VariableType::Integer, "APPLICATION_ID;SEARCH_ID", workingText("Business Terms"),
         completeText("Business Terms")},
        {TableName,
         wordsStatement("Select  Distinct A.Table_Id Search_Id,",
                        "(Table_Name||' - '||Upper(B.Application_Abbrev))  Search_Word,", "From    Krv_Tables A,"),
         detailsStatement("And      A.Table_Id = :TABLE_ID", anyApplication, "Order By A.Table_Name, A.Column_Name"),
         "TABLE_ID", VariableType::Integer, "APPLICATION_ID;TABLE_ID", workingText("Table Names"),
         completeText("Table Names")},
        {ColumnName,
         wordsStatement("Select  Distinct A.Column_Name SEARCH_ID,",
                        "(Column_Name||' - '||Upper(B.Application_Abbrev))  Search_Word,",
                        "From    Krv_Searches A,"),
         detailsStatement("And      A.Column_Name = :COLUMN_NAME", anyApplication,
                          "Order By A.Column_Name, A.Table_Name"),
         "COLUMN_NAME", VariableType::String, "APPLICATION_ID;COLUMN_NAME", workingText("Column Names"),
         completeText("Column Names")},
    };
    return types;
}

// The single line of "Table Data"; nothing when a name could change the statement.
std::optional<QString> tableDataLine(const CurrentTable &table)
{
    // Both names are joined into the statement text, so if either one fails the check there is no
    // statement at all.
    if (!IsPlainIdentifier(table.owner) || !IsPlainIdentifier(table.tableName))
        return std::nullopt;
    // Example: owner APPS and table FND_USER give 'Select A.* From APPS.FND_USER A Where 1=1'.
    return "Select A.* From " + table.owner + "." + table.tableName + " A Where 1=1";
}

Variable integerVariable(const QString &name, const QString &text)
{
    // integerOf throws vandrel::Error for text that is not an integer, so building a tab's query
    // can fail before anything runs.
    return {name, VariableType::Integer, integerOf(text)};
}

// String binds take the text unchanged, with no trimming.
Variable stringVariable(const QString &name, const QString &text) { return {name, VariableType::String, text}; }

} // namespace

std::optional<SearchType> searchTypeNamed(const QString &text)
{
    // A linear, case-sensitive comparison over the three entries; a match is returned as a copy.
    for (const SearchType &type : searchTypes()) {
        if (type.name == text)
            return type;
    }
    return std::nullopt;
}

QStringList detailTabCaptions()
{
    // Nine captions in DetailTab order, so a caption's position is its tab number: 0 is Table
    // Summary and 8 is Referenced By.
    return {"Table Summary", "Table Data",  "Column Desc", "Table Joins",  "Module Access",
            "Descriptive Flexfields", "Indexes", "Sequences", "Referenced By"};
}

qint64 integerOf(const QString &text)
{
    bool ok = false;
    // Spaces around the text are dropped before parsing, so ' 42 ' gives 42. Text like '4.2', or a
    // value too large for qint64, fails.
    const qint64 value = text.trimmed().toLongLong(&ok);
    // The message quotes the text as it was given, untrimmed.
    if (!ok)
        throw vandrel::Error(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

std::optional<TabQuery> detailTabQuery(int tab, const CurrentTable &table)
{
    // This check comes before the switch, so with no table no id is converted and nothing is
    // thrown.
    if (table.tableName.isEmpty())
        return std::nullopt;
    switch (tab) {
    // This is the only tab without bind variables, because its names are part of the text.
    case TableDataTab:
        if (const auto line = tableDataLine(table))
            return TabQuery{{*line}, {}};
        return std::nullopt;
    // Decode turns the one-letter column type into a word; any other code shows as '%'.
    case ColumnDescTab:
        return TabQuery{{"Select COLUMN_NAME,", "COLUMN_SEQUENCE,", "Decode (COLUMN_TYPE,'N','Number',", "'C','Char',",
                         "'V','VarChar2',", "'D','Date',", "'%') COLUMN_TYPE,", "WIDTH,", "NULL_ALLOWED_FLAG,",
                         "PRECISION,", "SCALE,", "A.Description Description", "From   Fnd_Columns A,",
                         "Fnd_Tables  B", "Where  A.Application_Id = B.Application_ID",
                         "And    A.Table_Id       = B.Table_ID", "And    B.Table_Id       = :TABLE_ID",
                         "Order  By Column_Sequence"},
                        {integerVariable("TABLE_ID", table.tableId)}};
    // Finds the rows where the table is on either the foreign or the primary side. UNION drops a
    // row that both halves find, and Order By 1,2 sorts by foreign table, then foreign column.
    case TableJoinsTab:
        return TabQuery{{"Select", "Foreign_Table_Name,", "Foreign_Column_Name,", "Primary_Table_Name,",
                         "Primary_Column_Name", "From   Krv_Joins A", "Where  1=1",
                         "And    A.Foreign_Table_Name = :TABLE_NAME", "UNION", "Select", "Foreign_Table_Name,",
                         "Foreign_Column_Name,", "Primary_Table_Name,", "Primary_Column_Name", "From   Krv_Joins A",
                         "Where  1=1", "And    A.Primary_Table_Name = :TABLE_NAME", "Order  By 1,2"},
                        {stringVariable("TABLE_NAME", table.tableName)}};
    // The two ids go through integerOf, and either one may throw; the third bind is a constant
    // lookup type.
    case ModuleAccessTab:
        return TabQuery{{"Select A.Execution_File_Name,", "SubStr(B.Meaning,1,15) Type,",
                         "SubStr(A.Description,1,80) Description,", "SubStr(A.Select_Access,1,1) Sel,",
                         "SubStr(A.Insert_Access,1,1) Ins,", "SubStr(A.Update_Access,1,1) Upd,",
                         "SubStr(A.Delete_Access,1,1) Del,", "A.Base_Table", "From   Krv_Table_Accesses A,",
                         "Fnd_Lookup_Values B", "Where 1=1", "And   B.Lookup_Code    = A.Executable_Type",
                         "And   B.Lookup_Type    = :LOOKUP_TYPE", "And   A.Table_Id       = :TABLE_ID",
                         "And   A.Application_Id = :APPLICATION_ID"},
                        {integerVariable("APPLICATION_ID", table.applicationId),
                         integerVariable("TABLE_ID", table.tableId),
                         stringVariable("LOOKUP_TYPE", "CP_EXECUTION_METHOD_CODE")}};
    // The table is found through Fnd_Tables by TABLE_ID, and all four tables must share one
    // application id.
    case DescriptiveFlexfieldsTab:
        return TabQuery{{"select",
                         "c.application_table_name           APPLICATION_TABLE_NAME,",
                         "a.application_column_name          APPLICATION_COLUMN_NAME,",
                         "a.end_user_column_name             END_USER_COLUMN_NAME,",
                         "c.title                            TITLE,",
                         "a.Descriptive_flexfield_name       DESCRIPTIVE_FLEXFIELD_NAME,",
                         "a.Descriptive_flex_context_code    DESCRIPTIVE_FLEX_CONTEXT_CODE,",
                         "c.Context_Column_Name              CONTEXT_COLUMN_NAME,",
                         "a.column_seq_num                   COLUMN_SEQ_NUM,",
                         "a.enabled_flag                     ENABLED_FLAG,",
                         "a.required_flag                    REQUIRED_FLAG,",
                         "a.display_flag                     DISPLAY_FLAG,",
                         "a.display_size                     DISPLAY_SIZE,",
                         "a.form_left_prompt                 FORM_LEFT_PROMPT,",
                         "a.form_above_prompt                FORM_ABOVE_PROMPT,",
                         "a.Description                      Description,",
                         "a.flex_value_set_id                FLEX_VALUE_SET_ID,",
                         "a.range_code                       RANGE_CODE,",
                         "a.default_type                     DEFAULT_TYPE,",
                         "a.default_value                    DEFAULT_VALUE,",
                         "a.srw_param                        SRW_PARAM",
                         "from   fnd_descr_flex_column_usages a,",
                         "Fnd_descriptive_Flexs        c,",
                         "Fnd_Tables                   d,",
                         "fnd_application              b",
                         "where 1=1",
                         "and   a.descriptive_flexfield_name = c.descriptive_flexfield_name",
                         "And   c.Application_Table_Name     = d.Table_Name",
                         "and   a.application_id             = b.application_id",
                         "and   c.application_id             = b.application_id",
                         "And   d.Application_Id             = b.application_id",
                         "And   d.Table_Id                   = :TABLE_ID"},
                        {integerVariable("TABLE_ID", table.tableId)}};
    case IndexesTab:
        // The bound name is upper-cased before it is compared with Like.
        return TabQuery{{"Select A.* From All_Ind_Columns A", "Where  A.Table_Name like Upper(:TABLE_NAME)"},
                        {stringVariable("TABLE_NAME", table.tableName)}};
    case SequencesTab:
        // The sequence name is built from the table name: the part before the first '_ALL', plus
        // '_S'. Example: PO_HEADERS_ALL has '_ALL' at position 11, SubStr keeps 10 characters, and
        // the result is PO_HEADERS_S.
        return TabQuery{{"Select A.* From All_Sequences A", "Where  1=1", "And    A.Sequence_Name =",
                         "SubStr(:TABLE_NAME,1,Instr(:TABLE_NAME,'_ALL')-1)||'_S'"},
                        {stringVariable("TABLE_NAME", table.tableName)}};
    case ReferencedByTab:
        // Matching both name and owner leaves out a table of the same name owned by someone else.
        return TabQuery{{"Select A.*", "From   All_Dependencies A", "Where  1=1",
                         "And    A.Referenced_Name  = :TABLE_NAME", "And    A.Referenced_Owner = :OWNER",
                         "Order  By Type,Owner,Name"},
                        {stringVariable("TABLE_NAME", table.tableName), stringVariable("OWNER", table.owner)}};
    // TableSummaryTab ends up here too, as does any number outside the enum.
    default:
        return std::nullopt;
    }
}

std::optional<QStringList> sortedTableDataStatement(const CurrentTable &table, const QString &fieldName)
{
    // This is the same check as the unsorted statement, so a table that fails it cannot be sorted
    // either.
    const auto line = tableDataLine(table);
    if (!line)
        return std::nullopt;
    // The name comes from the open result; one that is no plain identifier is quoted, its
    // own double quotes doubled, so it stays one name.
    const QString field = IsPlainIdentifier(fieldName)
                              ? fieldName
                              : u'"' + QString(fieldName).replace(u'"', QStringLiteral("\"\"")) + u'"';
    // Example: a field named TOTAL gives ' Order By TOTAL'. A field reported as Sum(X) gives '
    // Order By "Sum(X)"'.
    return QStringList{*line, " Order By " + field};
}

} // namespace reporting
