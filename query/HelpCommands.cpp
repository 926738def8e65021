/*
 * Connects the Help menu's actions and the TkProf page's help button to handlers that open help.
 * Contents checks that the resolved HTML page exists and then hands it to the desktop. The four
 * text items each pass a caption and file pair to the help window, read-only. Each handler runs
 * its work through runReported together with the window's error handler.
 */
#include "HelpCommands.h"

#include "ReportedFailure.h"
#include "SQLFormUi.h"
#include "core/DataPaths.h"
#include "core/Errors.h"
#include "help/HelpWindow.h"
#include "process/ProcessLauncher.h"

#include <QFileInfo>
#include <QPushButton>

namespace query {

// Each pair gives the help window's caption and the file handed unchanged to showHelpWindow.
const HelpCommands::HelpText HelpCommands::ExplainPlanText = {
    QStringLiteral("Explain Plan - Interpreting Execution Plans"), QStringLiteral("rtf\\Explain.rtf")};
const HelpCommands::HelpText HelpCommands::RuleOptimizerText = {QStringLiteral("Rule Optimizer Rankings"),
                                                                QStringLiteral("rtf\\Rules.rtf")};
const HelpCommands::HelpText HelpCommands::OptimizerHintsText = {QStringLiteral("Optimizer Hints"),
                                                                 QStringLiteral("rtf\\Hints.rtf")};
const HelpCommands::HelpText HelpCommands::TkProfText = {QStringLiteral("TkProf - SQL Tracing Utility"),
                                                         QStringLiteral("rtf\\tkprof.rtf")};
const QString HelpCommands::HelpPage = QStringLiteral("Html\\query.htm");

// The window is the parent, so these connections go when the window does.
HelpCommands::HelpCommands(Ui::SQLForm &form, QWidget *window, ErrorHandler handleError)
    : QObject(window), m_window(window), m_handleError(std::move(handleError))
{
    connect(form.Contents1, &QAction::triggered, this, &HelpCommands::Contents1Click);
    connect(form.ExplainPlan1, &QAction::triggered, this, &HelpCommands::ExplainPlan1Click);
    connect(form.RuleOptimizer1, &QAction::triggered, this, &HelpCommands::RuleOptimizer1Click);
    connect(form.OptimizerHints1, &QAction::triggered, this, &HelpCommands::OptimizerHints1Click);
    connect(form.Tkprof1, &QAction::triggered, this, &HelpCommands::Tkprof1Click);
    connect(form.fcShapeBtn1, &QPushButton::clicked, this, &HelpCommands::fcShapeBtn1Click);
}

void HelpCommands::Contents1Click()
{
    runReported(m_handleError, [] {
        // The desktop says nothing when a page is missing: the program does.
        const QString page = vandrel::resolveDataPath(HelpPage);
        // The error names HelpPage as written, not the resolved path.
        if (!QFileInfo::exists(page))
            throw vandrel::Error(QStringLiteral("The help page \"%1\" was not found.").arg(HelpPage));
        vandrel::processLauncher().openDocument(page);
    });
}

// Shared by the four text slots, so each failure takes the same route to the error handler.
void HelpCommands::show(const HelpText &text)
{
    runReported(m_handleError, [&text] { vandrel::showHelpWindow(text.caption, text.file, vandrel::HelpText::ReadOnly); });
}

void HelpCommands::ExplainPlan1Click() { show(ExplainPlanText); }
void HelpCommands::RuleOptimizer1Click() { show(RuleOptimizerText); }
void HelpCommands::OptimizerHints1Click() { show(OptimizerHintsText); }
void HelpCommands::Tkprof1Click() { show(TkProfText); }
// The TkProf page's Help button shows the same text as the menu item.
void HelpCommands::fcShapeBtn1Click() { Tkprof1Click(); }

} // namespace query

#include "moc_HelpCommands.cpp"
