#include "ReportingVandrel.h"

#include "pictures/Pictures.h"

namespace reporting {

TReportingVandrel::TReportingVandrel(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("ReportingVandrel"));
    resize(900, 533);
    // Before the first connection attempt the caption is the plain program name; only a
    // failed attempt shows "Reporting Vandrel - Not Connected".
    setWindowTitle(QStringLiteral("Reporting Vandrel"));
    setWindowIcon(vandrel::icon(vandrel::Role::ReportingBrowser));
}

} // namespace reporting
