/*
 * Starts the external programs and opens the documents and help texts behind the window's tool
 * buttons and menu items. The constructor reads the fixed tool commands, hides the buttons of
 * tools that are not available, and connects each button or action to a click handler. There are
 * four kinds of handler: suite programs started with the session's logon, configurable tools whose
 * path the user confirms in a dialog before each start, fixed tools run from their stored command,
 * and documents chosen in a file dialog and opened by the platform. Errors from the configurable
 * and help paths go through handled to the window's error callback.
 */
#include "ToolLauncher.h"

#include "AppPathForm.h"
#include "WorkbenchSettings.h"
#include "core/DataPaths.h"
#include "core/Errors.h"
#include "db/Session.h"
#include "help/HelpWindow.h"
#include "launch/SqlPlusStart.h"
#include "launch/SuitePrograms.h"
#include "options/OptionsRec.h"
#include "process/ProcessLauncher.h"
#include "widgets/Messages.h"
#include "MainFormUi.h"

#include <QFileDialog>
#include <QFrame>
#include <QLayout>

namespace hub {

namespace {

// What the path dialog shows of the tools' makers.
const QString OracleCopyright = QStringLiteral("SQL*Plus and the Oracle tools are products of Oracle Corporation.");
const QString OracleAddress = QStringLiteral("www.oracle.com");
const QString NettermCopyright = QStringLiteral("NetTerm is a product of its own maker; see its documentation.");

// A filter written "Description (*.ext)|*.EXT" as a file dialog takes it, both cases of
// the pattern matching.
QString dialogFilter(const QString &filter)
{
    // Example: "SQL files (*.sql)|*.SQL" splits into "SQL files (*.sql)" and "*.SQL"; the
    // description is cut before its "(" to "SQL files", giving "SQL files (*.sql *.SQL)". A filter
    // without "|" gives an empty pattern.
    const QStringList parts = filter.split(QLatin1Char('|'));
    QString description = parts.value(0).trimmed();
    const qsizetype open = description.indexOf(QLatin1Char('('));
    // A "(" at position 0, or no "(" at all, leaves the description whole.
    if (open > 0)
        description = description.left(open).trimmed();
    const QString pattern = parts.value(1).trimmed();
    return QStringLiteral("%1 (%2 %3)").arg(description, pattern.toLower(), pattern.toUpper());
}

bool isSeparator(const QWidget *widget)
{
    const auto *frame = qobject_cast<const QFrame *>(widget);
    // Only vertical-line frames count as separators; any other widget is treated as a button.
    return frame && frame->frameShape() == QFrame::VLine;
}

// Shows one separator between two groups of buttons that both have a button shown, and
// no other: the tools hidden as missing leave no run of bars, nor a bar at either end.
void showSeparatorsBetweenShownButtons(QWidget *bar)
{
    // pending is the one separator waiting for a shown button after it; buttonBefore records
    // whether a shown button has been seen yet.
    QWidget *pending = nullptr;
    bool buttonBefore = false;
    const QLayout *layout = bar->layout();
    for (int i = 0; i < layout->count(); ++i) {
        QWidget *widget = layout->itemAt(i)->widget();
        if (!widget)
            continue;
        if (isSeparator(widget)) {
            widget->setVisible(false);
            // Of a run of separators, only the first is kept pending, and a separator before the
            // first shown button never is.
            if (buttonBefore && !pending)
                pending = widget;
        } else if (!widget->isHidden()) {
            // A shown button reveals the pending separator. Hidden buttons skip this branch, so
            // the separators on both sides of them collapse to one, and a separator after the last
            // shown button stays hidden.
            if (pending)
                pending->setVisible(true);
            pending = nullptr;
            buttonBefore = true;
        }
    }
}

} // namespace

// Runs body and passes any std::exception it throws to the window's error handler instead of
// letting it leave the slot; other exception types are not caught.
template <typename F>
void ToolLauncher::handled(F &&body)
{
    try {
        body();
    } catch (const std::exception &error) {
        m_handleError(error);
    }
}

ToolLauncher::ToolLauncher(Ui::TfrmMainForm &form, vdb::Session *session,
                           std::function<void(const std::exception &)> handleError, QWidget *window)
    : QObject(window), m_form(form), m_session(session), m_handleError(std::move(handleError)), m_window(window)
{
    try {
        m_fixedTools = readFixedToolCommands(WorkbenchSettingsKey);
    } catch (const std::exception &error) {
        // A value of the wrong type: the defaults, and the user hears of it.
        m_fixedTools.clear();
        // The defaults are built in AllFixedTools order, the order fixedTool relies on.
        for (FixedTool tool : AllFixedTools)
            m_fixedTools << fixedToolCommand(tool, defaultFixedToolCommand(tool));
        m_handleError(error);
    }
    // showFixedTools reads m_fixedTools, so it must follow the read or its fallback.
    showFixedTools();
    connectCommands();
}

const FixedToolCommand &ToolLauncher::fixedTool(FixedTool tool) const
{
    // Looks the command up by the tool's position in AllFixedTools, so m_fixedTools must hold one
    // command per tool, in that order.
    return m_fixedTools.at(AllFixedTools.indexOf(tool));
}

void ToolLauncher::connectCommands()
{
    // Both helpers take a member-function pointer, so each line below pairs one widget with one
    // handler; this is the connections' context, so they end when the launcher is destroyed.
    auto onClick = [this](QAbstractButton *button, void (ToolLauncher::*handler)()) {
        connect(button, &QAbstractButton::clicked, this, handler);
    };
    auto onTrigger = [this](QAction *action, void (ToolLauncher::*handler)()) {
        connect(action, &QAction::triggered, this, handler);
    };
    Ui::TfrmMainForm &f = m_form;
    onClick(f.BtnSQLQuery, &ToolLauncher::BtnSQLQueryClick);
    onClick(f.ToolButton7, &ToolLauncher::ToolButton7Click);
    onTrigger(f.SQLWindow1, &ToolLauncher::SQLWindow1Click);
    onClick(f.BtnReport, &ToolLauncher::BtnReportClick);
    onClick(f.BtnJoin, &ToolLauncher::BtnJoinClick);
    // The Applications and Rundock buttons and the Rundock menu item all start the same suite
    // program.
    onClick(f.tbApplications, &ToolLauncher::tbApplicationsClick);
    onClick(f.tbRundock, &ToolLauncher::tbApplicationsClick);
    onTrigger(f.Rundock1, &ToolLauncher::tbApplicationsClick);
    onClick(f.ToolButton15, &ToolLauncher::ToolButton15Click);
    onClick(f.ToolButton16, &ToolLauncher::ToolButton16Click);
    onClick(f.ToolButton17, &ToolLauncher::ToolButton17Click);
    onClick(f.btnTelnet, &ToolLauncher::btnTelnetClick);
    onClick(f.ToolButton32, &ToolLauncher::ToolButton32Click);
    onClick(f.ToolButton20, &ToolLauncher::ToolButton20Click);
    onClick(f.btnMail, &ToolLauncher::btnMailClick);
    onClick(f.tbAppsSC, &ToolLauncher::tbAppsSCClick);
    onClick(f.ToolButton22, &ToolLauncher::ToolButton22Click);
    onClick(f.btnregedit, &ToolLauncher::btnregeditClick);
    onClick(f.btnwinipcfg, &ToolLauncher::btnwinipcfgClick);
    onClick(f.btnTaskman, &ToolLauncher::btnTaskmanClick);
    // sbTaskManager and the TaskManager1 action share TaskManager1Click, which starts the same
    // fixed tool as btnTaskmanClick.
    onClick(f.sbTaskManager, &ToolLauncher::TaskManager1Click);
    onTrigger(f.TaskManager1, &ToolLauncher::TaskManager1Click);
    onClick(f.btnExplorer, &ToolLauncher::btnExplorerClick);
    onClick(f.btnDos, &ToolLauncher::btnDosClick);
    onClick(f.btnnetscape, &ToolLauncher::btnnetscapeClick);
    onClick(f.btnIexplorer, &ToolLauncher::btnIexplorerClick);
    onClick(f.btnwinzip, &ToolLauncher::btnwinzipClick);
    onClick(f.btncalc, &ToolLauncher::btncalcClick);
    onClick(f.btnWord, &ToolLauncher::btnWordClick);
    onClick(f.btnExcel, &ToolLauncher::btnExcelClick);
    onClick(f.btnText, &ToolLauncher::btnTextClick);
    onClick(f.btnWrite, &ToolLauncher::btnWriteClick);
    onClick(f.btnHelp, &ToolLauncher::btnHelpClick);
    // Contents2 and sbHelp open the bundled HTML contents, whereas btnHelp asks for a help file.
    onTrigger(f.Contents2, &ToolLauncher::Contents2Click);
    onClick(f.sbHelp, &ToolLauncher::Contents2Click);
    onTrigger(f.ExplainPlan1, &ToolLauncher::ExplainPlan1Click);
    onTrigger(f.RuleOptimizer1, &ToolLauncher::RuleOptimizer1Click);
    onTrigger(f.OptimizerHints1, &ToolLauncher::OptimizerHints1Click);
}

void ToolLauncher::showFixedTools()
{
    // A tool may have more than one button: the task manager has two, and both follow the same
    // command.
    const QList<QPair<FixedTool, QWidget *>> buttons = {
        {FixedTool::Regedit, m_form.btnregedit},        {FixedTool::Winipcfg, m_form.btnwinipcfg},
        {FixedTool::TaskManager, m_form.btnTaskman},    {FixedTool::TaskManager, m_form.sbTaskManager},
        {FixedTool::Explorer, m_form.btnExplorer},      {FixedTool::DosWindow, m_form.btnDos},
        {FixedTool::Netscape, m_form.btnnetscape},      {FixedTool::InternetExplorer, m_form.btnIexplorer},
        {FixedTool::Winzip, m_form.btnwinzip},          {FixedTool::Calculator, m_form.btncalc},
    };
    for (const auto &[tool, button] : buttons) {
        const FixedToolCommand &command = fixedTool(tool);
        button->setVisible(command.available());
        // An unavailable tool's button is hidden, and its tool tip gets ": " and the command's
        // reason appended.
        if (!command.available())
            button->setToolTip(button->toolTip() + QStringLiteral(": ") + command.reason);
    }
    // The task manager's menu item is disabled rather than hidden.
    m_form.TaskManager1->setEnabled(fixedTool(FixedTool::TaskManager).available());
    // Separators are settled last, once every button's visibility is known; only tbMisc is
    // rearranged.
    showSeparatorsBetweenShownButtons(m_form.tbMisc);
}

void ToolLauncher::startSuiteProgram(const QString &name)
{
    // Each suite program gets the session's logon as it is at the moment of the click.
    vandrel::startProgramOrSay(m_window, vandrel::suiteProgramStart(name, m_session->logon()));
}

void ToolLauncher::BtnSQLQueryClick() { startSuiteProgram(vandrel::QueryEditorProgram); }
void ToolLauncher::ToolButton7Click() { startSuiteProgram(vandrel::QueryEditorProgram); }
// The menu item and ToolButton7 start the same program as BtnSQLQuery.
void ToolLauncher::SQLWindow1Click() { ToolButton7Click(); }
void ToolLauncher::BtnReportClick() { startSuiteProgram(vandrel::ReportingProgram); }
void ToolLauncher::BtnJoinClick() { startSuiteProgram(vandrel::JoinBuilderProgram); }
void ToolLauncher::tbApplicationsClick() { startSuiteProgram(vandrel::ReportRunnerProgram); }

QString ToolLauncher::chooseFile(const QString &filter, const QString &extension)
{
    QFileDialog OpenDialog1(m_window);
    OpenDialog1.setObjectName(QStringLiteral("OpenDialog1"));
    OpenDialog1.setOption(QFileDialog::DontUseNativeDialog);
    OpenDialog1.setFileMode(QFileDialog::ExistingFile);
    OpenDialog1.setNameFilter(dialogFilter(filter));
    // The "*." prefix is removed, so "*.doc" and "fmb" both give a bare suffix.
    OpenDialog1.setDefaultSuffix(QString(extension).remove(QStringLiteral("*.")));
    // Cancel, or an accepted dialog with no file, gives an empty string, which the callers treat
    // as no file chosen.
    if (OpenDialog1.exec() != QDialog::Accepted || OpenDialog1.selectedFiles().isEmpty())
        return {};
    return OpenDialog1.selectedFiles().first();
}

// path refers to a field of Options, so the dialog edits the stored path in place and the settings
// write saves it.
void ToolLauncher::askPath(QString &path, const QString &title, const QString &copyright, const QString &webAddress)
{
    // A path confirmed with OK is kept at once: File > Connect reads the settings again.
    if (SetAppPath(m_window, path, title, copyright, webAddress))
        writeToolPathSettings(Options);
}

void ToolLauncher::ToolButton15Click()
{
    handled([this] {
        // Runs inside handled, so any std::exception from the path dialog, the settings write or
        // the start reaches the window's error handler.
        askPath(Options.SqlPlus, QStringLiteral("SQL*Plus"), OracleCopyright, OracleAddress);
        // Cancel in the script dialog starts SQL*Plus with the logon alone.
        const QString script = chooseFile(QStringLiteral("SQL files (*.sql)|*.SQL"), QStringLiteral("Sql"));
        // The terminal setting is read from the settings again on every click.
        vandrel::startSqlPlusOrSay(m_window, vandrel::readTerminalSetting(WorkbenchSettingsKey), Options.SqlPlus,
                                   m_session->logon(), script);
    });
}

void ToolLauncher::startDesigner(QString &path, const QString &title, const QString &filter, const QString &extension)
{
    // The lambda captures path by reference, which holds because handled runs it before returning.
    handled([&] {
        askPath(path, title, OracleCopyright, OracleAddress);
        const QString module = chooseFile(filter, extension);
        // The module file is the designer's one argument; the logon is the user's to give.
        vandrel::ProgramStart start;
        start.program = path;
        // Without a chosen module, the designer starts with no arguments.
        if (!module.isEmpty())
            start.arguments << module;
        vandrel::startProgramOrSay(m_window, start);
    });
}

void ToolLauncher::ToolButton16Click()
{
    // The designer's path field in Options is both shown in the path dialog and updated by it.
    startDesigner(Options.FormsDesigner, QStringLiteral("Oracle*Forms Designer"),
                  QStringLiteral("Oracle*Forms files (*.fmb)|*.FMB"), QStringLiteral("fmb"));
}

void ToolLauncher::ToolButton17Click()
{
    startDesigner(Options.ReportsDesigner, QStringLiteral("Oracle*Reports Designer"),
                  QStringLiteral("Oracle*Reports files (*.rdf)|*.rdf"), QStringLiteral("rdf"));
}

void ToolLauncher::startNamedTool(QString &path, const QString &title, const QString &copyright, const QString &webAddress)
{
    // Unlike the designers, these tools get no file dialog and no arguments; only the confirmed
    // path is started.
    handled([&] {
        askPath(path, title, copyright, webAddress);
        vandrel::ProgramStart start;
        start.program = path;
        vandrel::startProgramOrSay(m_window, start);
    });
}

void ToolLauncher::btnTelnetClick() { startNamedTool(Options.TelnetClient, QStringLiteral("Telnet Client"), {}, {}); }
void ToolLauncher::ToolButton32Click() { startNamedTool(Options.Netterm, QStringLiteral("NetTerm"), NettermCopyright, {}); }
void ToolLauncher::ToolButton20Click() { startNamedTool(Options.FtpClient, QStringLiteral("Ftp Client"), {}, {}); }
void ToolLauncher::btnMailClick() { startNamedTool(Options.MailClient, QStringLiteral("Mail Client"), {}, {}); }

void ToolLauncher::tbAppsSCClick()
{
    startNamedTool(Options.SmartClient, QStringLiteral("Oracle Applications (SmartClient)"), OracleCopyright, OracleAddress);
}

void ToolLauncher::ToolButton22Click()
{
    startNamedTool(Options.GLDI, QStringLiteral("GL Desktop Integrator"), OracleCopyright, OracleAddress);
}

void ToolLauncher::startFixedTool(FixedTool tool)
{
    const FixedToolCommand &command = fixedTool(tool);
    // An unavailable tool shows the command's reason in a message and starts nothing.
    if (!command.available()) {
        vandrel::showPlainMessage(m_window, command.reason);
        return;
    }
    vandrel::ProgramStart start;
    start.program = command.program;
    // The stored program and arguments are passed on unchanged.
    start.arguments = command.arguments;
    vandrel::startProgramOrSay(m_window, start);
}

void ToolLauncher::btnregeditClick() { startFixedTool(FixedTool::Regedit); }
void ToolLauncher::btnwinipcfgClick() { startFixedTool(FixedTool::Winipcfg); }
void ToolLauncher::btnTaskmanClick() { startFixedTool(FixedTool::TaskManager); }
void ToolLauncher::TaskManager1Click() { startFixedTool(FixedTool::TaskManager); }
void ToolLauncher::btnExplorerClick() { startFixedTool(FixedTool::Explorer); }
void ToolLauncher::btnDosClick() { startFixedTool(FixedTool::DosWindow); }
void ToolLauncher::btnnetscapeClick() { startFixedTool(FixedTool::Netscape); }
void ToolLauncher::btnIexplorerClick() { startFixedTool(FixedTool::InternetExplorer); }
void ToolLauncher::btnwinzipClick() { startFixedTool(FixedTool::Winzip); }
void ToolLauncher::btncalcClick() { startFixedTool(FixedTool::Calculator); }

void ToolLauncher::openDocumentOfType(const QString &filter, const QString &extension)
{
    const QString file = chooseFile(filter, extension);
    // A cancelled dialog ends here without a message.
    if (file.isEmpty())
        return;
    try {
        vandrel::processLauncher().openDocument(file);
    } catch (const vandrel::Error &error) {
        // Only vandrel::Error is caught and shown as a plain message; this path does not go
        // through handled, so other exception types are not caught here.
        vandrel::showPlainMessage(m_window, error.message());
    }
}

// Each document handler passes its extension with the "*." prefix, which chooseFile strips.
void ToolLauncher::btnWordClick() { openDocumentOfType(QStringLiteral("Microsoft Word files (*.doc)|*.doc"), QStringLiteral("*.doc")); }
void ToolLauncher::btnExcelClick() { openDocumentOfType(QStringLiteral("Excel files (*.xls)|*.XLS"), QStringLiteral("*.xls")); }
void ToolLauncher::btnTextClick() { openDocumentOfType(QStringLiteral("Text files (*.txt)|*.TXT"), QStringLiteral("*.txt")); }
void ToolLauncher::btnWriteClick() { openDocumentOfType(QStringLiteral("Microsoft Write files (*.wri)|*.WRI"), QStringLiteral("*.wri")); }
void ToolLauncher::btnHelpClick() { openDocumentOfType(QStringLiteral("help files (*.hlp)|*.HLP"), QStringLiteral("*.hlp")); }

void ToolLauncher::Contents2Click()
{
    try {
        // The contents page is a relative data path with backslash separators, resolved by
        // resolveDataPath before the platform opens it.
        vandrel::processLauncher().openDocument(vandrel::resolveDataPath(QStringLiteral("Html\\SQL.htm")));
    } catch (const vandrel::Error &error) {
        vandrel::showPlainMessage(m_window, error.message());
    }
}

void ToolLauncher::openHelpText(const QString &caption, const QString &path)
{
    // The help text opens in an editable help window, and any std::exception reaches the window's
    // error handler through handled.
    handled([&] { vandrel::showHelpWindow(caption, path, vandrel::HelpText::Editable); });
}

void ToolLauncher::ExplainPlan1Click()
{
    openHelpText(QStringLiteral("Explain Plan - Interpreting Execution Plans"), QStringLiteral("Rtf\\Explain.rtf"));
}

void ToolLauncher::RuleOptimizer1Click() { openHelpText(QStringLiteral("Rule Optimizer Rankings"), QStringLiteral("Rtf\\Rules.rtf")); }
void ToolLauncher::OptimizerHints1Click() { openHelpText(QStringLiteral("Optimizer Hints"), QStringLiteral("Rtf\\Hints.rtf")); }

} // namespace hub

#include "moc_ToolLauncher.cpp"
