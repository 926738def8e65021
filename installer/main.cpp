#include "AdministratorForm.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Not the display name: Qt would append that to every window caption.
    QApplication::setApplicationName(QStringLiteral("Vandrel Administrator"));

    installer::TfrmAdministrator frmAdministrator;
    frmAdministrator.show();
    return app.exec();
}
