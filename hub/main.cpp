#include "MainForm.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The application name is the title of message boxes and the task bar. It is not set
    // as the display name, which Qt would append to every window caption.
    QApplication::setApplicationName(QStringLiteral("SQL Vandrel"));

    hub::TfrmMainForm frmMainForm;
    frmMainForm.show();
    return app.exec();
}
