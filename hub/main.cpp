#include "MainForm.h"

#include "apperror/GuardedApplication.h"

int main(int argc, char *argv[])
{
    // Every exception that leaves an event handler reaches the window's HandleExcepts.
    vandrel::GuardedApplication app(argc, argv);
    // The application name is the title of message boxes and the task bar. It is not set
    // as the display name, which Qt would append to every window caption.
    QApplication::setApplicationName(QStringLiteral("SQL Vandrel"));

    hub::TfrmMainForm mainForm; // frmMainForm for the whole run
    mainForm.show();
    return app.exec();
}
