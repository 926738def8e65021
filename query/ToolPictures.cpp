/*
 * Gives the query editor's window its icon and sets the pictures of its buttons, looked up by
 * object name, to roles from one fixed table handed to the shared picture code.
 */
#include "ToolPictures.h"

#include "pictures/ButtonPictures.h"

#include <QWidget>

namespace query {

namespace {

using vandrel::Role;

const QList<vandrel::ButtonPicture> &queryPictures()
{
    // Built on the first call and reused on every later one; a role may serve several buttons, as
    // Stop does for StopSQLBtn and btnStopTrace.
    static const QList<vandrel::ButtonPicture> pictures{
        // The tool bar.
        {"NewBtn", Role::New}, {"OpenBtn", Role::Open}, {"SaveBtn", Role::Save},
        {"ToolButton4", Role::SaveToDatabase}, {"ExecuteSQLBTn", Role::Run}, {"StopSQLBtn", Role::Stop},
        {"btnOrgFilter", Role::MultiOrg}, {"FindBtn", Role::Find}, {"ReplaceBtn", Role::Replace},
        {"CutBtn", Role::Cut}, {"CopyBtn", Role::Copy}, {"PasteBtn", Role::Paste},
        {"ToolButton3", Role::LineNumbers}, {"FontBtn", Role::Font}, {"ColorBtn", Role::Color},
        {"PrintBtn", Role::Print}, {"btnSQLplus", Role::SqlPlus}, {"fcExporttBtn", Role::ExportExcel},
        // The shape buttons of the panels and pages.
        {"btnConnect", Role::Connect}, {"ExplainBtn", Role::Explain}, {"btnTkProf", Role::TkProf},
        {"btnStopTrace", Role::Stop}, {"fcShapeBtn1", Role::Help}, {"fcShapeBtn2", Role::Refresh},
    };
    return pictures;
}

} // namespace

void applyToolPictures(QWidget *window)
{
    // The icon is set before the buttons, apart from the table.
    window->setWindowIcon(vandrel::icon(Role::QueryEditor));
    vandrel::applyButtonPictures(window, queryPictures());
}

} // namespace query
