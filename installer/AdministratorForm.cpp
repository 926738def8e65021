#include "AdministratorForm.h"

#include "pictures/Pictures.h"

namespace installer {

TfrmAdministrator::TfrmAdministrator(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAdministrator"));
    // A fixed dialog-style window: it cannot be resized or maximised.
    setFixedSize(588, 288);
    setWindowTitle(QStringLiteral("Vandrel Administrator"));
    setWindowIcon(vandrel::icon(vandrel::Role::Installer));
}

} // namespace installer
