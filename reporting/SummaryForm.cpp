#include "SummaryForm.h"

namespace reporting {

TSummaryForm::TSummaryForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SummaryForm"));
    setWindowTitle(QStringLiteral("Summary List"));
    resize(810, 304);
    setModal(false);
}

} // namespace reporting
