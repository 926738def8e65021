#pragma once
#include "FixedTools.h"

#include <QObject>
#include <QString>
#include <exception>
#include <functional>

class QAbstractButton;
class QWidget;

namespace Ui {
class TfrmMainForm;
}
namespace vdb {
class Session;
}

namespace hub {

// The workbench as the suite's launch pad: the suite's programs with the session's logon,
// SQL*Plus (logged on, in a terminal) and the Forms and Reports designers, the tools whose
// program the user names once (SetAppPath), the everyday tools of the Miscellaneous page,
// documents opened with the desktop's program for their type, and the help page and help
// texts. Every start goes through the process launcher; a start that fails says so in a
// plain message naming the program.
class ToolLauncher : public QObject {
    Q_OBJECT
public:
    ToolLauncher(Ui::TfrmMainForm &form, vdb::Session *session,
                 std::function<void(const std::exception &)> handleError, QWidget *window);

    // The command of each everyday tool, as read at creation.
    const FixedToolCommand &fixedTool(FixedTool tool) const;

public slots:
    // The suite's programs.
    void BtnSQLQueryClick();
    void ToolButton7Click();
    void SQLWindow1Click();
    void BtnReportClick();
    void BtnJoinClick();
    void tbApplicationsClick();
    // SQL*Plus and the designers.
    void ToolButton15Click();
    void ToolButton16Click();
    void ToolButton17Click();
    // The tools named once.
    void btnTelnetClick();
    void ToolButton32Click();
    void ToolButton20Click();
    void btnMailClick();
    void tbAppsSCClick();
    void ToolButton22Click();
    // The everyday tools.
    void btnregeditClick();
    void btnwinipcfgClick();
    void btnTaskmanClick();
    void TaskManager1Click();
    void btnExplorerClick();
    void btnDosClick();
    void btnnetscapeClick();
    void btnIexplorerClick();
    void btnwinzipClick();
    void btncalcClick();
    // Documents.
    void btnWordClick();
    void btnExcelClick();
    void btnTextClick();
    void btnWriteClick();
    void btnHelpClick();
    // Help.
    void Contents2Click();
    void ExplainPlan1Click();
    void RuleOptimizer1Click();
    void OptimizerHints1Click();

private:
    void connectCommands();
    void showFixedTools();
    void startSuiteProgram(const QString &name);
    void startDesigner(QString &path, const QString &title, const QString &filter, const QString &extension);
    void startNamedTool(QString &path, const QString &title, const QString &copyright, const QString &webAddress);
    // SetAppPath, and the stored tool paths written when the path dialog's OK named one.
    void askPath(QString &path, const QString &title, const QString &copyright, const QString &webAddress);
    void startFixedTool(FixedTool tool);
    void openDocumentOfType(const QString &filter, const QString &extension);
    void openHelpText(const QString &caption, const QString &path);
    // OpenDialog1: the chosen file, empty when none.
    QString chooseFile(const QString &filter, const QString &extension);
    template <typename F>
    void handled(F &&body);

    Ui::TfrmMainForm &m_form;
    vdb::Session *m_session;
    std::function<void(const std::exception &)> m_handleError;
    QWidget *m_window;
    QList<FixedToolCommand> m_fixedTools;
};

} // namespace hub
