#include "SQLForm.h"

namespace query {

TSQLForm::TSQLForm(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("SQLForm"));
    resize(803, 523);
    // The unconnected caption of this program has no blank before the dash.
    setWindowTitle(QStringLiteral("Query Vandrel- Not Connected!"));
}

} // namespace query
