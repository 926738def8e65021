#include "MainForm.h"

namespace hub {

TfrmMainForm::TfrmMainForm(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMainForm"));
    resize(817, 616);
    setWindowTitle(QStringLiteral("SQL Vandrel - Not Connected"));
}

} // namespace hub
