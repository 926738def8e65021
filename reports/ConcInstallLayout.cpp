/*
 * Builds the installation document's layout over five data sets. dbsetConc, taking CONC_PROG_NAME,
 * is the main set, and each of the other four is a detail of a master through one field.
 * dbsetincompat is linked by CONCURRENT_PROGRAM_ID, dbsetParams and dbsetValue by
 * CONCURRENT_PROGRAM_NAME, and dbsetVTab by FLEX_VALUE_SET_ID from dbsetValue. Each program prints
 * as one detail band of frames, followed by three sub-detail sections; the last section carries a
 * validation-table band under each value set line.
 */
#include "LayoutKit.h"
#include "ReportLayouts.h"
#include "ReportStatements.h"

// The concurrent program installation document: two framed boxes per program, then its
// incompatibilities, parameters and value sets (each value set followed by the details of
// its validation table, printed with empty values when it has none).

namespace reports {

using namespace kit;
using VarType = vreport::DataSetDef::VarType;

namespace {

// Label and value pairs under each other: labels end at `labelsEnd`, values start at
// `valuesAt`. A value wraps over as many lines as it takes; the pairs under it (and the
// frame around them) move down with it.
void addPairs(vreport::Band &band, const QList<QPair<QString, QString>> &pairs, double labelsEnd, double valuesAt,
              double valueWidth, double top, double step, Text style = {})
{
    // Each pair is a label right-aligned to end at labelsEnd and a field starting at valuesAt,
    // both at `top`; then `top` grows by `step`. In the first frame, top 30 and step 19 put
    // Executable at 30 and the sixth pair, Subroutine Name, at 125.
    for (const auto &[caption, fieldName] : pairs) {
        band.items << labelEndingAt(caption, labelsEnd, top, style);
        band.items << field(fieldName, valuesAt, top, valueWidth, style);
        top += step;
    }
}

// One band per dbsetConc row: the executable frame, the program frame, and two inner frames of
// flags and print settings.
vreport::Band programBoxes()
{
    vreport::Band band;
    band.dataSet = QStringLiteral("dbsetConc");
    band.height = 462;
    const Text heading{10, true};

    // The first frame encloses the executable heading at 10 and its six pairs from 30 to 125.
    band.items << rect(16, 6, 697, 143);
    band.items << label(QStringLiteral("Executable Registration Information:"), 24, 10, heading);
    addPairs(band,
             {{QStringLiteral("Executable:"), QStringLiteral("EXECUTABLE_NAME")},
              {QStringLiteral("Application Name:"), QStringLiteral("APPLICATION_NAME")},
              {QStringLiteral("Description:"), QStringLiteral("DESCRIPTION")},
              {QStringLiteral("Execution Method:"), QStringLiteral("EXECUTION_METHOD_CODE")},
              {QStringLiteral("Execution File Name:"), QStringLiteral("EXECUTION_FILE_NAME")},
              {QStringLiteral("Subroutine Name::"), QStringLiteral("SUBROUTINE_NAME")}},
             297, 312, 395, 30, 19);

    band.items << rect(16, 158, 697, 297);
    band.items << label(QStringLiteral("Concurrent Program Registration Information:"), 24, 162, heading);
    // Seven pairs from 182 to 290 at step 18, above the two inner frames that start at 318.
    addPairs(band,
             {{QStringLiteral("Program:"), QStringLiteral("USER_CONCURRENT_PROGRAM_NAME")},
              {QStringLiteral("Short Name:"), QStringLiteral("CONCURRENT_PROGRAM_NAME")},
              {QStringLiteral("Application:"), QStringLiteral("APPLICATION_NAME")},
              {QStringLiteral("Description:"), QStringLiteral("DESCRIPTION")},
              {QStringLiteral("Executable Name:"), QStringLiteral("EXECUTABLE_NAME")},
              {QStringLiteral("Options:"), QStringLiteral("EXECUTION_OPTIONS")},
              {QStringLiteral("Method:"), QStringLiteral("EXECUTION_METHOD_CODE")}},
             297, 312, 395, 182, 18);

    band.items << rect(56, 318, 289, 129);
    // Left inner frame: two flags at 324 and 341.
    addPairs(band,
             {{QStringLiteral("Use in SRS:"), QStringLiteral("SRS_FLAG")},
              {QStringLiteral("Run Alone:"), QStringLiteral("RUN_ALONE_FLAG")}},
             176, 184, 150, 324, 17);
    band.items << rect(384, 318, 289, 129);
    // Right inner frame: seven pairs from 322 to 424, with labels ending at 484.
    addPairs(band,
             {{QStringLiteral("Save:"), QStringLiteral("SAVE_OUTPUT_FLAG")},
              {QStringLiteral("Print:"), QStringLiteral("PRINT_FLAG")},
              {QStringLiteral("Columns:"), QStringLiteral("MINIMUM_WIDTH")},
              {QStringLiteral("Rows:"), QStringLiteral("MINIMUM_LENGTH")},
              {QStringLiteral("Style:"), QStringLiteral("OUTPUT_PRINT_STYLE")},
              {QStringLiteral("Style Req:"), QStringLiteral("REQUIRED_STYLE")},
              {QStringLiteral("Printer:"), QStringLiteral("PRINTER_NAME")}},
             484, 492, 176, 322, 17);
    return band;
}

// A navy 12-point title over three bold ten-point captions at 40, 264 and 536.
vreport::Section incompatibilities()
{
    vreport::Section section;
    section.kind = vreport::Section::Kind::SubDetail;
    section.dataSet = QStringLiteral("dbsetincompat");
    // Only this section is kept with what precedes it, the program's frames.
    section.keepWithPrevious = true;
    section.band = sectionHeader(QStringLiteral("Incompatibilities"), Text{12, false, kNavy},
                                 {{QStringLiteral("Application Name"), 40}, {QStringLiteral("Name"), 264},
                                  {QStringLiteral("Scope"), 536}},
                                 Text{10, true}, false);
    section.line = lineBand(section.dataSet,
                            {field(QStringLiteral("APPLICATION_NAME"), 32, 0, 217),
                             field(QStringLiteral("USER_CONCURRENT_PROGRAM_NAME"), 264, 0, 257),
                             field(QStringLiteral("TO_RUN_TYPE"), 536, 0, 150)});
    return section;
}

// Every text in this section is eight-point, captions and fields alike.
vreport::Section parameters()
{
    const Text small{8};
    vreport::Section section;
    section.kind = vreport::Section::Kind::SubDetail;
    section.dataSet = QStringLiteral("dbsetParams");
    section.band = sectionHeader(QStringLiteral("Parameters"), Text{12, false, kNavy},
                                 {{QStringLiteral("Seq"), 0}, {QStringLiteral("Parameter"), 32},
                                  {QStringLiteral("Display"), 232}, {QStringLiteral("Dft"), 424},
                                  {QStringLiteral("Default Value"), 464}},
                                 small, false);
    // "Value Set Name" sits a little lower than its neighbours.
    vreport::Printable valueSet = label(QStringLiteral("Value Set Name"), 288, 0, small);
    for (const vreport::Printable &item : section.band.items) {
        // The caption is matched by its text, so if "Seq" is renamed, Value Set Name stays at top
        // 0.
        if (item.text == QLatin1String("Seq"))
            valueSet.top = item.top + 3;
    }
    section.band.items << valueSet;
    // The header grows by the same 3 so the lowered caption stays inside it.
    section.band.height += 3;
    // Eight-point fields on kLine8 lines; FLEX_VALUE_SET_NAME at 288 sits under the added caption.
    section.line = lineBand(section.dataSet,
                            {field(QStringLiteral("COLUMN_SEQ_NUM"), 0, 0, 25, small),
                             field(QStringLiteral("END_USER_COLUMN_NAME"), 32, 0, 193, small),
                             field(QStringLiteral("DISPLAY_FLAG"), 232, 0, 41, small),
                             field(QStringLiteral("FLEX_VALUE_SET_NAME"), 288, 0, 136, small),
                             field(QStringLiteral("DEFAULT_TYPE"), 424, 0, 25, small),
                             field(QStringLiteral("DEFAULT_VALUE"), 464, 0, 250, small)},
                            kLine8);
    return section;
}

// Printed under each value set line: an intro line, then five rows, each with a caption
// right-aligned at 191 and one to three fields.
vreport::Band validationTable()
{
    const Text small{8};
    vreport::Band band;
    band.dataSet = QStringLiteral("dbsetVTab");
    // 109 holds the intro line at 4 and five rows at 22, 39, 56, 73 and 90, 17 apart.
    band.height = 109;
    band.items << label(QStringLiteral("If the Value Set is Table dependent, the following information is provided:"),
                        0, 4, small);
    struct Row {
        QString caption;
        QStringList fields; // name, type, size
    };
    const QList<Row> rows{
        {QStringLiteral("Application Name:"), {QStringLiteral("APPLICATION_NAME")}},
        {QStringLiteral("Application Table Name:"), {QStringLiteral("APPLICATION_TABLE_NAME")}},
        {QStringLiteral("ID Column Info (Name/Type/Size):"),
         {QStringLiteral("ID_COLUMN_NAME"), QStringLiteral("ID_COLUMN_TYPE"), QStringLiteral("ID_COLUMN_SIZE")}},
        {QStringLiteral("Meaning Col Info (Name/Type/Size):"),
         {QStringLiteral("MEANING_COLUMN_NAME"), QStringLiteral("MEANING_COLUMN_TYPE"),
          QStringLiteral("MEANING_COLUMN_SIZE")}},
        {QStringLiteral("Value Col Info (Name/Type/Size):"),
         {QStringLiteral("VALUE_COLUMN_NAME"), QStringLiteral("VALUE_COLUMN_TYPE"), QStringLiteral("VALUE_COLUMN_SIZE")}},
    };
    // Lefts and widths of a row's first, second and third fields; no row holds more than three.
    const double lefts[] = {197, 356, 469};
    const double widths[] = {155, 110, 80};
    double top = 22;
    for (const Row &row : rows) {
        band.items << labelEndingAt(row.caption, 191, top, small);
        for (int i = 0; i < row.fields.size(); ++i)
            band.items << field(row.fields[i], lefts[i], top, i == 0 && row.fields.size() == 1 ? 400 : widths[i], small);
        top += 17;
    }
    return band;
}

// Each value set line shows twelve fields under eleven captions.
vreport::Section valueSets()
{
    const Text small{8};
    vreport::Section section;
    section.kind = vreport::Section::Kind::SubDetail;
    section.dataSet = QStringLiteral("dbsetValue");
    section.band = sectionHeader(QStringLiteral("Value Set Definitions"), Text{12, false, kNavy},
                                 {{QStringLiteral("Value Set Name"), 0}, {QStringLiteral("Val Type"), 136},
                                  {QStringLiteral("Prot"), 208}, {QStringLiteral("Sec"), 248},
                                  {QStringLiteral("Long"), 288}, {QStringLiteral("MaxSz"), 328},
                                  {QStringLiteral("Alpha"), 376}, {QStringLiteral("Upper"), 424},
                                  {QStringLiteral("Numeric"), 464}, {QStringLiteral("Fmt"), 520},
                                  {QStringLiteral("Min/Max Value"), 560}},
                                 small, false);
    QList<vreport::Printable> fields{field(QStringLiteral("FLEX_VALUE_SET_NAME"), 0, 0, 127, small),
                                     field(QStringLiteral("VALIDATION_TYPE"), 136, 0, 65, small)};
    const QList<QPair<QString, double>> narrow{
        {QStringLiteral("PROTECTED_FLAG"), 208},           {QStringLiteral("SECURITY_ENABLED_FLAG"), 248},
        {QStringLiteral("LONGLIST_FLAG"), 288},            {QStringLiteral("MAXIMUM_SIZE"), 328},
        {QStringLiteral("ALPHANUMERIC_ALLOWED_FLAG"), 376}, {QStringLiteral("UPPERCASE_ONLY_FLAG"), 424},
        {QStringLiteral("NUMERIC_MODE_ENABLED_FLAG"), 464}, {QStringLiteral("FORMAT_TYPE"), 520},
        {QStringLiteral("MINIMUM_VALUE"), 560},            {QStringLiteral("MAXIMUM_VALUE"), 600}};
    // The ten remaining fields are 33 wide each, at their captions' lefts. MAXIMUM_VALUE at 600
    // falls under "Min/Max Value" at 560, beside MINIMUM_VALUE.
    for (const auto &[name, left] : narrow)
        fields << field(name, left, 0, 33, small);
    section.line = lineBand(section.dataSet, fields, kLine8);
    // Printed after each value set line, with that value set's dbsetVTab data.
    section.lineChild = validationTable();
    return section;
}

} // namespace

vreport::ReportLayout TrepConcInstallLayout()
{
    vreport::ReportLayout layout;
    layout.className = QStringLiteral("TrepConcInstall");
    layout.title = QStringLiteral("Concurrent Program Installation Document");
    layout.mainDataSet = QStringLiteral("dbsetConc");
    // The main statement takes CONC_PROG_NAME as a string variable.
    layout.dataSets << dataSet(QStringLiteral("dbsetConc"), dbsetConcSql(),
                               {{QStringLiteral("CONC_PROG_NAME"), VarType::String, {}}})
                    << detailOf(QStringLiteral("dbsetincompat"), dbsetincompatSql(), QStringLiteral("dbsetConc"),
                                QStringLiteral("CONCURRENT_PROGRAM_ID"), VarType::String)
                    << detailOf(QStringLiteral("dbsetParams"), dbsetParamsSql(), QStringLiteral("dbsetConc"),
                                QStringLiteral("CONCURRENT_PROGRAM_NAME"), VarType::String)
                    << detailOf(QStringLiteral("dbsetValue"), dbsetValueSql(), QStringLiteral("dbsetConc"),
                                QStringLiteral("CONCURRENT_PROGRAM_NAME"), VarType::String)
                    << detailOf(QStringLiteral("dbsetVTab"), dbsetVTabSql(), QStringLiteral("dbsetValue"),
                                QStringLiteral("FLEX_VALUE_SET_ID"), VarType::Integer);
    // The column header carries the title with no captions; each section brings its own.
    layout.columnHeader = columnHeader(layout.title, {});
    layout.detail = programBoxes();
    // Sections in the order they print after a program's frames.
    layout.sections << incompatibilities() << parameters() << valueSets();
    layout.pageFooter = pageFooter();
    return layout;
}

} // namespace reports
