/*
 * Builds print layouts for reports that list one row of one data set per line. Each report is a
 * ColumnReport value: class name, title, data set with its statement, column captions with field
 * names and positions, and header and field styles. build turns it into one data set, a column
 * header of captions, a detail band of fields placed at the captions' lefts, and a page footer.
 * TForm2Layout then edits the built header.
 */
#include "LayoutKit.h"
#include "ReportLayouts.h"
#include "ReportStatements.h"

// The reports that print one line per row of one data set under column captions.

namespace reports {

using namespace kit;

namespace {

// Picks the kit function for a column's field: field, fieldNoWrap or fieldCentred.
enum class Cell { Wrap, NoWrap, Centred };

// A caption and its field share `left`, and `width` bounds only the field. For example, Vendor #
// starts at 240 with width 65 and ends at 305, seven units before Org at 312.
struct Column {
    QString caption;
    QString field;
    double left;
    double width;
    Cell cell = Cell::Wrap;
};

// Members are filled in order by brace initialisation. A report that passes {} for header or
// fields takes their default styles, and one that passes no footer gets the default text below.
struct ColumnReport {
    QString className;
    QString title;
    QString dataSet;
    QStringList sql;
    QList<Column> columns;
    HeaderStyle header;
    Text fields;
    QString footer = QStringLiteral("Produced by the Vandrel Series software suite.");
};

vreport::ReportLayout build(const ColumnReport &report)
{
    vreport::ReportLayout layout;
    layout.className = report.className;
    layout.title = report.title;
    layout.mainDataSet = report.dataSet;
    // The layout holds exactly one data set, which is also its main data set.
    layout.dataSets << dataSet(report.dataSet, report.sql);

    QList<Caption> captions;
    QList<vreport::Printable> fields;
    for (const Column &column : report.columns) {
        captions << Caption{column.caption, column.left};
        switch (column.cell) {
        // Each field sits on the band's top line (top 0) in the report's field style.
        case Cell::Wrap: fields << field(column.field, column.left, 0, column.width, report.fields); break;
        case Cell::NoWrap: fields << fieldNoWrap(column.field, column.left, 0, column.width, report.fields); break;
        case Cell::Centred: fields << fieldCentred(column.field, column.left, 0, column.width, report.fields); break;
        }
    }
    layout.columnHeader = columnHeader(report.title, captions, report.header);
    // Line height follows the field font: Text{8} in the active vendor listing gives kLine8, and
    // larger point sizes give kLine10.
    layout.detail = lineBand(report.dataSet, fields, report.fields.pointSize <= 8 ? kLine8 : kLine10);
    layout.pageFooter = pageFooter(report.footer);
    return layout;
}

} // namespace

vreport::ReportLayout TForm2Layout()
{
    ColumnReport report{
        QStringLiteral("TForm2"), QStringLiteral("Accounting Flexfield Structure"), QStringLiteral("OracleDataSet1"),
        OracleDataSet1Sql(),
        {{QStringLiteral("Structure Name"), QStringLiteral("ID_FLEX_STRUCTURE_NAME"), 0, 113},
         {QStringLiteral("Seg#"), QStringLiteral("SEGMENT_NUM"), 120, 57, Cell::Centred},
         {QStringLiteral("Segment Name"), QStringLiteral("SEGMENT_NAME"), 184, 129},
         {QStringLiteral("Prompt"), QStringLiteral("FORM_LEFT_PROMPT"), 320, 139},
         {QStringLiteral("|"), QStringLiteral("DYNAMIC_INSERTS"), 488, 49, Cell::Centred},
         {QStringLiteral("Value Set"), QStringLiteral("FLEX_VALUE_SET_NAME"), 560, 159}},
        {}, {}};
    // The built header is changed afterwards, so the "|" caption is found by its kind and text.
    vreport::ReportLayout layout = build(report);
    // "Dynamic Insertion" sits one line higher, with the bar under its middle.
    for (vreport::Printable &item : layout.columnHeader.items) {
        if (item.kind == vreport::PrintableKind::Label && item.text == QLatin1String("|"))
            item.left = 488 + 49 / 2.0 - 2;
    }
    // Placed at 470, one ten-point line above the captions, so "Dynamic Insertion" reads above the
    // bar.
    layout.columnHeader.items << label(QStringLiteral("Dynamic Insertion"), 470, captionTop(report.header) - kLine10,
                                       Text{10, true});
    return layout;
}

vreport::ReportLayout TrepActVendorLayout()
{
    // Eight-point bold captions and eight-point fields; this is the only report here that sets its
    // field style.
    return build({QStringLiteral("TrepActVendor"), QStringLiteral("Active Vendor Listing"),
                  QStringLiteral("dbsetActVendor"), dbsetActVendorSql(),
                  {{QStringLiteral("Vendor Name"), QStringLiteral("VENDOR_NAME"), 0, 233, Cell::NoWrap},
                   {QStringLiteral("Vendor #"), QStringLiteral("SEGMENT1"), 240, 65},
                   {QStringLiteral("Org"), QStringLiteral("ORG_ID"), 312, 49},
                   {QStringLiteral("Address Line"), QStringLiteral("ADDRESS_LINE1"), 373, 161},
                   {QStringLiteral("City"), QStringLiteral("CITY"), 541, 89},
                   {QStringLiteral("St"), QStringLiteral("STATE"), 637, 17},
                   {QStringLiteral("Zip"), QStringLiteral("ZIP"), 661, 57}},
                  headerStyle(14, Text{8, true}), Text{8}});
}

vreport::ReportLayout TrepLoginLayout()
{
    HeaderStyle header;
    // Only this report sets a subtitle; the rest of its header style stays default.
    header.subtitle = QStringLiteral("(Login Information for the last 10 days)");
    return build({QStringLiteral("TrepLogin"), QStringLiteral("Application Login Report"), QStringLiteral("dbsetLogin"),
                  dbsetLoginSql(),
                  {{QStringLiteral("User Name"), QStringLiteral("USER_NAME"), 0, 161},
                   {QStringLiteral("Responsibility Name"), QStringLiteral("RESPONSIBILITY_NAME"), 168, 265, Cell::NoWrap},
                   {QStringLiteral("Login Start"), QStringLiteral("START_TIME"), 442, 129},
                   {QStringLiteral("Login End"), QStringLiteral("END_TIME"), 586, 129}},
                  header, {}});
}

vreport::ReportLayout TrepPrinterLayout()
{
    return build({QStringLiteral("TrepPrinter"), QStringLiteral("Application Printer Report"),
                  QStringLiteral("dbsetPrinter"), dbsetPrinterSql(),
                  {{QStringLiteral("Printer Name"), QStringLiteral("PRINTER_NAME"), 0, 114},
                   {QStringLiteral("Printer Description"), QStringLiteral("PRINTER_DESCR"), 120, 170, Cell::NoWrap},
                   {QStringLiteral("Printer Type"), QStringLiteral("PRINTER_TYPE"), 300, 97, Cell::NoWrap},
                   {QStringLiteral("Driver"), QStringLiteral("SRW_DRIVER"), 404, 49, Cell::NoWrap},
                   {QStringLiteral("Width"), QStringLiteral("WIDTH"), 460, 42},
                   {QStringLiteral("Len"), QStringLiteral("LENGTH"), 508, 41},
                   {QStringLiteral("Orientation"), QStringLiteral("ORIENTATION"), 556, 73, Cell::NoWrap},
                   {QStringLiteral("Style"), QStringLiteral("PRINTER_STYLE_NAME"), 636, 85}},
                  headerStyle(16), {}});
}

vreport::ReportLayout TProfilesReportLayout()
{
    return build({QStringLiteral("TProfilesReport"), QStringLiteral("Application Profile Listing"),
                  QStringLiteral("dbsetProfiles"), dbsetProfilesSql(),
                  {{QStringLiteral("Profile Option"), QStringLiteral("USER_PROFILE_OPTION_NAME"), 0, 217},
                   {QStringLiteral("Profile Value"), QStringLiteral("VALUE"), 224, 249},
                   {QStringLiteral("Level"), QStringLiteral("LEVEL_NAME"), 480, 121},
                   {QStringLiteral("User Name"), QStringLiteral("USER_NAME"), 610, 104}},
                  headerStyle(18), {}, QStringLiteral("Produced by Vandrel Series software suite.")});
}

vreport::ReportLayout TrepReqGrpLayout()
{
    return build({QStringLiteral("TrepReqGrp"), QStringLiteral("Reports in a Request Group"),
                  QStringLiteral("dbsetReqGrp"), dbsetReqGrpSql(),
                  {{QStringLiteral("Request Group Name"), QStringLiteral("REQUEST_GROUP_NAME"), 0, 257, Cell::NoWrap},
                   {QStringLiteral("Application Name"), QStringLiteral("APPLICATION_NAME"), 264, 185, Cell::NoWrap},
                   {QStringLiteral("Report Name"), QStringLiteral("USER_CONCURRENT_PROGRAM_NAME"), 457, 252,
                    Cell::NoWrap}},
                  {}, {}});
}

vreport::ReportLayout TrepSearchLayout()
{
    return build({QStringLiteral("TrepSearch"), QStringLiteral("Reporting Vandrel Search Word Listing"),
                  QStringLiteral("dbsetSearch"), dbsetSearchSql(),
                  {{QStringLiteral("Search Word"), QStringLiteral("SEARCH_WORD"), 8, 713}}, {}, {}});
}

vreport::ReportLayout TUserRespLayout()
{
    return build({QStringLiteral("TUserResp"), QStringLiteral("User Responsibility Listing"),
                  QStringLiteral("DBSetUserResp"), DBSetUserRespSql(),
                  {{QStringLiteral("User Name"), QStringLiteral("USER_NAME"), 0, 217},
                   {QStringLiteral("Application Name"), QStringLiteral("APPLICATION_NAME"), 232, 209},
                   {QStringLiteral("Responsibility Name"), QStringLiteral("RESPONSIBILITY_NAME"), 456, 257}},
                  {}, {}});
}

vreport::ReportLayout TrepVendorTaxLayout()
{
    return build({QStringLiteral("TrepVendorTax"), QStringLiteral("Vendor Tax Listing"),
                  QStringLiteral("dbsetVendorTax"), dbsetVendorTaxSql(),
                  {{QStringLiteral("Tax Organization Type"), QStringLiteral("ORGANIZATION_TYPE_LOOKUP_CODE"), 0, 153},
                   {QStringLiteral("Vendor Name"), QStringLiteral("VENDOR_NAME"), 160, 331},
                   {QStringLiteral("Vendor#"), QStringLiteral("SEGMENT1"), 498, 80},
                   {QStringLiteral("Tax ID Number"), QStringLiteral("NUM_1099"), 586, 129}},
                  {}, {}});
}

} // namespace reports
