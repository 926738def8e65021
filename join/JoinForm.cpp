#include "JoinForm.h"

namespace join {

TJoinForm::TJoinForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("JoinForm"));
    resize(674, 632);
    setWindowTitle(QStringLiteral("Join Vandrel - Not Connected"));
}

} // namespace join
