/*
 * Maps a row's position in the sorted report list to the layout it runs, through one table built
 * on first use whose order has to match the list's sort order.
 */
#include "ReportCatalog.h"
#include "ReportLayouts.h"

#include <array>

namespace reports {

namespace {

using Prep = ReportEntry::Preparation;

const std::array<ReportEntry, kReportCount> &entries()
{
    static const std::array<ReportEntry, kReportCount> table{{
        {QStringLiteral("TForm2"), &TForm2Layout},
        {QStringLiteral("TrepActVendor"), &TrepActVendorLayout},
        {QStringLiteral("TrepLogin"), &TrepLoginLayout},
        {QStringLiteral("TrepPrinter"), &TrepPrinterLayout},
        {QStringLiteral("TrepConcInstall"), &TrepConcInstallLayout, Prep::AskBindVariables},
        {QStringLiteral("TProfilesReport"), &TProfilesReportLayout},
        {QStringLiteral("TrepReqGrp"), &TrepReqGrpLayout},
        {QStringLiteral("TrepTable"), &TrepTableLayout},
        {QStringLiteral("TrepSearch"), &TrepSearchLayout},
        {QStringLiteral("TUserResp"), &TUserRespLayout},
        {QStringLiteral("TrepVendorTax"), &TrepVendorTaxLayout},
    }};
    return table;
}

} // namespace

const ReportEntry *reportAtPosition(int position)
{
    // Positions outside 0 to 10, including the -1 of an item not in the list, give null rather
    // than an out-of-range read.
    if (position < 0 || position >= kReportCount)
        return nullptr;
    return &entries()[size_t(position)];
}

} // namespace reports
