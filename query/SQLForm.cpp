/*
 * Builds and drives the query editor's main window. The constructor sets up the designed form,
 * creates helper objects that each own one part of the window, wires their signals and then runs
 * FormCreate, which reads the settings, takes the command line and connects. Every command body
 * runs through handled, which turns any exception into a report through HandleExcepts instead of
 * letting it leave the event loop. Closing asks whether to save the SQL text, stops a running
 * statement, disconnects and writes the settings back. The navigator and Filter button are enabled
 * only while a result is open on the data page and no statement runs.
 */
#include "SQLForm.h"

#include "DataModule.h"
#include "ConnectButton.h"
#include "CodeTemplates.h"
#include "ExplainPage.h"
#include "HelpCommands.h"
#include "QuerySettings.h"
#include "SessionStatistics.h"
#include "SqlEditorCommands.h"
#include "SavedQueries.h"
#include "SqlPlusCommand.h"
#include "multiorg/MultiOrgForm.h"
#include "StatementRunner.h"
#include "StatusPanels.h"
#include "TkProfPage.h"
#include "ToolPictures.h"
#include "apperror/ApplicationErrors.h"
#include "filter/FilterErrors.h"
#include "widgets/Colors.h"
#include "widgets/Messages.h"
#include "db/DataSet.h"
#include "db/DisplayFormat.h"
#include "db/Session.h"
#include "dbwidgets/DataGrid.h"
#include "dbwidgets/DataNavigator.h"
#include "dbwidgets/NavigatorImages.h"
#include "editor/MemoEditor.h"
#include "exportform/ExportForm.h"
#include "filter/OraFilter.h"
#include "options/OptionsForm.h"
#include "options/OptionsRec.h"
#include "shell/ErrorReporter.h"
#include "shell/HandCursor.h"
#include "shell/LogonController.h"
#include "shell/ProgramProfiles.h"
#include "sqlthread/SQLThread.h"
#include "ui_SQLForm.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QStatusTipEvent>
#include <QTimer>

namespace query {

// Set by the first window constructed and cleared by that window's destructor, so the name is null
// whenever that window does not exist.
TSQLForm *SQLForm = nullptr;

namespace {

// Dates in grids and edits: month, day, four-digit year.
const QString ShortDateFormat = QStringLiteral("MM/dd/yyyy");
// Index of the data page in PageControl1; the navigator and the Filter button work only while it
// is current.
constexpr int DataPageIndex = 1;
const QString FilterButtonName = QStringLiteral("Filter");

// The navigator's standard buttons, in the window's order.
const QList<vandrel::NavigatorButton> NavigatorButtons = {
    vandrel::NavigatorButton::First,           vandrel::NavigatorButton::Next,
    vandrel::NavigatorButton::NextPage,        vandrel::NavigatorButton::Prior,
    vandrel::NavigatorButton::PriorPage,       vandrel::NavigatorButton::Last,
    vandrel::NavigatorButton::SaveBookmark,    vandrel::NavigatorButton::RestoreBookmark,
    vandrel::NavigatorButton::LocateDialog,    vandrel::NavigatorButton::SearchDialog,
    vandrel::NavigatorButton::RecordViewDialog,
};

// Every widget and menu item with a hint shows it in the status bar's hint panel too.
void mirrorHintsToStatusTips(QWidget *window)
{
    // Copies a tool tip only where no status tip is set, so explicit status tips stay; the
    // StatusTip events then reach the hint panel through event().
    for (QWidget *widget : window->findChildren<QWidget *>())
        if (widget->statusTip().isEmpty() && !widget->toolTip().isEmpty())
            widget->setStatusTip(widget->toolTip());
}

} // namespace

// Like runReported, but it also catches exceptions not derived from std::exception and passes them
// to handleCurrentException; returns whether the body ran to its end.
template <typename F>
bool TSQLForm::handled(F &&body)
{
    try {
        body();
        return true;
    } catch (const std::exception &error) {
        HandleExcepts(error);
    } catch (...) {
        vandrel::handleCurrentException();
    }
    return false;
}

// The first window becomes SQLForm. Components are created before connectComponents wires them,
// and FormCreate runs last under handled, so a failed start-up is reported and the window is still
// built.
TSQLForm::TSQLForm(TdmMain &dataModule, const vandrel::ProgramCommandLine &commandLine, QWidget *parent)
    : QMainWindow(parent), SQLSession(dataModule.SQLSession), SessionTrace(dataModule.SessionTrace),
      dbsetGrid2(dataModule.dbsetGrid2), ui(std::make_unique<Ui::SQLForm>()), m_dataModule(dataModule),
      m_commandLine(commandLine)
{
    ui->setupUi(this);
    if (!SQLForm)
        SQLForm = this;

    setUpComponents();
    connectComponents();
    handled([this] { FormCreate(); });
}

TSQLForm::~TSQLForm()
{
    // A statement still running must not outlive the window that handles its end.
    TSQLThread::breakAndWait(dbsetGrid2);
    // The error handler and the global name point at this window: neither outlives it.
    vandrel::setApplicationErrorHandler({});
    vfilter::setFilterErrorHandler({});
    // Cleared only when this window is the one the name points at.
    if (SQLForm == this)
        SQLForm = nullptr;
}

void TSQLForm::setUpComponents()
{
    // Created first, because the runner below takes its clock timer; Timer1 is created before
    // setUpStatisticsAndTkProf hands it on.
    m_status = new StatusPanels(*ui, this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));

    StatementRunner::Parts parts;
    parts.window = this;
    parts.session = SQLSession;
    parts.dataSet = dbsetGrid2;
    parts.grid = ui->wwDBGrid1;
    parts.navigator = ui->wwDBNavigator1;
    parts.editor = ui->rtfSQL;
    parts.elapsedPanel = ui->ElapsedPanel;
    parts.clockTimer = m_status->Timer2;
    parts.options = &Options;
    parts.handleError = [this](const std::exception &error) { HandleExcepts(error); };
    // A failing statistics view is reported on its own: the result is shown all the same.
    parts.reloadStatistics = [this] { handled([this] { m_statistics->reloadAfterStatement(); }); };
    m_runner = new StatementRunner(std::move(parts), this);
    m_explain = new ExplainPage({SQLSession, m_dataModule.dbsetDesc, ui->edStatementId, ui->ExplainGrid, ui->mwExplain,
                                 ui->rtfSQL},
                                this);
    // Follows the runner, whose isRunning the statistics part asks through its statementRunning
    // callback.
    setUpStatisticsAndTkProf();

    ui->rtfSQL->setLexerByName(QStringLiteral("SQL"));
    ui->rtfSQL->setLineNumbersVisible(false);
    // Must exist before SavedQueries, which keeps a reference to it.
    m_editor = new SqlEditorCommands(*ui, this, [this](const std::exception &error) { HandleExcepts(error); });
    // Failing code templates are reported and set-up goes on without them.
    handled([this] { ui->rtfSQL->setCodeTemplates(sqlCodeTemplates()); });
    const auto handleError = [this](const std::exception &error) { HandleExcepts(error); };
    m_help = new HelpCommands(*ui, this, handleError);
    m_sqlPlus = new SqlPlusCommand(ui->rtfSQL, SQLSession, this, handleError);
    m_savedQueries = new SavedQueries(*ui, this, m_dataModule.dbsetQuery, SQLSession, *m_editor, handleError);
    // The explain plan, statistics and Memo2 editors only display text.
    for (vandrel::MemoEditor *readOnly : {ui->mwExplain, ui->MemoStats, ui->Memo2})
        readOnly->setReadOnly(true);
    ui->mwExplain->setLexerByName(QStringLiteral("SQL"));
    ui->Memo2->setLexerByName(QStringLiteral("SQL"));
    ui->mwExplain->setGutterVisible(false);
    ui->MemoStats->setGutterVisible(false);
    ui->ExplainGrid->setMinimumWidth(100);
    ui->Splitter1->setSizes({384, 400});
    // Each tab takes the glyph that StatusPanels picks for its page index.
    for (int page = 0; page < ui->PageControl1->count(); ++page)
        ui->PageControl1->setTabIcon(page, StatusPanels::glyph(StatusPanels::pageGlyphIndex(page)));
    ui->PageControl1->setCurrentIndex(0);
    ui->PageControl2->setCurrentIndex(0);

    QFont queryLabel(QStringLiteral("Arial"));
    queryLabel.setBold(true);
    ui->fcQueryLabel->setFont(queryLabel);
    ui->fcQueryLabel->setStyleSheet(QStringLiteral("QLabel { color: blue; }"));
    ui->cbNewTrace->setStyleSheet(QStringLiteral("QCheckBox { color: blue; }"));
    ui->btnTkProf->setStyleSheet(QStringLiteral("QPushButton:enabled { color: blue; }"));
    // Starts as not connected; showConnection updates the button once FormCreate has tried the
    // logon.
    showConnectButton(ui->btnConnect, false);

    setUpNavigator();
    applyToolPictures(this);
    // Runs last so that every widget created above has its hint copied.
    mirrorHintsToStatusTips(this);
}

// Hands the statistics and TkProf parts the sessions, data sets, widgets and timer they drive;
// both report through HandleExcepts. The TkProf part sets bind variables through the runner by way
// of SetBindVars.
void TSQLForm::setUpStatisticsAndTkProf()
{
    SessionStatistics::Parts statistics;
    statistics.session = SQLSession;
    statistics.dataSet = m_dataModule.dbsetSQLStat;
    statistics.grid = ui->wwSQLStatGrid;
    statistics.chart = ui->dbSQLChart;
    statistics.timer = Timer1;
    statistics.options = &Options;
    statistics.statementRunning = [this] { return m_runner->isRunning(); };
    statistics.handleError = [this](const std::exception &error) { HandleExcepts(error); };
    m_statistics = new SessionStatistics(std::move(statistics), this);

    TkProfPage::Parts tkProf;
    tkProf.window = this;
    tkProf.form = ui.get();
    tkProf.session = SQLSession;
    tkProf.traceSession = SessionTrace;
    tkProf.trace = m_dataModule.dbsetTrace;
    tkProf.options = &Options;
    tkProf.setBindVars = [this](vdb::DataSet &dataSet) { SetBindVars(&dataSet); };
    tkProf.handleError = [this](const std::exception &error) { HandleExcepts(error); };
    tkProf.showGlyph = [this](int image) { m_status->showPageGlyph(image); };
    m_tkProf = new TkProfPage(std::move(tkProf), this);
}

void TSQLForm::setUpNavigator()
{
    vandrel::DataNavigator *navigator = ui->wwDBNavigator1;
    navigator->setButtons(NavigatorButtons);
    // The custom button starts with the off image; showFilterButton swaps the image together with
    // its enabled state.
    Filter = navigator->addCustomButton(FilterButtonName, QStringLiteral("Filter"), vandrel::NavigatorImage::FilterEditorOff);
    navigator->setErrorHandler([this](const std::exception &error) { HandleExcepts(error); });
    // At start every button is disabled; the page and the result data set enable them.
    navigator->setEnabled(false);
    Filter->setEnabled(false);
}

void TSQLForm::connectComponents()
{
    connect(ui->btnConnect, &QPushButton::clicked, this, &TSQLForm::btnConnectClick);
    connect(ui->btnOrgFilter, &QToolButton::clicked, this, &TSQLForm::btnOrgFilterClick);
    connect(ui->btnSQLplus, &QToolButton::clicked, m_sqlPlus, &SqlPlusCommand::btnSQLplusClick);
    connect(ui->ExecuteSQLBTn, &QToolButton::clicked, this, &TSQLForm::ExecuteSQLBTnClick);
    connect(ui->ExecuteSQL1, &QAction::triggered, this, &TSQLForm::ExecuteSQL1Click);
    connect(ui->StopSQLBtn, &QToolButton::clicked, this, &TSQLForm::StopSQLBtnClick);
    connect(ui->SetOptions1, &QAction::triggered, this, &TSQLForm::SetOptions1Click);
    connect(ui->Exit1, &QAction::triggered, this, &TSQLForm::Exit1Click);
    connect(ui->fcExporttBtn, &QToolButton::clicked, this, &TSQLForm::fcExporttBtnClick);
    connect(ui->ExplainBtn, &QPushButton::clicked, this, &TSQLForm::ExplainBtnClick);
    connect(Filter, &QAction::triggered, this, &TSQLForm::FilterClick);
    connect(ui->PageControl1, &QTabWidget::currentChanged, this, &TSQLForm::PageControl1Change);
    // Opening and closing the result decide the Filter button again.
    connect(dbsetGrid2, &vdb::DataSet::afterOpen, this, &TSQLForm::dbsetGrid2AfterOpen);
    connect(dbsetGrid2, &vdb::DataSet::afterClose, this, &TSQLForm::dbsetGrid2AfterClose);
    connect(ui->rtfSQL, &vandrel::MemoEditor::caretMoved, m_status, &StatusPanels::showCaret);

    // completed hands the finished thread back to the runner through ThreadDone; runningChanged
    // switches the execute and explain controls.
    connect(m_runner, &StatementRunner::completed, this, &TSQLForm::ThreadDone);
    connect(m_runner, &StatementRunner::runningChanged, this, &TSQLForm::setRunning);
}

void TSQLForm::applyHandCursor()
{
    const QCursor hand = vandrel::handCursor();
    ui->ToolBar1->setCursor(hand);
    ui->PageControl1->tabBar()->setCursor(hand);
    ui->PageControl2->tabBar()->setCursor(hand);
    ui->wwDBNavigator1->setCursor(hand);
}

// Every failure of the window is reported with the query editor's profile; sounds follow
// Options.SoundEffects as it stands when the error arrives.
void TSQLForm::HandleExcepts(const std::exception &error)
{
    vandrel::ErrorReporter(vandrel::queryEditorProfile()).report(this, error, Options.SoundEffects);
}

void TSQLForm::FormCreate()
{
    applyHandCursor();
    vdb::setDateDisplayFormat(ShortDateFormat);
    // Installed before the settings are read, so errors raised elsewhere during start-up come to
    // this window too.
    vandrel::setApplicationErrorHandler([this](const std::exception &error) { HandleExcepts(error); });
    // The filter dialog reports inside its own event loop; its errors come here too.
    vfilter::setFilterErrorHandler([this](QWidget *, const std::exception &error) { HandleExcepts(error); });

    QuerySettingsTargets targets;
    targets.window = this;
    targets.session = SQLSession;
    targets.traceSession = SessionTrace;
    targets.grid = m_dataModule.dbsetGrid;
    targets.resultGrid = dbsetGrid2;
    targets.trace = m_dataModule.dbsetTrace;
    targets.options = &Options;
    targets.statisticsTimer = Timer1;
    targets.tkHost = ui->edHost;
    targets.tkUser = ui->edUser;
    targets.tkUnix = ui->cbUnix;
    targets.tkOracleSid = m_tkProf->edOracleSid;
    targets.applyColor = [this](quint32 bgr) { ui->rtfSQL->setBackgroundColor(vandrel::colorFromBgr(bgr)); };
    targets.takeCommandLine = [this] { takeCommandLine(); };
    // The result is not checked: a key that does not open leaves m_settingsRead all false, so
    // close writes nothing. An exception here ends FormCreate, and the constructor's handled
    // reports it.
    readQuerySettings(targets, m_settingsRead);

    const vdb::LogonValues logon = SQLSession->logon();
    // Connects straight away only when both user and password are known, as after a command-line
    // logon with a password.
    if (!logon.username.isEmpty() && !logon.password.isEmpty())
        SQLSession->connect();
    // The logon dialog is shown only for a command-line logon whose direct connect was not tried
    // or did not succeed.
    if (!SQLSession->isConnected() && m_commandLine.hasLogon)
        m_dataModule.logon().logOn();

    showConnection();
    setVisible(true);
    ui->wwDBGrid1->setVisible(true);
    m_savedQueries->openList();
}

// Runs inside readQuerySettings after the stored user and database, so the command line's values
// replace them.
void TSQLForm::takeCommandLine()
{
    if (!m_commandLine.hasLogon)
        return;
    SQLSession->setLogon({m_commandLine.username, m_commandLine.password, m_commandLine.database});
    // The form keeps no copy of the password beyond this point.
    m_commandLine.password.clear();
    if (m_commandLine.sqlFile.isEmpty())
        return;
    // A file that cannot be loaded raises here and ends the reading, so the options and later
    // groups stay unmarked and close leaves them alone.
    ui->rtfSQL->loadFromFile(m_commandLine.sqlFile);
    ui->rtfSQL->setFileName(m_commandLine.sqlFile);
    // Marked unmodified so that closing without edits asks no question.
    ui->rtfSQL->setModified(false);
}

void TSQLForm::showConnection()
{
    showConnectButton(ui->btnConnect, SQLSession->isConnected());
    setWindowTitle(m_dataModule.logon().caption());
}

// Returns whether the window may close; once m_closed is set, later calls return true at once
// without asking again.
bool TSQLForm::FormClose()
{
    if (m_closed)
        return true;
    bool keepOpen = false;
    // asked is false when the question or a save raised; the error was reported and the window
    // stays with its text.
    const bool asked = handled([this, &keepOpen] {
        vandrel::MemoEditor *editor = ui->rtfSQL;
        if (editor->isModified()
            && vandrel::askQuestion(this, QStringLiteral("SQL File was Modified, Save File Before Closing?"))
                   == QMessageBox::Yes) {
            if (editor->fileName().isEmpty()) {
                // A cancelled file dialog keeps the window and its text.
                keepOpen = !editor->saveAs(this);
                return;
            }
            if (!editor->saveToFile(editor->fileName())) {
                keepOpen = true; // the offer of UTF-8 declined: the text is not saved
                return;
            }
        }
        // After a save or a No answer the editor is emptied and unnamed, so no later close asks
        // again.
        editor->setFileName(QString());
        setWindowTitle(QStringLiteral("Query Vandrel: "));
        editor->setModified(false);
        editor->clear();
    });
    if (!asked || keepOpen)
        return false; // a failed save was reported; the text stays

    // The statement's thread is stopped before the session it uses is disconnected.
    TSQLThread::breakAndWait(dbsetGrid2);
    // The session ends as at a normal logoff, committing its open work; a refused commit
    // is reported and the window stays open with the work still there.
    if (!handled([this] { SQLSession->disconnect(); }))
        return false;
    // Set before the settings are written, so a failing write is reported and the window still
    // closes.
    m_closed = true;
    // Only the targets that writeQuerySettings reads at close are filled.
    handled([this] {
        QuerySettingsTargets targets;
        targets.window = this;
        targets.session = SQLSession;
        targets.options = &Options;
        targets.tkHost = ui->edHost;
        targets.tkUser = ui->edUser;
        targets.tkUnix = ui->cbUnix;
        targets.tkOracleSid = m_tkProf->edOracleSid;
        targets.editorColor = [this] { return vandrel::bgrFromColor(ui->rtfSQL->backgroundColor()); };
        writeQuerySettings(targets, m_settingsRead);
    });
    return true;
}

void TSQLForm::btnConnectClick()
{
    handled([this] {
        // A cancelled or refused logon leaves a running statement alone; a logon that
        // succeeded broke it off with the old connection, and the date format runs
        // through the result data set once its thread has finished.
        if (!m_dataModule.logon().logOn())
            return;
        TSQLThread::breakAndWait(dbsetGrid2);
        showConnection();
        // Runs after showConnection, so the button and caption already show the new connection
        // even when the statement fails; the saved-query list then reopens only after it
        // succeeded.
        setSessionDateFormat(*dbsetGrid2);
        m_savedQueries->openList();
    });
}

void TSQLForm::btnOrgFilterClick()
{
    handled([this] {
        vandrel::showMultiOrgDialog(vandrel::MultiOrgHost::queryEditor(
            m_dataModule.OrgFilterQry, [this](const std::exception &error) { HandleExcepts(error); }), this);
    });
}

void TSQLForm::SetOptions1Click()
{
    handled([this] {
        // A confirmed dialog's statistics mode and interval take effect at once.
        if (vandrel::showOptionsDialog(vandrel::OptionsHost::queryEditor(Options)))
            SessionStatistics::rearmAfterOptions(Timer1, Options);
    });
}

// Goes through closeEvent and FormClose like any other close.
void TSQLForm::Exit1Click() { close(); }

void TSQLForm::ExecuteSQLBTnClick()
{
    handled([this] { m_runner->execute(); });
}

void TSQLForm::ExecuteSQL1Click() { ExecuteSQLBTnClick(); }

// A null data set is ignored.
void TSQLForm::SetBindVars(vdb::DataSet *dataSet)
{
    if (dataSet)
        m_runner->setBindVars(*dataSet);
}

void TSQLForm::ThreadDone(TSQLThread *sender) { m_runner->threadDone(sender); }

void TSQLForm::StopSQLBtnClick()
{
    handled([this] { m_runner->stop(); });
}

void TSQLForm::setRunning(bool running)
{
    ui->ExecuteSQLBTn->setEnabled(!running);
    ui->ExecuteSQL1->setEnabled(!running);
    // An explain waits for the session, which the running statement holds: the window
    // would stand still until the statement ends, unable to stop it.
    ui->ExplainBtn->setEnabled(!running);
    // When a statement ends, the navigator and Filter button are decided again for the current
    // page.
    if (!running)
        PageControl1Change(ui->PageControl1->currentIndex());
}

void TSQLForm::FilterClick()
{
    // Ignored while the button is disabled or while the worker owns the result data set.
    if (!Filter->isEnabled() || m_runner->isRunning())
        return;
    handled([this] {
        QString newSql;
        vfilter::FilterOracleDataSet(*dbsetGrid2, newSql, true);
    });
}

void TSQLForm::fcExporttBtnClick()
{
    handled([this] {
        // Created once and kept; later clicks show and raise the same dialog and run ExportSetup
        // again.
        if (!frmExport) {
            // While exporting, the grid and navigator are disabled; on re-enabling,
            // PageControl1Change decides the navigator again for the current page.
            auto setControlsEnabled = [this](bool enabled) {
                ui->wwDBGrid1->setEnabled(enabled);
                if (enabled)
                    PageControl1Change(ui->PageControl1->currentIndex());
                else
                    ui->wwDBNavigator1->setEnabled(false);
            };
            frmExport = new vandrel::TfrmExport(
                vandrel::queryEditorExportHost(dbsetGrid2, SQLSession, m_status->Timer2, ui->ParseMemo, ui->rtfSQL,
                                               [this](const QString &text) { m_status->showHint(text); },
                                               setControlsEnabled,
                                               [this](const std::exception &error) { HandleExcepts(error); }),
                this);
            // Told the current running state first, then kept in step through runningChanged.
            frmExport->hostRunningChanged(m_runner->isRunning());
            connect(m_runner, &StatementRunner::runningChanged, frmExport, &vandrel::TfrmExport::hostRunningChanged);
        }
        frmExport->show();
        frmExport->raise();
        frmExport->ExportSetup(dbsetGrid2, nullptr, ui->edWindowTitle->currentText(), true);
    });
}

void TSQLForm::ExplainBtnClick()
{
    handled([this] { m_explain->ExplainBtnClick(); });
}

// Also called from setRunning and from the export's re-enabling. On the data page with an open
// result and no running statement, both the navigator and Filter are enabled; on any other page
// both are disabled.
void TSQLForm::PageControl1Change(int index)
{
    handled([this, index] {
        m_status->showPageGlyph(index);
        m_statistics->refreshChart();
        const bool available = resultAvailable() && index == DataPageIndex;
        ui->wwDBNavigator1->setEnabled(available);
        showFilterButton(available);
    });
}

bool TSQLForm::resultAvailable() const
{
    // While a statement runs the worker owns the data set: it is asked nothing.
    return m_runner && dbsetGrid2 && ui->PageControl1->currentIndex() == DataPageIndex && !m_runner->isRunning()
           && dbsetGrid2->isActive();
}

void TSQLForm::showFilterButton(bool available)
{
    Filter->setButtonImage(available ? vandrel::NavigatorImage::FilterEditor : vandrel::NavigatorImage::FilterEditorOff);
    Filter->setEnabled(available);
}

// Enabled on open only when the window is active and on the data page; event() catches up when the
// activation returns.
void TSQLForm::dbsetGrid2AfterOpen()
{
    showFilterButton(isActiveWindow() && ui->PageControl1->currentIndex() == DataPageIndex);
}

void TSQLForm::dbsetGrid2AfterClose() { showFilterButton(isActiveWindow()); }

void TSQLForm::closeEvent(QCloseEvent *event)
{
    // A refused close ignores the event, so the window stays open with its text and session.
    if (!FormClose()) {
        event->ignore();
        return;
    }
    event->accept();
    // The program ends with its main window, also while help windows (which have no
    // owner) are still open.
    QCoreApplication::quit();
}

bool TSQLForm::event(QEvent *event)
{
    // The result opens while a dialog of the window may still hold the activation (the
    // filter dialog reopens it as it closes): the Filter button is decided again when the
    // window is active once more.
    if (event->type() == QEvent::WindowActivate && resultAvailable())
        showFilterButton(true);
    // Status tips go to the hint panel and are consumed, so QMainWindow's own handling of them
    // never runs.
    if (event->type() == QEvent::StatusTip) {
        m_status->showHint(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

} // namespace query

#include "moc_SQLForm.cpp"
