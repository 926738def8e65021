/*
 * Gives the workbench window its icon and gives each named tool button the picture of its role,
 * using one static table of object names and roles grouped by tool bar. The table goes to the
 * shared picture routine first. It is then walked again so that each listed button that is a
 * QToolButton shows a 16-pixel icon with no text; names with no matching QToolButton in the window
 * are skipped.
 */
#include "WorkbenchPictures.h"

#include "pictures/ButtonPictures.h"

#include <QToolButton>
#include <QWidget>

namespace hub {

namespace {

using vandrel::Role;

// The buttons by name, tool bar by tool bar, and the role each one shows.
const QList<vandrel::ButtonPicture> &workbenchPictures()
{
    // Built once on first call and kept for the program's life. Several roles are shown by two
    // buttons each, such as Connect (sbConnect and BtnConnect) and Print (sbPrint and
    // tbMemoPrint).
    static const QList<vandrel::ButtonPicture> pictures{
        // The connection bar and the program buttons.
        {"sbConnect", Role::Connect}, {"sbClose", Role::Exit}, {"sbAbort", Role::Stop},
        {"BtnConnect", Role::Connect}, {"BtnReport", Role::ReportingBrowser}, {"BtnSQLQuery", Role::QueryEditor},
        {"BtnJoin", Role::JoinBuilder}, {"BtnClose", Role::Exit},
        // The user's and the developer's tools.
        {"FontBtn", Role::Font}, {"ColorBtn", Role::Color}, {"SessionsBtn1", Role::Sessions},
        {"SQLAreaBtn1", Role::SqlArea}, {"ActiveSQLBtn1", Role::ActiveSql}, {"ToolButton7", Role::SqlWindow},
        {"ToolButton15", Role::SqlPlus}, {"ToolButton16", Role::FormsDesigner}, {"ToolButton17", Role::ReportsDesigner},
        {"btnTelnet", Role::Telnet}, {"ToolButton32", Role::Netterm}, {"ToolButton20", Role::Ftp},
        // The applications' tools.
        {"tbMultiOrg", Role::MultiOrg}, {"tbConcRunning", Role::ConcurrentRunning},
        {"tbConcTiming", Role::ConcurrentTiming}, {"tbConcProgReg", Role::ConcurrentRegistration},
        {"tbAppsSC", Role::SmartClient}, {"ToolButton22", Role::Gldi}, {"tbApplications", Role::ReportRunner},
        // The desktop programs.
        {"btnWord", Role::Word}, {"btnExcel", Role::Excel}, {"btnText", Role::Notepad}, {"btnWrite", Role::Write},
        {"btnHelp", Role::HelpFiles}, {"btncalc", Role::Calculator}, {"btnwinipcfg", Role::NetworkSettings},
        {"btnExplorer", Role::FileExplorer}, {"btnDos", Role::CommandWindow}, {"btnTaskman", Role::TaskManager},
        {"btnwinzip", Role::Archiver}, {"btnregedit", Role::RegistryEditor}, {"btnnetscape", Role::WebBrowser},
        {"btnIexplorer", Role::WebBrowser}, {"btnMail", Role::Mail},
        // The window's own commands.
        {"ToolButton13", Role::Export}, {"tbRundock", Role::ReportRunner}, {"sbOptions", Role::Options},
        {"sbTaskManager", Role::TaskManager}, {"sbPrint", Role::Print}, {"sbHelp", Role::Help},
        // The tree's bar.
        {"sbExpand", Role::Expand}, {"sbCollapse", Role::Collapse}, {"sbCollapseAll", Role::CollapseAll},
        // The source editor's bar.
        {"tbMemoRun", Role::Run}, {"tbMemoUndo", Role::Undo}, {"tbMemoRedo", Role::Redo}, {"tbMemoCut", Role::Cut},
        {"tbMemoCopy", Role::Copy}, {"tbMemoPaste", Role::Paste}, {"tbMemoGoToLine", Role::GoToLine},
        {"tbMemoFind", Role::Find}, {"tbMemoSearchAgain", Role::FindAgain}, {"tbMemoReplace", Role::Replace},
        {"tbMemoSaveAs", Role::SaveAs}, {"tbMemoPrint", Role::Print}, {"tbMemoToggleLine", Role::LineNumbers},
        {"tbMemoMargin", Role::Margin}, {"tbFont", Role::Font}, {"tbColor", Role::Color},
    };
    return pictures;
}

// Icon size in pixels, set on each listed button after the shared routine has run, so it replaces
// any size that routine left.
constexpr int ToolPictureSize = 16;

} // namespace

void applyWorkbenchPictures(QWidget *window)
{
    window->setWindowIcon(vandrel::icon(Role::Workbench));
    vandrel::applyButtonPictures(window, workbenchPictures());
    for (const vandrel::ButtonPicture &entry : workbenchPictures()) {
        // findChild searches recursively from the window, so buttons inside pages and panels are
        // found; a name that belongs to another widget type gives null and is skipped.
        auto *button = window->findChild<QToolButton *>(QString::fromLatin1(entry.objectName));
        if (!button)
            continue;
        button->setIconSize(QSize(ToolPictureSize, ToolPictureSize));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
}

} // namespace hub
