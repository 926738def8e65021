#include "ReportingVandrel.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Not the display name: Qt would append that to every window caption.
    QApplication::setApplicationName(QStringLiteral("Reporting Vandrel"));

    reporting::TReportingVandrel reportingVandrel;
    reportingVandrel.show();
    return app.exec();
}
