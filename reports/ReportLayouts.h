#pragma once
#include "report/ReportLayout.h"

namespace reports {

// The eleven layouts, each named by its class.
vreport::ReportLayout TForm2Layout();          // Accounting Flexfield Structure
vreport::ReportLayout TrepActVendorLayout();   // Active Vendor Listing
vreport::ReportLayout TrepLoginLayout();       // Application Login Report
vreport::ReportLayout TrepPrinterLayout();     // Application Printer Report
vreport::ReportLayout TrepConcInstallLayout(); // Concurrent Program Installation Document
vreport::ReportLayout TProfilesReportLayout(); // Application Profile Listing
vreport::ReportLayout TrepReqGrpLayout();      // Reports in a Request Group
vreport::ReportLayout TrepTableLayout();       // Table Summary and Description
vreport::ReportLayout TrepSearchLayout();      // Reporting Vandrel Search Word Listing
vreport::ReportLayout TUserRespLayout();       // User Responsibility Listing
vreport::ReportLayout TrepVendorTaxLayout();   // Vendor Tax Listing

} // namespace reports
