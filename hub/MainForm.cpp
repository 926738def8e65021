#include "MainForm.h"

#include "dbwidgets/LookupCombo.h"
#include "OwnerTableChooser.h"
#include "PopupMenus.h"
#include "StatusPanels.h"
#include "ToolLauncher.h"
#include "WorkbenchCommands.h"
#include "WorkbenchPictures.h"
#include "WorkbenchSettings.h"
#include "WorkbenchSounds.h"
#include "tree/SchemaTree.h"
#include "compile/CompileCommands.h"
#include "folders/FolderQueries.h"
#include "views/DatabaseViews.h"
#include "grid/ResultGridController.h"
#include "memo/SourcePaneCommands.h"
#include "source/ObjectProperties.h"
#include "source/SourcePane.h"
#include "sqlthread/SQLThread.h"
#include "tabs/ObjectTabsController.h"
#include "apperror/ApplicationErrors.h"
#include "filter/FilterErrors.h"
#include "widgets/Colors.h"
#include "db/DataSet.h"
#include "db/DisplayFormat.h"
#include "db/Session.h"
#include "options/OptionsRec.h"
#include "shell/EditorShortcutGuard.h"
#include "shell/ErrorReporter.h"
#include "shell/HandCursor.h"
#include "shell/LogonController.h"
#include "shell/ProgramProfiles.h"
#include "MainFormUi.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QToolButton>

namespace hub {

TfrmMainForm *frmMainForm = nullptr;

namespace {
// The tree panel's width before the settings name one.
constexpr int DesignBrowserWidth = 200;
// The compile-error list's height at start.
constexpr int ErrorListHeight = 78;
// Dates in grids and edits: month, day, four-digit year.
const QString ShortDateFormat = QStringLiteral("MM/dd/yyyy");

} // namespace

template <typename F>
void TfrmMainForm::handled(F &&body)
{
    try {
        body();
    } catch (const std::exception &error) {
        HandleExcepts(error);
    } catch (...) {
        vandrel::handleCurrentException();
    }
}

TfrmMainForm::TfrmMainForm(QWidget *parent) : QMainWindow(parent), ui(std::make_unique<Ui::TfrmMainForm>())
{
    ui->setupUi(this);
    if (!frmMainForm)
        frmMainForm = this;

    MainSession1 = new vdb::Session(this);
    MainSession1->setObjectName(QStringLiteral("MainSession1"));
    // Grid queries run on the session in background threads while the window keeps
    // using it for the owner list and the tree.
    MainSession1->setThreadSafe(true);
    MainSession1->setRollbackOnDisconnect(false);
    MainSession1->setIsolationLevel(vdb::IsolationLevel::Serializable);

    dbsetGrid = new vdb::DataSet(this);
    dbsetGrid->setObjectName(QStringLiteral("dbsetGrid"));
    dbsetGrid->setSession(MainSession1);

    m_connection = new vandrel::LogonController(vandrel::workbenchProfile(), MainSession1, this, this);
    m_ownerTable = new OwnerTableChooser(MainSession1, ui->dbcbOwner, ui->dbcbTable, ui->wwDBEdit1, this);
    m_status = new StatusPanels(ui->fcStatusBar2, this);
    m_shortcutGuard = new vandrel::EditorShortcutGuard(this, vandrel::EditorShortcutGuard::Views::Copy);
    m_resultGrid = new ResultGridController(*ui, dbsetGrid, this);
    m_sourcePane = new SourcePaneCommands(*ui, m_status->FunctionPanel, this);
    m_source = new SourceController(MainSession1,
                                    {ui->DCMemo1, ui->DCMemoErrors, ui->fcLabel2, ui->PanelMemoBack, ui->wwDBGrid1,
                                     ui->wwRecordViewPanel1},
                                    this);
    m_properties = new ObjectPropertiesController(
        MainSession1,
        {this, ui->ListView, ui->PBox, ui->DCMemo1, ui->PanelMemoBack, [this] { return m_resultGrid->shownTable(); },
         [this](const QString &heading) { ui->fcLabel2->setText(heading); }},
        m_source, [this](const std::exception &error) { HandleExcepts(error); }, this);
    connect(m_resultGrid, &ResultGridController::shownChanged, m_properties, &ObjectPropertiesController::placeList);
    qApp->installEventFilter(m_shortcutGuard);
    auto handler = [this](const std::exception &error) { HandleExcepts(error); };
    m_tools = new ToolLauncher(*ui, MainSession1, handler, this);
    WorkbenchCommands::Parts commandParts;
    commandParts.window = this;
    commandParts.session = MainSession1;
    commandParts.grid = dbsetGrid;
    commandParts.clock = m_status->Timer1;
    commandParts.queryRunning = [this] { return m_resultGrid->isQueryRunning(); };
    commandParts.terminateQuery = [this] { m_resultGrid->sbAbortClick(); };
    commandParts.handleError = handler;
    m_commands = new WorkbenchCommands(*ui, std::move(commandParts));

    applyWorkbenchPictures(this);
    makeMemoPopupMenu(*ui, this);
    QMenu *treeMenu = makeTreePopupMenu(*ui, this);
    setUpObjectTabs();
    createObjectTabs();
    createSchemaTree();
    createTreeAndViewCommands(treeMenu);
    applyBrowserWidth(DesignBrowserWidth);
    connectComponents();

    handled([this] { FormCreate(); });
}

TfrmMainForm::~TfrmMainForm()
{
    // A grid request still running uses the session and the data set: it ends first,
    // while every concern and widget is still whole (waiting for it lets queued calls
    // run, a combo's close-up among them).
    TSQLThread::breakAndWait(dbsetGrid);
    // Nothing the boxes tell from here on (a focus change as the widgets go) reaches the
    // handlers of concerns that are gone.
    ui->dbcbOwner->disconnect(this);
    ui->dbcbTable->disconnect(this);
    // The concerns hold the form's widgets, which go before the window's other children:
    // the concerns go next.
    delete m_schemaTree;
    m_schemaTree = nullptr;
    delete m_ownerTable;
    m_ownerTable = nullptr;
    // The commands watch the header panel and the buttons through the form: as the
    // window goes it hides its children, which would reach them after the form.
    delete m_commands;
    m_commands = nullptr;
    // The property list watches the source pane and asks the grid what it shows.
    delete m_properties;
    m_properties = nullptr;
    // The error handler and the global name point at this window: neither outlives it.
    vandrel::setApplicationErrorHandler({});
    vfilter::setFilterErrorHandler({});
    if (frmMainForm == this)
        frmMainForm = nullptr;
}

void TfrmMainForm::setUpObjectTabs()
{
    for (const QString &caption : objectTabCaptions())
        ui->TabControl1->addTab(caption);
    ui->TabControl1->setExpanding(false);
    ui->TabControl1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed); // as high as its tabs
    ui->TabControl1->updateGeometry(); // a hidden tab bar does not tell its layout about new tabs
}

void TfrmMainForm::createSchemaTree()
{
    SchemaTreeHost host;
    host.owner = [this] { return m_ownerTable->owner(); };
    host.focusOwner = [this] { ui->dbcbOwner->setFocus(); };
    host.showTableName = [this](const QString &name) { ui->dbcbTable->setEditText(name); };
    host.hideSourcePane = [this] { ui->PanelMemoBack->hide(); };
    host.handleError = [this](const std::exception &error) { HandleExcepts(error); };
    host.glyph = &m_status->glyph();
    m_schemaTree = new SchemaTree(ui->Browser, MainSession1, Options, std::move(host), this);
    m_schemaTree->connectTreeBar(ui->sbExpand, ui->sbCollapse, ui->sbCollapseAll);
}

void TfrmMainForm::createObjectTabs()
{
    ObjectTabsHost host;
    host.TabControl1 = ui->TabControl1;
    host.dbcbOwner = ui->dbcbOwner;
    host.dbcbTable = ui->dbcbTable;
    host.wwDBEdit1 = ui->wwDBEdit1;
    host.fcLabel2 = ui->fcLabel2;
    host.FunctionPanel = m_status->FunctionPanel;
    host.glyph = &m_status->glyph();
    host.Timer1 = m_status->Timer1;
    host.PanelMemoBack = ui->PanelMemoBack;
    host.wwDBGrid1 = ui->wwDBGrid1;
    host.runGridQuery = [this](const GridStatement &statement) {
        // Every tab shows the table of the boxes.
        return m_resultGrid->RunGridQuery(statement.lines, statement.variables, boxesTable());
    };
    host.HandleExcepts = [this](const std::exception &error) { HandleExcepts(error); };
    host.soundEffects = [] { return Options.SoundEffects; };
    m_objectTabs = new ObjectTabsController(std::move(host), this);
}

void TfrmMainForm::createTreeAndViewCommands(QMenu *treeMenu)
{
    const auto handler = [this](const std::exception &error) { HandleExcepts(error); };

    FolderQueriesHost folders;
    folders.tree = m_schemaTree;
    folders.tabs = m_objectTabs;
    folders.dbcbOwner = ui->dbcbOwner;
    folders.dbcbTable = ui->dbcbTable;
    folders.wwDBEdit1 = ui->wwDBEdit1;
    folders.fcLabel2 = ui->fcLabel2;
    folders.FunctionPanel = m_status->FunctionPanel;
    folders.TabControl1 = ui->TabControl1;
    folders.wwDBGrid1 = ui->wwDBGrid1;
    // The folders write their object into the boxes before they show it.
    folders.runGridQuery = [this](const GridStatement &statement) {
        return m_resultGrid->RunGridQuery(statement.lines, statement.variables, boxesTable());
    };
    folders.clearGrid = [this] { m_resultGrid->clearGrid(); };
    folders.QuerySource = [this](const QString &kind, const QString &owner, const QString &name) {
        QuerySource(kind, owner, name);
    };
    folders.HandleExcepts = handler;
    m_folderQueries = new FolderQueries(std::move(folders), this);

    CompileCommandsHost compile;
    compile.window = this;
    compile.tree = m_schemaTree;
    compile.PopupTreeMenu = treeMenu;
    compile.session = MainSession1;
    compile.CheckSourceErrors = [this](const QString &owner, const QString &kind, const QString &name) {
        return CheckSourceErrors(owner, kind, name);
    };
    compile.HandleExcepts = handler;
    m_compile = new CompileCommands(*ui, std::move(compile), this);

    DatabaseViewsHost views;
    views.fcLabel2 = ui->fcLabel2;
    views.FunctionPanel = m_status->FunctionPanel;
    views.wwDBGrid1 = ui->wwDBGrid1;
    views.runGridQuery = [this](const QStringList &lines) { return m_resultGrid->RunGridQuery(lines); };
    views.HandleExcepts = handler;
    m_databaseViews = new DatabaseViews(std::move(views), this);
    m_databaseViews->connectButtons(*ui);
}

void TfrmMainForm::connectComponents()
{
    connect(ui->Connect1, &QAction::triggered, this, &TfrmMainForm::Connect1Click);
    connect(ui->Exit1, &QAction::triggered, this, &TfrmMainForm::Exit1Click);
    for (QAbstractButton *button : {static_cast<QAbstractButton *>(ui->BtnConnect), static_cast<QAbstractButton *>(ui->sbConnect)})
        connect(button, &QAbstractButton::clicked, this, &TfrmMainForm::BtnConnectClick);
    for (QAbstractButton *button : {static_cast<QAbstractButton *>(ui->BtnClose), static_cast<QAbstractButton *>(ui->sbClose)})
        connect(button, &QAbstractButton::clicked, this, &TfrmMainForm::BtnCloseClick);
    ui->ToolBarUser->installEventFilter(this);
    ui->Splitter1->installEventFilter(this);
    // A wider window widens the object tabs; the tree keeps its width.
    ui->Splitter1->setStretchFactor(0, 0);
    ui->Splitter1->setStretchFactor(1, 1);
    // The error list under the source starts at its design height; its splitter can
    // enlarge it, and a taller window gives the room to the source.
    ui->SplitterMemo->setStretchFactor(0, 1);
    ui->SplitterMemo->setStretchFactor(1, 0);
    ui->SplitterMemo->setSizes({QWIDGETSIZE_MAX, ErrorListHeight});

    LookupCombo *owner = ui->dbcbOwner;
    connect(owner, &LookupCombo::entered, this, &TfrmMainForm::dbcbOwnerEnter);
    connect(owner, &LookupCombo::exited, this, &TfrmMainForm::dbcbOwnerExit);
    connect(owner, &LookupCombo::closedUp, this, &TfrmMainForm::dbcbOwnerCloseUp);
    connect(owner, &LookupCombo::chosen, this, &TfrmMainForm::dbcbOwnerClick);
    connect(owner, &LookupCombo::droppedDown, this, &TfrmMainForm::dbcbOwnerDropDown);
    connect(owner, &LookupCombo::keyPressed, this, &TfrmMainForm::dbcbOwnerKeyPress);
    LookupCombo *table = ui->dbcbTable;
    connect(table, &LookupCombo::chosen, this, &TfrmMainForm::dbcbTableClick);
    connect(table, &LookupCombo::droppedDown, this, &TfrmMainForm::dbcbTableDropDown);
    connect(table, &LookupCombo::keyPressed, this, &TfrmMainForm::dbcbTableKeyPress);
    connect(table, &LookupCombo::closedUp, this, &TfrmMainForm::dbcbTableCloseUp);
    connect(ui->wwDBEdit1, &QLineEdit::textChanged, this, &TfrmMainForm::wwDBEdit1Change);

    connect(ui->Splitter1, &QSplitter::splitterMoved, this, &TfrmMainForm::Splitter1Moved);
    connect(m_schemaTree, &SchemaTree::currentNodeChanged, this, &TfrmMainForm::BrowserChange);
}

void TfrmMainForm::applyHandCursor()
{
    const QCursor hand = vandrel::handCursor();
    ui->Browser->setCursor(hand);
    ui->TabControl1->setCursor(hand);
    ui->wwDBNavigator1->setCursor(hand);
    for (QToolButton *button : findChildren<QToolButton *>())
        button->setCursor(hand);
}

void TfrmMainForm::HandleExcepts(const std::exception &error)
{
    vandrel::ErrorReporter(vandrel::workbenchProfile()).report(this, error, Options.SoundEffects);
}

void TfrmMainForm::FormCreate()
{
    applyHandCursor();
    ui->Browser->setAutoExpandDelay(-1); // branches open only when asked to
    vandrel::setApplicationErrorHandler([this](const std::exception &error) { HandleExcepts(error); });
    // The filter dialog reports inside its own event loop; its errors come here too.
    vfilter::setFilterErrorHandler([this](QWidget *, const std::exception &error) { HandleExcepts(error); });
    Options.RowSelect = false;

    WorkbenchSettingsTargets targets;
    targets.window = this;
    targets.session = MainSession1;
    targets.grid = dbsetGrid;
    targets.options = &Options;
    targets.applyBrowserWidth = [this](int width) { applyBrowserWidth(width); };
    targets.browserWidth = [this] { return browserWidth(); };
    targets.applyColor = [this](quint32 bgr) { applyWindowColor(bgr); };
    readWorkbenchSettings(targets);

    if (!MainSession1->isConnected())
        return;
    setWindowTitle(m_connection->connectedCaption(MainSession1->logon()));
    setVisible(true);
    ui->wwDBGrid1->hide();
    m_ownerTable->openOwnerList();
    startFreshTree();
}

void TfrmMainForm::FormShow() { vdb::setDateDisplayFormat(ShortDateFormat); }

void TfrmMainForm::FormClose()
{
    if (m_closed)
        return;
    m_closed = true;
    // (No spreadsheet application is kept running by an export, so there is none to end.)
    handled([this] {
        WorkbenchSettingsTargets targets;
        targets.window = this;
        targets.session = MainSession1;
        targets.options = &Options;
        writeWorkbenchSettings(targets);
    });
    QCoreApplication::quit();
}

void TfrmMainForm::BtnConnectClick()
{
    handled([this] {
        playClick();
        if (m_connection->logOn())
            showConnected();
    });
}

void TfrmMainForm::showConnected()
{
    setWindowTitle(m_connection->connectedCaption(MainSession1->logon()));
    ui->Checkboxbtn->setChecked(false);
    for (QToolButton *button : {ui->sbExpand, ui->sbCollapse, ui->sbCollapseAll})
        button->setEnabled(true);
    ui->PanelTree->show();
    ui->Browser->setEnabled(true);
    ui->Browser->show();
    applyBrowserWidth(Options.BrowserWidth);
    setVisible(true);
    ui->wwDBGrid1->hide();
    m_ownerTable->openOwnerList();
    startFreshTree();
    ui->dbcbOwner->setFocus();
}

// A fresh tree: the explorer objects go with the nodes, the twelve root folders stay.
void TfrmMainForm::startFreshTree() { ClearBrowser(); }

void TfrmMainForm::ClearBrowser()
{
    // A fresh tree (another owner, a new logon) has no table whose columns could stand.
    m_properties->clearList();
    m_schemaTree->ClearBrowser();
}

QString TfrmMainForm::boxesTable() const { return m_ownerTable->owner() + u'.' + m_ownerTable->table(); }

void TfrmMainForm::Connect1Click() { handled([this] { FormCreate(); }); }

void TfrmMainForm::BtnCloseClick()
{
    handled([this] {
        playClick();
        close();
    });
}

void TfrmMainForm::Exit1Click() { BtnCloseClick(); }

void TfrmMainForm::ToolBarUserClick() { handled([] { playClick(); }); }

void TfrmMainForm::dbcbOwnerEnter() { Options.PreviousOwner = m_ownerTable->owner(); }

void TfrmMainForm::dbcbOwnerExit() { handled([this] { m_ownerTable->openTableList(); }); }

void TfrmMainForm::dbcbOwnerCloseUp(bool modified)
{
    handled([this, modified] {
        if (!m_ownerTable->ownerClosedUp(modified, Options.PreviousOwner))
            return;
        ClearBrowser();
        // A choice made while the window was not active never takes the focus out of the
        // box: the new owner's tables are listed here then (once).
        const vdb::DataSet *tables = m_ownerTable->tableList();
        if (!tables->isActive() || tables->variable(OwnerTableChooser::OwnerVariable).toString() != m_ownerTable->owner())
            m_ownerTable->openTableList();
    });
}

void TfrmMainForm::dbcbOwnerClick() { handled([] { playClick(); }); }
void TfrmMainForm::dbcbOwnerDropDown() { handled([] { playClick(); }); }
void TfrmMainForm::dbcbOwnerKeyPress() { handled([] { playKeyClick(); }); }
void TfrmMainForm::dbcbTableClick() { handled([] { playClick(); }); }
void TfrmMainForm::dbcbTableDropDown() { handled([] { playClick(); }); }
void TfrmMainForm::dbcbTableKeyPress() { handled([] { playKeyClick(); }); }

void TfrmMainForm::dbcbTableCloseUp() { m_objectTabs->dbcbTableCloseUp(); }

void TfrmMainForm::wwDBEdit1Change()
{
    QPalette palette = ui->wwDBEdit1->palette();
    palette.setColor(QPalette::Text, OwnerTableChooser::objectTypeColor(ui->wwDBEdit1->text()));
    ui->wwDBEdit1->setPalette(palette);
}

void TfrmMainForm::Splitter1Moved() { Options.BrowserWidth = browserWidth(); }

void TfrmMainForm::applyBrowserWidth(int width)
{
    // The splitter can place its handle only once it has its real width; until then the
    // width waits (see eventFilter).
    QSplitter *splitter = ui->Splitter1;
    const int room = splitter->width() - splitter->handleWidth();
    if (!splitter->isVisible() || room <= 0) {
        m_pendingBrowserWidth = width;
        return;
    }
    m_pendingBrowserWidth = -1;
    splitter->setSizes({width, qMax(1, room - width)});
}

int TfrmMainForm::browserWidth() const
{
    if (m_pendingBrowserWidth >= 0)
        return m_pendingBrowserWidth;
    const QList<int> sizes = ui->Splitter1->sizes();
    return !sizes.isEmpty() && sizes[0] > 0 ? sizes[0] : DesignBrowserWidth;
}

void TfrmMainForm::applyWindowColor(quint32 bgr)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, vandrel::colorFromBgr(bgr));
    setPalette(palette);
}

void TfrmMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        handled([this] { FormShow(); });
}

void TfrmMainForm::closeEvent(QCloseEvent *event)
{
    FormClose();
    event->accept();
}

bool TfrmMainForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->Splitter1 && event->type() == QEvent::Resize && m_pendingBrowserWidth >= 0)
        QMetaObject::invokeMethod(this, [this] {
            if (m_pendingBrowserWidth >= 0)
                applyBrowserWidth(m_pendingBrowserWidth);
        }, Qt::QueuedConnection);
    if (watched == ui->ToolBarUser && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
        ToolBarUserClick();
    return QMainWindow::eventFilter(watched, event);
}

void TfrmMainForm::BrowserChange() { m_properties->currentNodeChanged(m_schemaTree->currentNode()); }

void TfrmMainForm::QuerySource(const QString &kind, const QString &owner, const QString &name)
{
    m_source->QuerySource(kind, owner, name);
}

bool TfrmMainForm::CheckSourceErrors(const QString &owner, const QString &kind, const QString &name)
{
    return m_source->CheckSourceErrors(owner, kind, name);
}

} // namespace hub

#include "moc_MainForm.cpp"
