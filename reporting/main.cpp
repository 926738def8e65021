#include "ReportingVandrel.h"

#include "apperror/GuardedApplication.h"

int main(int argc, char *argv[])
{
    // Every exception that leaves an event handler reaches the window's HandleExcepts.
    vandrel::GuardedApplication app(argc, argv);
    // Not the display name: Qt would append that to every window caption.
    QApplication::setApplicationName(QStringLiteral("Reporting Vandrel"));

    reporting::TReportingVandrel reportingVandrel;
    reportingVandrel.show();
    return app.exec();
}
