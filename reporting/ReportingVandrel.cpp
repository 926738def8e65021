/*
 * Main window of the reporting browser. It creates the session, the read-only grid data set, and
 * the controllers for search, detail tabs and Excel export, then wires the buttons and menu
 * actions to them. After building its parts, the constructor runs FormCreate, which restores the
 * saved username and database and connects at once when the command line carries a logon.
 * ConnectBtnClick closes the grid and the search data sets before it drops the session and logs on
 * again, and it reopens the search lists only after a successful logon. Closing or Exit writes the
 * settings, and m_closed keeps closeEvent from writing them a second time.
 */
#include "ReportingVandrel.h"

#include "BrowserExcelExport.h"
#include "DetailTabsController.h"
#include "ReportingVandrelUi.h"
#include "SearchController.h"
#include "SearchTree.h"
#include "StatusPanel.h"
#include "SummaryForm.h"

#include "apperror/ApplicationErrors.h"
#include "widgets/Colors.h"
#include "core/DataPaths.h"
#include "widgets/Messages.h"
#include "widgets/ShapeButton.h"
#include "widgets/ShapeButtonHover.h"
#include "db/DataSet.h"
#include "db/Session.h"
#include "dbwidgets/DataNavigator.h"
#include "pictures/Pictures.h"
#include "process/ProcessLauncher.h"
#include "settings/OpenKeyGuard.h"
#include "settings/SettingsRoutines.h"
#include "shell/EditorShortcutGuard.h"
#include "shell/ErrorReporter.h"
#include "shell/HandCursor.h"
#include "shell/LogonController.h"
#include "shell/ProgramCommandLine.h"
#include "shell/ProgramProfiles.h"
#include "sqlthread/GridRequest.h"
#include "sqlthread/SQLThread.h"

#include <QApplication>
#include <QCloseEvent>
#include <QUrl>

namespace reporting {

namespace {

// Rows dbsetGrid fetches at a time as the grid scrolls.
constexpr int GridFetchBuffer = 25;

// Hover colours ($BBGGRR): Connect turns red, the two list buttons blue.
constexpr quint32 ConnectHoverFace = 0x0000FF;
constexpr quint32 ListHoverFace = 0xFF0000;
constexpr quint32 Black = 0x000000;
constexpr quint32 Navy = 0x800000;

} // namespace

TReportingVandrel::TReportingVandrel(const vandrel::ProgramCommandLine &commandLine, QWidget *parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::TReportingVandrel>())
{
    ui->setupUi(this);
    setWindowIcon(vandrel::icon(vandrel::Role::ReportingBrowser));
    Session = new vdb::Session(this);
    Session->setObjectName(QStringLiteral("Session"));
    // The detail queries open on the session in background threads while the window
    // keeps using it for the search lists.
    Session->setThreadSafe(true);
    m_logon = new vandrel::LogonController(vandrel::reportingBrowserProfile(), Session, this, this);
    m_logon->logonDialog()->setObjectName(QStringLiteral("Logon"));
    // Copy and cut stay with a focused text editor; elsewhere Ctrl+C connects, Ctrl+X exits.
    m_shortcutGuard = new vandrel::EditorShortcutGuard(this);
    qApp->installEventFilter(m_shortcutGuard);

    // The window owns this data set and shares it with the detail tabs, which run queries on it
    // and bind the grid and navigator to it.
    dbsetGrid = new vdb::DataSet(this);
    dbsetGrid->setObjectName(QStringLiteral("dbsetGrid"));
    dbsetGrid->setSession(Session);
    dbsetGrid->setFetchBuffer(GridFetchBuffer);
    dbsetGrid->setReadOnly(true);

    m_status = new StatusPanel(ui->fcStatusBar1);
    auto handleError = [this](const std::exception &error) { HandleExcepts(error); };
    // Each controller's host closures capture this and read the other controller's pointer only
    // when called, so neither needs the other while being built. Both must exist before
    // connectComponents connects their Excel buttons.
    m_detailTabs = new DetailTabsController(*ui, dbsetGrid, this,
                                            {[this] { return m_search->currentTable(); }, handleError});
    m_search = new SearchController(*ui, Session, this,
                                    {m_status, [this] { m_detailTabs->closeGrid(); },
                                     [this] { m_detailTabs->showSummaryTab(); }, handleError});
    m_excelExport = std::make_unique<BrowserExcelExport>(this, Session, m_status);
    SummaryForm = new TSummaryForm(this);
    connectComponents();

    vandrel::runGuarded([&] { FormCreate(commandLine); });
}

TReportingVandrel::~TReportingVandrel()
{
    // The handler set in FormCreate captures this, so it is cleared before the window's parts are
    // torn down.
    vandrel::setApplicationErrorHandler({});
    // A detail query still running uses the session and the data set: it ends first.
    TSQLThread::breakAndWait(dbsetGrid);
    // The form goes before the widgets it names: the grid's hide on its way out must not
    // reach the detail tabs, which read the form.
    ui->wwDBGrid1->removeEventFilter(m_detailTabs);
}

void TReportingVandrel::connectComponents()
{
    connect(ui->ConnectBtn, &QAbstractButton::clicked, this,
            vandrel::guarded([this](auto &&...) { ConnectBtnClick(); }));
    connect(ui->Connect1, &QAction::triggered, this, vandrel::guarded([this](auto &&...) { ConnectBtnClick(); }));
    connect(ui->Exit1, &QAction::triggered, this, vandrel::guarded([this](auto &&...) { Exit1Click(); }));
    connect(ui->HowtoUseHelp1, &QAction::triggered, this, vandrel::guarded([this](auto &&...) { HowtoUseHelp1Click(); }));
    connect(ui->btnTreeView, &QAbstractButton::clicked, this,
            vandrel::guarded([this](auto &&...) { btnTreeViewClick(); }));
    connect(ui->fcShapeBtn1, &QAbstractButton::clicked, this,
            vandrel::guarded([this](auto &&...) { fcShapeBtn1Click(); }));
    // Of the search navigator's buttons, only save-bookmark is handled here.
    connect(ui->wwDBNavigator1, &vandrel::DataNavigator::buttonClicked, this,
            vandrel::guarded([this](vandrel::NavigatorButton button) {
                if (button == vandrel::NavigatorButton::SaveBookmark)
                    wwDBNavigator1SaveBookmarkClick();
            }));
    // Excel exports dbsetGrid of the detail tabs, and Excel2 exports the search details.
    connect(m_detailTabs->Excel, &QAction::triggered, this, vandrel::guarded([this](auto &&...) { ExcelClick(); }));
    connect(m_search->Excel2, &QAction::triggered, this, vandrel::guarded([this](auto &&...) { Excel2Click(); }));
    // Addresses detected in the summary text open through the process launcher.
    connect(ui->wwDBRichEdit1, &vrtf::RichTextView::linkActivated, this,
            vandrel::guarded([](const QUrl &url) { vandrel::processLauncher().openAddress(url); }));
    ui->wwDBRichEdit1->setPrintJobName(QStringLiteral("Reporting Vandrel"));
    ui->wwDBRichEdit1->setAddressesDetected(true);
    using vandrel::ShapeButton;
    connect(ui->ConnectBtn, &ShapeButton::mouseEntered, this, &TReportingVandrel::ConnectBtnMouseEnter);
    connect(ui->ConnectBtn, &ShapeButton::mouseLeft, this, &TReportingVandrel::ConnectBtnMouseLeave);
    for (ShapeButton *button : {ui->btnTreeView, ui->fcShapeBtn1}) {
        // Each lambda captures its own button, so one pair of handlers serves both list buttons.
        connect(button, &ShapeButton::mouseEntered, this, [this, button] { fcShapeBtn1MouseEnter(button); });
        connect(button, &ShapeButton::mouseLeft, this, [this, button] { fcShapeBtn1MouseLeave(button); });
    }
    for (ShapeButton *button : {ui->ConnectBtn, ui->btnTreeView, ui->fcShapeBtn1}) {
        QFont font = button->font();
        font.setBold(true);
        button->setFont(font);
        button->setCursor(vandrel::handCursor());
    }
    ui->btnTreeView->setCaptionOutlined(true);
    ui->fcShapeBtn1->setCaptionOutlined(true);
    ConnectBtnMouseLeave(); // the resting colours
    fcShapeBtn1MouseLeave(ui->btnTreeView);
    fcShapeBtn1MouseLeave(ui->fcShapeBtn1);
    // Extra room goes to the first pane while the second keeps its size; 198 and 335 are the
    // starting pixel sizes of the two panes.
    ui->Splitter1->setStretchFactor(0, 1);
    ui->Splitter1->setStretchFactor(1, 0);
    ui->Splitter1->setSizes({198, 335});
}

void TReportingVandrel::FormCreate(const vandrel::ProgramCommandLine &commandLine)
{
    // The hand cursor over the navigators and the tab control.
    for (QWidget *widget : {static_cast<QWidget *>(ui->wwDBNavigator1), static_cast<QWidget *>(ui->wwDBNavigator2),
                            static_cast<QWidget *>(ui->TabControl1), static_cast<QWidget *>(ui->ConnectBtn)})
        widget->setCursor(vandrel::handCursor());
    setWindowState(windowState() | Qt::WindowMaximized);
    ui->ComboFilter->setDisplayText(QStringLiteral("<None>"));
    m_search->LastSummaryTable.clear();
    // From here on, errors reported through the shared handler go to HandleExcepts, until the
    // destructor clears it.
    vandrel::setApplicationErrorHandler([this](const std::exception &error) { HandleExcepts(error); });
    {
        OpenKeyGuard key(SettingsKey);
        // If the settings key cannot be opened, the session's username and database are left as
        // they were.
        if (key.isOpen()) {
            QString username;
            QString database;
            ReadSetting(QStringLiteral("Username"), QString(), username);
            ReadSetting(QStringLiteral("Database"), QString(), database);
            Session->setUsername(username);
            Session->setDatabase(database);
        }
    }
    // Credentials on the command line replace the saved ones and connect at once, without waiting
    // for the button.
    if (commandLine.hasLogon) {
        Session->setUsername(commandLine.username);
        Session->setPassword(commandLine.password);
        Session->setDatabase(commandLine.database);
        ConnectBtnClick();
    }
    ui->ConnectBtn->setFocus();
}

void TReportingVandrel::ConnectBtnClick()
{
    // The search word is cleared and every data set closed before the session drops, so nothing
    // still reads from it.
    ui->LookupSearchWord->setEditText(QString());
    m_detailTabs->closeGrid();
    m_search->closeAll();
    Session->disconnect();
    m_logon->logOn();
    setWindowTitle(m_logon->caption());
    // The session's connected state, not the logon call, decides what follows; the title is
    // updated either way.
    if (!Session->isConnected())
        return;
    m_search->openAfterConnect();
}

void TReportingVandrel::HandleExcepts(const std::exception &error)
{
    // The window's own handler, the handler of both controllers and the shared application handler
    // all lead here.
    vandrel::ErrorReporter(vandrel::reportingBrowserProfile()).report(this, error, false);
}

void TReportingVandrel::writeSettings()
{
    OpenKeyGuard key(SettingsKey);
    // If the key cannot be opened, nothing is written.
    if (!key.isOpen())
        return;
    // The password is never written.
    WriteSetting(QStringLiteral("Username"), Session->username());
    WriteSetting(QStringLiteral("Database"), Session->database());
    key.close();
}

void TReportingVandrel::FormClose()
{
    // (An Excel application of the worksheet export would be told to quit here.)
    writeSettings();
    // This flag tells closeEvent that the settings have already been written.
    m_closed = true;
    QApplication::quit();
}

void TReportingVandrel::Exit1Click()
{
    // Exit writes the settings and quits in the same way as FormClose.
    writeSettings();
    m_closed = true;
    QApplication::quit();
}

void TReportingVandrel::closeEvent(QCloseEvent *event)
{
    // Only a close not begun by Exit or FormClose writes the settings; the event is accepted
    // either way.
    if (!m_closed)
        vandrel::runGuarded([this] { FormClose(); });
    event->accept();
}

void TReportingVandrel::HowtoUseHelp1Click()
{
    vandrel::processLauncher().openDocument(vandrel::resolveDataPath(HelpPage));
}

void TReportingVandrel::btnTreeViewClick()
{
    // The tree window is created once, on the first click, even before a connection; its callback
    // shows the term picked in the tree in the search.
    if (!frmSearchTree) {
        frmSearchTree = new TfrmSearchTree(
            Session, {[this](const QString &word, qint64 searchId) { m_search->showTreeTerm(word, searchId); }}, this);
    }
    if (!Session->isConnected())
        return;
    // The tree's data sets are opened on every connected click, before the choice to show or hide
    // it; a click while the tree is visible hides it.
    frmSearchTree->openDataSets();
    if (frmSearchTree->isVisible()) {
        frmSearchTree->hide();
        return;
    }
    frmSearchTree->show();
    frmSearchTree->raise();
    frmSearchTree->activateWindow();
}

void TReportingVandrel::fcShapeBtn1Click()
{
    SummaryForm->show();
    SummaryForm->raise();
    SummaryForm->activateWindow();
}

void TReportingVandrel::wwDBNavigator1SaveBookmarkClick()
{
    // Nothing is added when the session is not connected or there is no current column row.
    if (!Session->isConnected())
        return;
    if (const std::optional<SearchController::ColumnRow> row = m_search->currentColumnRow())
        SummaryForm->addColumn(row->tableName, row->columnName, row->columnSummary);
}

void TReportingVandrel::ExcelClick()
{
    // While a detail query runs its worker owns dbsetGrid.
    if (!m_detailTabs->Excel->isEnabled() || m_detailTabs->request().isRunning() || !dbsetGrid->isActive())
        return;
    // The grid and navigator passed in are the ones bound to dbsetGrid.
    m_excelExport->run(dbsetGrid, ui->fcDetailsLabel->text(), {ui->wwDBGrid1, ui->wwDBNavigator2});
}

void TReportingVandrel::Excel2Click()
{
    vdb::DataSet *details = m_search->dbsetSearchDetails;
    if (!m_search->Excel2->isEnabled() || !details->isActive())
        return;
    // The row is read before the export moves the cursor; a row of 0 or less is not restored.
    const int row = details->recNo();
    m_excelExport->run(details, ui->LookupSearchWord->currentText(), {ui->GridSearch, ui->wwDBNavigator1});
    // The export ends on the first record; the grid goes back to the user's row, whose
    // table the label and the detail tabs show.
    if (details->isActive() && row > 0)
        details->setRecNo(row);
}

void TReportingVandrel::ConnectBtnMouseEnter()
{
    vandrel::showHoverFace(ui->ConnectBtn, vandrel::colorFromBgr(ConnectHoverFace), false);
}

void TReportingVandrel::ConnectBtnMouseLeave()
{
    vandrel::showRestingFace(ui->ConnectBtn, vandrel::colorFromBgr(Black));
}

void TReportingVandrel::fcShapeBtn1MouseEnter(vandrel::ShapeButton *button)
{
    vandrel::showHoverFace(button, vandrel::colorFromBgr(ListHoverFace), true);
}

void TReportingVandrel::fcShapeBtn1MouseLeave(vandrel::ShapeButton *button)
{
    // Navy for the window's own three captions, black for any other.
    static const QStringList navy{QStringLiteral("Connect"), QStringLiteral("Search Tree"),
                                  QStringLiteral("Column List")};
    // A caption not in this list rests in black.
    vandrel::showRestingFace(button, vandrel::colorFromBgr(navy.contains(button->text()) ? Navy : Black));
}

} // namespace reporting

#include "moc_ReportingVandrel.cpp"
