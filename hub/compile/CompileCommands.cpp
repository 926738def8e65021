/*
 * Connects the tree's popup menu, the two tree compile actions and the source pane's compile
 * action to statements run on the PopupQuery data set. Each command takes the selected node only
 * if it has source text and runs a statement through runPopupQuery. It then uses the returned
 * warning code to set the node's invalid mark, show a message and have the host list errors. An
 * exception from a command goes to the host's HandleExcepts, or is rethrown when none is set.
 */
#include "compile/CompileCommands.h"

#include "compile/CompileStatements.h"

#include "MainFormUi.h"
#include "apperror/ApplicationErrors.h"
#include "db/DataSet.h"
#include "tree/SchemaTree.h"
#include "widgets/Messages.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

namespace hub {

CompileCommands::CompileCommands(Ui::TfrmMainForm &form, CompileCommandsHost host, QObject *parent)
    : QObject(parent), m_form(form), m_host(std::move(host))
{
    // A child of this object, running on the host's session; every compile statement of the three
    // commands goes through it.
    PopupQuery = new vdb::DataSet(this);
    PopupQuery->setObjectName(QStringLiteral("PopupQuery"));
    PopupQuery->setSession(m_host.session);

    // The menu is optional; without it the tree compile items keep whatever enabled state and
    // captions they already had.
    if (m_host.PopupTreeMenu)
        connect(m_host.PopupTreeMenu, &QMenu::aboutToShow, this, &CompileCommands::PopupTreeMenuPopup);
    connect(form.Compile1, &QAction::triggered, this, &CompileCommands::Compile1Click);
    connect(form.CompileDebug1, &QAction::triggered, this, &CompileCommands::CompileDebug1Click);
    connect(form.Compile2, &QAction::triggered, this, &CompileCommands::Compile2Click);
    connect(form.tbMemoRun, &QToolButton::clicked, this, &CompileCommands::Compile2Click);
    // Ctrl+S works while the source editor has the focus.
    form.DCMemo1->addAction(form.Compile2);
}

template <typename F>
void CompileCommands::handled(F &&body)
{
    // A caught error goes to the host's handler and the command simply ends; with no handler set,
    // the exception is rethrown to the slot's caller.
    try {
        body();
    } catch (const std::exception &error) {
        if (m_host.HandleExcepts)
            m_host.HandleExcepts(error);
        else
            throw;
    }
}

SchemaNode *CompileCommands::compilableNode() const
{
    SchemaNode *node = m_host.tree->selectedNode();
    // Null for a folder node (no explorer object) or for an object without source text, so both
    // commands do nothing there.
    return node && HasSourceText(explorerObject(node)) ? node : nullptr;
}

void CompileCommands::PopupTreeMenuPopup()
{
    SchemaNode *node = m_host.tree->selectedNode();
    if (!node)
        return;
    QAction *compile = m_form.Compile1;
    QAction *debug = m_form.CompileDebug1;
    const TExplorerObject *item = explorerObject(node);
    // A folder disables both items but leaves their captions from the previous popup unchanged.
    if (!item) { // a folder
        compile->setEnabled(false);
        debug->setEnabled(false);
        return;
    }
    const bool compilable = HasSourceText(item);
    compile->setEnabled(compilable);
    debug->setEnabled(compilable);
    if (compilable) {
        compile->setText(compiletext::compileCaption(item->ObjectType, item->ObjectName, false));
        debug->setText(compiletext::compileCaption(item->ObjectType, item->ObjectName, true));
    } else {
        compile->setText(compiletext::notCompilableCaption(item->ObjectType, item->ObjectName));
        debug->setText(compiletext::notCompilableCaption(item->ObjectType, item->ObjectName));
    }
}

int CompileCommands::runPopupQuery(const QString &text)
{
    // Closing first lets the data set take the new text even when a previous run left it open.
    PopupQuery->close();
    PopupQuery->setSqlText(text);
    PopupQuery->execute();
    const int code = PopupQuery->warningCode();
    PopupQuery->close(); // a text that was a query leaves nothing open
    return code;
}

void CompileCommands::Compile1Click() { handled([this] { alterCompile(false); }); }
void CompileCommands::CompileDebug1Click() { handled([this] { alterCompile(true); }); }
void CompileCommands::Compile2Click() { handled([this] { storeSourceText(); }); }

void CompileCommands::alterCompile(bool debug)
{
    SchemaNode *node = compilableNode();
    if (!node)
        return;
    // Copied, so the later steps use the object's values as they were at the start of the command.
    const TExplorerObject item = *explorerObject(node);
    const QString &kind = item.ObjectType;
    const int code = runPopupQuery(compiletext::alterCompileStatement(kind, item.Owner, item.ObjectName, debug));
    // A nonzero warning code sets InvalidMark; zero clears the state picture with -1.
    m_host.tree->setStateIndex(node, code != 0 ? InvalidMark : -1);
    vandrel::showPlainMessage(m_host.window, code != 0 ? compiletext::hasErrorsMessage(kind, item.ObjectName)
                                                       : compiletext::recompiledMessage(kind, item.ObjectName, debug));
    // Called to fill the error pane; its true/false result is ignored, the mark having already
    // been set from the warning code.
    m_host.CheckSourceErrors(item.Owner, kind, item.ObjectName);
}

void CompileCommands::storeSourceText()
{
    SchemaNode *node = compilableNode();
    if (!node)
        return;
    const TExplorerObject item = *explorerObject(node);
    const QString &kind = item.ObjectType;
    const int code = runPopupQuery(m_form.DCMemo1->text()); // the user's own statement, unchanged
    QString message;
    if (code != 0) {
        // Completed with a warning: stored, but with errors when the dictionary lists
        // any; otherwise the compile failed for another reason and the mark stays.
        if (m_host.CheckSourceErrors(item.Owner, kind, item.ObjectName)) {
            m_host.tree->setStateIndex(node, InvalidMark);
            message = compiletext::compiledWithErrorsMessage(kind, item.ObjectName);
        } else {
            message = compiletext::compileFailedMessage(kind, item.ObjectName);
        }
    } else {
        // Cleared before the error check, then set again from its result, so a clean compile ends
        // with no mark.
        m_host.tree->setStateIndex(node, -1);
        const bool errors = m_host.CheckSourceErrors(item.Owner, kind, item.ObjectName);
        m_host.tree->setStateIndex(node, errors ? InvalidMark : -1);
        message = errors ? compiletext::compiledWithErrorsMessage(kind, item.ObjectName)
                         : compiletext::compiledMessage(kind, item.ObjectName);
    }
    vandrel::showPlainMessage(m_host.window, message);
}

} // namespace hub

#include "moc_CompileCommands.cpp"
