#pragma once
#include <QObject>
#include <QPointer>
#include <QString>
#include <exception>
#include <functional>

class QMenu;
class QWidget;

namespace Ui {
class TfrmMainForm;
}
namespace vdb {
class DataSet;
class Session;
}

namespace hub {

class SchemaNode;
class SchemaTree;
class TExplorerObject;

// The window's parts the compile commands use.
struct CompileCommandsHost {
    QWidget *window = nullptr;          // parent of the outcome messages
    SchemaTree *tree = nullptr;         // the selected node, and its invalid mark
    QMenu *PopupTreeMenu = nullptr;     // the tree's popup menu
    vdb::Session *session = nullptr;    // MainSession1
    // Lists the object's compile errors in the error pane; true when there are any.
    std::function<bool(const QString &owner, const QString &kind, const QString &name)> CheckSourceErrors;
    std::function<void(const std::exception &)> HandleExcepts;
};

// Recompiling the selected object of the schema tree: the tree menu's "ALTER ... COMPILE"
// and "ALTER ... COMPILE DEBUG" recompile its stored source; the source pane's "Compile
// (Save to Database)" (Ctrl+S, the pane's Execute button) runs the pane's text as it
// stands, normally a "Create Or Replace" statement. Each acts only on an object with
// source text; afterwards the node's invalid mark follows the outcome, a plain message
// reports it and the error pane lists the object's errors.
//
// A statement that compiles with errors completes with a warning code; anything the
// database refuses outright goes to the window's error handler, with no message and no
// change to the mark or the error pane.
class CompileCommands : public QObject {
    Q_OBJECT
public:
    CompileCommands(Ui::TfrmMainForm &form, CompileCommandsHost host, QObject *parent = nullptr);

    // The query every compile statement runs through (on the window's session).
    vdb::DataSet *PopupQuery = nullptr;

    // The invalid mark of the tree's state pictures.
    static constexpr int InvalidMark = 9;

public slots:
    // The tree menu is about to show: its items follow the selected object.
    void PopupTreeMenuPopup();
    void Compile1Click();
    void CompileDebug1Click();
    void Compile2Click();

private:
    // The selected node when its object has source text, else null.
    SchemaNode *compilableNode() const;
    void alterCompile(bool debug);
    void storeSourceText();
    // Runs one statement text on PopupQuery; returns its warning code (0: none).
    int runPopupQuery(const QString &text);
    template <typename F>
    void handled(F &&body);

    Ui::TfrmMainForm &m_form;
    CompileCommandsHost m_host;
};

} // namespace hub
