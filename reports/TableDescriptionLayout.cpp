/*
 * Builds the ReportLayout of the table report from the ReportStatements queries. Seven data sets
 * form a tree rooted at dbsetTable: the root takes TABLE_NAME as a declared variable, and each
 * detail takes TABLE_NAME from a master that selects a table_name column. A detail band prints one
 * row per main row. The child and sub-detail sections that follow each draw the rows of one data
 * set. The helpers in the anonymous namespace build those sections, their caption bands and the
 * data-set definitions.
 */
#include "LayoutKit.h"
#include "ReportLayouts.h"
#include "ReportStatements.h"

// The table summary and description: per table its name and owner, its rich-text
// summary, then its columns, indexes, sequences, accessing objects and triggers.

namespace reports {

using namespace kit;
using VarType = vreport::DataSetDef::VarType;

namespace {

// Makes a sub-detail section over dataSet. Its band holds the captions printed above the rows, and
// its line is the band repeated for each row.
vreport::Section subDetail(const QString &dataSet, vreport::Band header, vreport::Band line)
{
    vreport::Section section;
    section.kind = vreport::Section::Kind::SubDetail;
    section.dataSet = dataSet;
    section.band = std::move(header);
    section.line = std::move(line);
    return section;
}

// Draws a rule 2 units down, then each caption at top 6 and at its own left. The band height
// leaves room for one text line of the style plus 3: style.pointSize 8 gives 6 + kLine8 + 3, and
// anything larger uses kLine10.
vreport::Band captionsUnderLine(const QList<Caption> &captions, Text style)
{
    vreport::Band band;
    band.items << line(2);
    for (const Caption &caption : captions)
        band.items << label(caption.text, caption.left, 6, style);
    band.height = 6 + (style.pointSize <= 8 ? kLine8 : kLine10) + 3;
    return band;
}

// An empty master makes a standalone data set declaring a string TABLE_NAME variable with no
// value. Otherwise detailOf ties the statement's TABLE_NAME to the named master.
vreport::DataSetDef tableDataSet(const QString &name, const QStringList &sql, const QString &master)
{
    vreport::DataSetDef def = master.isEmpty()
        ? dataSet(name, sql, {{QStringLiteral("TABLE_NAME"), VarType::String, {}}})
        : detailOf(name, sql, master, QStringLiteral("TABLE_NAME"), VarType::String);
    return def;
}

} // namespace

vreport::ReportLayout TrepTableLayout()
{
    const Text small{8};
    const Text smallBold{8, true};
    const Text bold{10, true};

    vreport::ReportLayout layout;
    layout.className = QStringLiteral("TrepTable");
    layout.title = QStringLiteral("Table Summary and Description");
    layout.mainDataSet = QStringLiteral("dbsetTable");

    // The main data set describes the table its declared value names.
    vreport::DataSetDef main = tableDataSet(QStringLiteral("dbsetTable"), dbsetTableSql(), {});
    // tableDataSet declares exactly one variable, so first() is TABLE_NAME. This value is the
    // table the report describes unless it is changed before the statement runs.
    main.variables.first().value = QStringLiteral("AP_CHECKS_ALL");
    // The links form the tree dbsetTable → dbsetTable1 → dbsetTable2 → dbsetTable3, dbsetTable1 →
    // dbsetTable5, and dbsetTable → dbsetTable6 and dbsetTable7. Each master is listed before its
    // details.
    layout.dataSets << main
                    << tableDataSet(QStringLiteral("dbsetTable1"), dbsetTable1Sql(), QStringLiteral("dbsetTable"))
                    << tableDataSet(QStringLiteral("dbsetTable2"), dbsetTable2Sql(), QStringLiteral("dbsetTable1"))
                    << tableDataSet(QStringLiteral("dbsetTable3"), dbsetTable3Sql(), QStringLiteral("dbsetTable2"))
                    << tableDataSet(QStringLiteral("dbsetTable5"), dbsetTable5Sql(), QStringLiteral("dbsetTable1"))
                    << tableDataSet(QStringLiteral("dbsetTable6"), dbsetTable6Sql(), QStringLiteral("dbsetTable"))
                    << tableDataSet(QStringLiteral("dbsetTable7"), dbsetTable7Sql(), QStringLiteral("dbsetTable"));

    // The column header shows only the title, at 18 points, with no date or page number.
    HeaderStyle header;
    header.titlePointSize = 18;
    header.withDateAndPage = false;
    layout.columnHeader = columnHeader(layout.title, {}, header);

    layout.detail = lineBand(QStringLiteral("dbsetTable"),
                             {fieldNoWrap(QStringLiteral("TABLE_NAME"), 24, 8, 281, Text{14, false, kNavy}),
                              label(QStringLiteral("Table Owner:"), 528, 12),
                              fieldNoWrap(QStringLiteral("OWNER"), 624, 12, 96)},
                             40);
    // Index 0 is the TABLE_NAME field, the first printable passed above. Its height becomes 24 to
    // fit the 14-point text. Reordering that list would move this height to another item.
    layout.detail.items[0].height = 24;

    // The Child section prints one band per dbsetTable1 row. Its single rich-text field renders
    // TABLE_SUMMARY and, with stretch set, can grow past the band's 153 units.
    vreport::Section summary;
    summary.kind = vreport::Section::Kind::Child;
    vreport::Printable text;
    text.kind = vreport::PrintableKind::RichField;
    text.text = QStringLiteral("TABLE_SUMMARY");
    text.left = 16;
    text.top = 4;
    text.width = 689;
    text.stretch = true;
    summary.band = lineBand(QStringLiteral("dbsetTable1"), {text}, 153);

    // The caption lefts (24, 232, 352, 408, 440) match the field lefts below, so each caption sits
    // over its column.
    vreport::Section columns = subDetail(
        QStringLiteral("dbsetTable2"),
        captionsUnderLine({{QStringLiteral("Column Name"), 24}, {QStringLiteral("Data Type"), 232},
                           {QStringLiteral("Length"), 352}, {QStringLiteral("Null"), 408},
                           {QStringLiteral("Column Summary"), 440}},
                          smallBold),
        lineBand(QStringLiteral("dbsetTable2"),
                 {fieldNoWrap(QStringLiteral("COLUMN_NAME"), 24, 0, 201, small),
                  fieldNoWrap(QStringLiteral("DATA_TYPE"), 232, 0, 113, small),
                  field(QStringLiteral("DATA_LENGTH"), 352, 0, 41, small),
                  fieldNoWrap(QStringLiteral("NULLABLE"), 408, 0, 25, small),
                  stretchingField(QStringLiteral("COLUMN_SUMMARY"), 440, 0, 279, small)},
                 kLine8));
    columns.keepWithPrevious = true;

    vreport::Section indexes = subDetail(
        QStringLiteral("dbsetTable3"),
        sectionHeader(QStringLiteral("Indexes on this Table"), bold,
                      {{QStringLiteral("Index Name"), 24}, {QStringLiteral("Column Name"), 312},
                       {QStringLiteral("Position"), 552}, {QStringLiteral("Length"), 624}},
                      bold, true),
        lineBand(QStringLiteral("dbsetTable3"),
                 {field(QStringLiteral("INDEX_NAME"), 24, 0, 273), field(QStringLiteral("COLUMN_NAME"), 312, 0, 223),
                  field(QStringLiteral("COLUMN_POSITION"), 550, 0, 57),
                  field(QStringLiteral("COLUMN_LENGTH"), 622, 0, 66)}));

    vreport::Section sequences = subDetail(
        QStringLiteral("dbsetTable5"),
        sectionHeader(QStringLiteral("Sequences on this Table"), bold,
                      {{QStringLiteral("Sequence Name"), 24}, {QStringLiteral("Increment By"), 312},
                       {QStringLiteral("Last Number"), 448}},
                      bold, true),
        lineBand(QStringLiteral("dbsetTable5"),
                 {field(QStringLiteral("SEQUENCE_NAME"), 24, 0, 273), field(QStringLiteral("INCREMENT_BY"), 312, 0, 101),
                  field(QStringLiteral("LAST_NUMBER"), 448, 0, 200)}));

    // The five access flags follow as 17-wide centred fields at the listed lefts, making eight
    // printables per row.
    QList<vreport::Printable> accessLine{field(QStringLiteral("EXECUTION_FILE_NAME"), 21, 0, 89, small),
                                         field(QStringLiteral("DESCRIPTION"), 117, 0, 241, small),
                                         field(QStringLiteral("EXECUTABLE_TYPE"), 365, 0, 113, small)};
    const QList<QPair<QString, double>> flags{
        {QStringLiteral("INSERT_ACCESS"), 493}, {QStringLiteral("SELECT_ACCESS"), 533},
        {QStringLiteral("UPDATE_ACCESS"), 573}, {QStringLiteral("DELETE_ACCESS"), 621},
        {QStringLiteral("BASE_TABLE"), 677}};
    for (const auto &[name, left] : flags)
        accessLine << fieldCentred(name, left, 0, 17, small);
    vreport::Section accesses = subDetail(
        QStringLiteral("dbsetTable6"),
        sectionHeader(QStringLiteral("Objects That Access This Table"), bold,
                      {{QStringLiteral("Object Name"), 24}, {QStringLiteral("Description"), 117},
                       {QStringLiteral("Object Type"), 365}, {QStringLiteral("Insert"), 485},
                       {QStringLiteral("Select"), 525}, {QStringLiteral("Update"), 565},
                       {QStringLiteral("Delete"), 613}, {QStringLiteral("Base Table"), 653}},
                      smallBold, true),
        lineBand(QStringLiteral("dbsetTable6"), accessLine, kLine8));

    vreport::Section triggers = subDetail(
        QStringLiteral("dbsetTable7"),
        sectionHeader(QStringLiteral("Triggers on this Table"), bold,
                      {{QStringLiteral("Trigger Name"), 29}, {QStringLiteral("Trigger Type"), 373},
                       {QStringLiteral("Triggering Event"), 525}},
                      bold, true),
        lineBand(QStringLiteral("dbsetTable7"),
                 {field(QStringLiteral("TRIGGER_NAME"), 29, 0, 329), field(QStringLiteral("TRIGGER_TYPE"), 373, 0, 137),
                  field(QStringLiteral("TRIGGERING_EVENT"), 525, 0, 193)}));

    // The order here sets the print order under each table: summary, columns, indexes, sequences,
    // accessing objects, then triggers.
    layout.sections << summary << columns << indexes << sequences << accesses << triggers;
    layout.pageFooter = pageFooter();
    return layout;
}

} // namespace reports
