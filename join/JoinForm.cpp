#include "JoinForm.h"

#include "pictures/Pictures.h"

namespace join {

TJoinForm::TJoinForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("JoinForm"));
    resize(674, 632);
    setWindowTitle(QStringLiteral("Join Vandrel - Not Connected"));
    setWindowIcon(vandrel::icon(vandrel::Role::JoinBuilder));
}

} // namespace join
