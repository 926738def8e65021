#pragma once
#include <QMainWindow>
#include <exception>
#include <memory>

class QMenu;

namespace Ui {
class TfrmMainForm;
}
namespace vdb {
class DataSet;
class Session;
}
namespace vandrel {
class EditorShortcutGuard;
class LogonController;
}

namespace hub {

class CompileCommands;
class DatabaseViews;
class FolderQueries;
class ObjectPropertiesController;
class ObjectTabsController;
class OwnerTableChooser;
class ResultGridController;
class SchemaTree;
class SourceController;
class SourcePaneCommands;
class StatusPanels;
class ToolLauncher;
class WorkbenchCommands;

// The workbench's main window around its one database session: the header with the tool
// pages, the owner and table/view band, the schema tree, the object tabs with the result
// grid, record view, property list and source pane, and the status bar.
//
// The components come from MainForm.ui, each named as the window's design names it. The
// window's handlers are thin: each concern lives in a class of its own (the connection,
// the settings, the owner and table/view choice, the error handler, the status panels),
// and further concerns join the same way.
//
// Every handler that can fail hands its exception to HandleExcepts, and so does the
// application object for anything that escapes an event (GuardedApplication).
class TfrmMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmMainForm(QWidget *parent = nullptr);
    ~TfrmMainForm() override;

    // The components of the form.
    Ui::TfrmMainForm &form() const { return *ui; }
    vdb::Session *MainSession1 = nullptr;
    vdb::DataSet *dbsetGrid = nullptr;
    vandrel::LogonController &connection() const { return *m_connection; }
    OwnerTableChooser &ownerTable() const { return *m_ownerTable; }
    StatusPanels &statusPanels() const { return *m_status; }
    // The schema tree over Browser, with its explorer objects.
    SchemaTree &schemaTree() const { return *m_schemaTree; }
    ObjectTabsController &objectTabs() const { return *m_objectTabs; }
    // The result grid (every view fills it through RunGridQuery) and the source pane's
    // commands.
    ResultGridController &resultGrid() const { return *m_resultGrid; }
    SourcePaneCommands &sourcePane() const { return *m_sourcePane; }
    // The selected tree node's properties and columns, and the source pane's texts.
    ObjectPropertiesController &objectProperties() const { return *m_properties; }
    SourceController &sourceTexts() const { return *m_source; }
    // The tree folders' grid queries, the compile commands, and the database and
    // Applications views.
    FolderQueries &folderQueries() const { return *m_folderQueries; }
    CompileCommands &compileCommands() const { return *m_compile; }
    DatabaseViews &databaseViews() const { return *m_databaseViews; }
    // The starts of programs, tools, documents and help; the smaller commands (font,
    // colour, Multi-Org, export, options, the tree toggle, the header's width, hover).
    ToolLauncher &toolLauncher() const { return *m_tools; }
    WorkbenchCommands &commands() const { return *m_commands; }

    // The source pane's text and the error pane's compile errors of an object.
    void QuerySource(const QString &kind, const QString &owner, const QString &name);
    bool CheckSourceErrors(const QString &owner, const QString &kind, const QString &name);

    // The application's error handler: "Oracle Error: " or "Non Oracle Error: " and the
    // message in an error dialog, after the help or sigh sound when sound effects are on.
    // It never ends the program.
    void HandleExcepts(const std::exception &error);

public slots:
    // Creation: the hand cursor, the error handler, the settings and, when connected,
    // a fresh owner list and tree. File "Connect" runs it again.
    void FormCreate();
    void FormShow();
    // Writes the settings and ends the program.
    void FormClose();

    void BtnConnectClick();
    void Connect1Click();
    void BtnCloseClick();
    void Exit1Click();
    void ToolBarUserClick();

    // Resets the schema tree to its root folders.
    void ClearBrowser();

    // The owner and table/view boxes.
    void dbcbOwnerEnter();
    void dbcbOwnerExit();
    void dbcbOwnerCloseUp(bool modified);
    void dbcbOwnerClick();
    void dbcbOwnerDropDown();
    void dbcbOwnerKeyPress();
    void dbcbTableClick();
    void dbcbTableDropDown();
    void dbcbTableKeyPress();
    void dbcbTableCloseUp();
    void wwDBEdit1Change();

    // The tree's current node changed: its properties, columns or source.
    void BrowserChange();

    // The tree panel's width follows the splitter (kept for the settings).
    void Splitter1Moved();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectComponents();
    void setUpObjectTabs();
    void createObjectTabs();
    void createSchemaTree();
    void createTreeAndViewCommands(QMenu *treeMenu);
    void applyHandCursor();
    void showConnected();
    void startFreshTree();
    // "OWNER.NAME" of the owner and table/view boxes.
    QString boxesTable() const;
    void applyBrowserWidth(int width);
    int browserWidth() const;
    void applyWindowColor(quint32 bgr);
    // Runs a handler's body; an exception goes to HandleExcepts.
    template <typename F>
    void handled(F &&body);

    std::unique_ptr<Ui::TfrmMainForm> ui;
    vandrel::LogonController *m_connection = nullptr;
    OwnerTableChooser *m_ownerTable = nullptr;
    StatusPanels *m_status = nullptr;
    SchemaTree *m_schemaTree = nullptr;
    ObjectTabsController *m_objectTabs = nullptr;
    SourceController *m_source = nullptr;
    ObjectPropertiesController *m_properties = nullptr;
    vandrel::EditorShortcutGuard *m_shortcutGuard = nullptr;
    ResultGridController *m_resultGrid = nullptr;
    SourcePaneCommands *m_sourcePane = nullptr;
    FolderQueries *m_folderQueries = nullptr;
    CompileCommands *m_compile = nullptr;
    DatabaseViews *m_databaseViews = nullptr;
    ToolLauncher *m_tools = nullptr;
    WorkbenchCommands *m_commands = nullptr;
    int m_pendingBrowserWidth = -1; // applied once the splitter has its real width
    bool m_closed = false;
};

// The program's main window while it exists.
extern TfrmMainForm *frmMainForm;

} // namespace hub
