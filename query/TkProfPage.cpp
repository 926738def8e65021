#include "TkProfPage.h"

#include "QueryCharts.h"
#include "TkProfStatements.h"
#include "tkprof/TkProfCommand.h"
#include "tkprof/TkProfReport.h"
#include "tkprof/TraceFileList.h"
#include "db/DataSet.h"
#include "db/Session.h"
#include "editor/MemoEditor.h"
#include "rexec/RemoteExecutor.h"
#include "sqlthread/SQLThread.h"
#include "sqlthread/SqlThreadHost.h"
#include "widgets/Messages.h"
#include "ui_SQLForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

namespace query {

const QString TkProfPage::ConnectFirstText = QStringLiteral("Please Connect to the database first.");
const QString TkProfPage::LoginNeededText = QStringLiteral(
    "You must either enter a SQL Statement and run TKPROF with [X] New Trace File Checked.\n\n"
    "Or Else Choose a Trace File from the Dropdown list and run TKPROF\n"
    "with [  ] New Trace File UnChecked.\n\n"
    "Both options require a valid UNIX Login, (Press Help for More Info.)");

namespace {

const QString NeedStatementText =
    QStringLiteral("You must enter a SQL Statement before running TKPROF with [X] New Trace File Checked.");
const QString AlreadyRunningText =
    QStringLiteral("TkProf Already Running...Please Wait For it To finish or Press the Terminate Button");
const QString UnixOnlyText = QStringLiteral("Only TKPROF for Unix is Currently Available In This Version.");
const QString TraceFileField = QStringLiteral("TRACE_FILE");
constexpr int TerminateWaitMs = 1000;
constexpr int GraphPageIndex = 1;
constexpr int GraphGlyph = 3;
constexpr int OutputGlyph = 0;

} // namespace

template <typename F>
void TkProfPage::handled(F &&body)
{
    try {
        body();
    } catch (const std::exception &error) {
        if (m.handleError)
            m.handleError(error);
    }
}

TkProfPage::TkProfPage(Parts parts, QObject *parent) : QObject(parent), m(std::move(parts))
{
    Ui::SQLForm &ui = *m.form;
    // The instance beside the Unix login: on this build the logon database is a data
    // source name, rarely the instance's own.
    auto *sidLabel = new QLabel(QStringLiteral("ORACLE_SID"), ui.Bevel1);
    sidLabel->setObjectName(QStringLiteral("lblOracleSid"));
    edOracleSid = new QLineEdit(ui.Bevel1);
    edOracleSid->setObjectName(QStringLiteral("edOracleSid"));
    edOracleSid->setPlaceholderText(QStringLiteral("the logon database"));
    edOracleSid->setToolTip(QStringLiteral("ORACLE_SID on the server (empty: the logon database)"));
    ui.Bevel1Layout->addWidget(sidLabel, 3, 0);
    ui.Bevel1Layout->addWidget(edOracleSid, 3, 1);

    ui.edPassword->setEchoMode(QLineEdit::Password);
    ui.edTraceFile->setVisible(false);
    ui.edCommand->setVisible(false);
    setUpTkProfChart(ui.tkChart);
    // The status is a read-only line as wide as the page beside its label: a long status
    // (a refused host key with the command that accepts it) keeps to its line without
    // widening the window or pushing the tabs down, and the user selects and copies it
    // whole. It reads as a label, on the panel's colour.
    ui.TkStatusLayout->setStretchFactor(ui.Label4, 1);
    QPalette statusColors = ui.Label4->palette();
    statusColors.setColor(QPalette::Base, statusColors.color(QPalette::Window));
    ui.Label4->setPalette(statusColors);
    showStatus(QStringLiteral("None"));
    // The totals and ratios in bold on the button face; the trace file's column and the
    // memo share the page's spare width.
    QFont statsFont = vandrel::MemoEditor::defaultEditorFont();
    statsFont.setBold(true);
    ui.MemoStats->setEditorFont(statsFont);
    ui.MemoStats->setBackgroundColor(ui.MemoStats->palette().color(QPalette::Button));
    ui.MemoStats->setTabWidth(4);
    ui.MemoStats->setFrameShape(QFrame::NoFrame);
    ui.Panel6Layout->setStretchFactor(ui.TkTraceLayout, 1);
    ui.Panel6Layout->setStretchFactor(ui.MemoStats, 1);
    for (vandrel::MemoEditor *memo : {ui.MemoStats, ui.Memo2})
        memo->setRightMarginVisible(false);

    QueryEditorThreadHost::Hooks hooks;
    OptionsRec *options = m.options;
    hooks.errorLine = options ? &options->ErrorLine : nullptr;
    hooks.errorColumn = options ? &options->ErrorColumn : nullptr;
    hooks.bufferSize = [options] { return options ? options->BufferSize : 0; };
    m_threadHost = std::make_shared<QueryEditorThreadHost>(m.window, std::move(hooks));

    REXec1 = vandrel::rexec::createRemoteExecutor(this);
    REXec1->setObjectName(QStringLiteral("REXec1"));
    connect(REXec1, &vandrel::rexec::RemoteExecutor::Connected, this, &TkProfPage::REXec1Connected);
    connect(REXec1, &vandrel::rexec::RemoteExecutor::Disconnected, this, &TkProfPage::REXec1Disconnected);
    connect(REXec1, &vandrel::rexec::RemoteExecutor::Error, this, &TkProfPage::REXec1Error);
    connect(REXec1, &vandrel::rexec::RemoteExecutor::Stdout, this, &TkProfPage::REXec1Stdout);
    connect(REXec1, &vandrel::rexec::RemoteExecutor::Stderr, this, &TkProfPage::REXec1Stderr);

    connect(ui.btnTkProf, &QPushButton::clicked, this, &TkProfPage::btnTkProfClick);
    connect(ui.btnStopTrace, &QPushButton::clicked, this, &TkProfPage::btnStopTraceClick);
    connect(ui.fcShapeBtn2, &QPushButton::clicked, this, &TkProfPage::fcShapeBtn2Click);
    connect(ui.cbUnix, &QCheckBox::clicked, this, &TkProfPage::cbUnixClick);
    connect(ui.PageControl2, &QTabWidget::currentChanged, this, &TkProfPage::PageControl2Change);
}

TkProfPage::~TkProfPage()
{
    // The traced run must not outlive the page that handles its end, and its end starts
    // nothing any more.
    m_closing = true;
    TSQLThread::breakAndWait(m.trace);
}

QString TkProfPage::oracleSid() const
{
    const QString typed = edOracleSid->text().trimmed();
    return typed.isEmpty() ? m.traceSession->database() : typed;
}

void TkProfPage::showStatus(const QString &text)
{
    QLineEdit *status = m.form->Label4;
    status->setText(text);
    status->setToolTip(text);
    status->setCursorPosition(0); // the line shows the status' beginning
}

void TkProfPage::clearParseMemo()
{
    m_parseLines.clear();
    m.form->ParseMemo->clear();
}

void TkProfPage::appendStats(const QStringList &lines)
{
    m.form->MemoStats->setLines(m.form->MemoStats->lines() + lines);
}

void TkProfPage::connectTraceSession()
{
    m.traceSession->setLogon(m.session->logon());
    m.traceSession->setSqlTrace(false);
    m.traceSession->connect();
}

void TkProfPage::btnTkProfClick()
{
    handled([this] {
        Ui::SQLForm &ui = *m.form;
        OptionsRec &options = *m.options;
        options.RemoteCommandMode = false;
        ui.Memo2->clear();
        clearParseMemo();
        ui.MemoStats->clear();

        if (!m.session->isConnected()) {
            vandrel::showErrorMessage(m.window, ConnectFirstText);
            return;
        }
        // The password may stay empty: the SSH agent or the user's keys log on.
        if (ui.edHost->text().isEmpty() || ui.edUser->text().isEmpty()) {
            vandrel::showInformation(m.window, LoginNeededText);
            return;
        }
        const bool newTrace = ui.cbNewTrace->isChecked();
        if (newTrace && ui.rtfSQL->text().isEmpty()) {
            vandrel::showErrorMessage(m.window, NeedStatementText);
            return;
        }
        if (!newTrace && ui.edTraceCombo->currentText().isEmpty()) {
            vandrel::showInformation(m.window, LoginNeededText);
            return;
        }
        if (options.TkProfRunning) {
            vandrel::showInformation(m.window, AlreadyRunningText);
            return;
        }

        options.TkProfRunning = true;
        m_terminated = false;
        ++m_runNumber;
        showStatus(QStringLiteral("Getting Trace File Name..."));
        clearParseMemo();
        ui.MemoStats->clear();
        connectTraceSession();

        if (!newTrace) {
            // A name picked from the fetched list or typed by the user.
            ui.edTraceFile->setText(ui.edTraceCombo->currentText());
            TkProfThreadDone(nullptr);
            return;
        }

        vdb::DataSet &trace = *m.trace;
        trace.close();
        trace.setSql(traceFileNameSql());
        trace.open();
        const QString traceFile = trace.text(TraceFileField);
        ui.edTraceFile->setText(traceFile);
        ui.edTraceCombo->addItem(traceFile);
        trace.close();

        showStatus(QStringLiteral("Running Query..."));
        trace.setSql(timedStatisticsSql());
        trace.open();
        trace.close();

        trace.setSql(ui.rtfSQL->lines());
        m.traceSession->setSqlTrace(true);
        if (m.setBindVars)
            m.setBindVars(trace);

        auto *thread = new TSQLThread(m_threadHost);
        connect(thread, &TSQLThread::done, this, &TkProfPage::TkProfThreadDone);
        thread->Launch(m.traceSession, m.trace, false);
    });
}

void TkProfPage::TkProfThreadDone(TSQLThread *)
{
    if (m_closing)
        return;
    if (m_terminated) {
        // Terminated while the traced statement ran: the run ends with its thread and
        // asks the host for nothing more (a failed statement's trace is still read).
        if (m_terminateWhenTraceEnds)
            m.options->TkProfRunning = false;
        m_terminateWhenTraceEnds = false;
        return;
    }
    handled([this] {
        Ui::SQLForm &ui = *m.form;
        clearParseMemo();
        TkProfCommandValues values;
        values.oracleSid = oracleSid();
        values.traceFile = ui.edTraceFile->text();
        values.includeSys = ui.cbSys->isChecked();
        const QString command = tkProfCommand(values);
        ui.edCommand->setText(command);
        showStatus(QStringLiteral("Running TkProf On Server..."));
        startRemote(command, false);
    });
}

void TkProfPage::startRemote(const QString &command, bool listing)
{
    Ui::SQLForm &ui = *m.form;
    vandrel::rexec::RemoteRequest request;
    request.host = ui.edHost->text();
    request.user = ui.edUser->text();
    request.password = ui.edPassword->text();
    request.command = command;
    m_requestIsListing = listing;
    m_remoteInFlight = true;
    REXec1->start(request);
}

bool TkProfPage::remoteEnded()
{
    const bool ours = m_remoteInFlight;
    m_remoteInFlight = false;
    return ours;
}

void TkProfPage::fcShapeBtn2Click()
{
    handled([this] {
        Ui::SQLForm &ui = *m.form;
        // A listing would take the place of the tkprof command in flight.
        if (m.options->TkProfRunning) {
            vandrel::showInformation(m.window, AlreadyRunningText);
            return;
        }
        m.options->RemoteCommandMode = true;
        if (!m.session->isConnected()) {
            vandrel::showErrorMessage(m.window, ConnectFirstText);
            return;
        }
        if (!ui.edHost->text().isEmpty() && !ui.edUser->text().isEmpty())
            RequestTraceFileList();
    });
}

void TkProfPage::RequestTraceFileList()
{
    Ui::SQLForm &ui = *m.form;
    connectTraceSession();
    vdb::DataSet &trace = *m.trace;
    trace.close();
    trace.setSql(traceDirectorySql());
    trace.open();
    ui.edTraceFile->setText(trace.text(TraceFileField));
    trace.close();

    clearParseMemo();
    const QString command = traceListCommand(ui.edTraceFile->text());
    ui.edCommand->setText(command);
    showStatus(QStringLiteral("Getting List of Trace Files"));
    startRemote(command, true);
}

void TkProfPage::LoadTraceFileList()
{
    Ui::SQLForm &ui = *m.form;
    ui.edTraceCombo->clear();
    ui.edTraceCombo->addItems(traceFilesFromListing(m_parseLines));
    clearParseMemo();
    ui.cbNewTrace->setChecked(false);
    m.options->TraceListLoaded = true;
}

void TkProfPage::ParseTkProfOutput()
{
    Ui::SQLForm &ui = *m.form;
    OptionsRec &options = *m.options;
    options.TotalsFound = false;
    m.traceSession->disconnect();

    TkProfTotals totals;
    try {
        totals = parseTkProfReport(m_parseLines);
    } catch (...) {
        // The report stays readable; the run's flag stays set until Terminate.
        ui.Memo2->setLines(m_parseLines);
        throw;
    }
    options.TotalsFound = totals.totalsFound;
    appendStats(totals.statLines);
    if (totals.totalsFound) {
        ui.MemoStats->setVisible(true);
        showTkProfBars(ui.tkChart, totals.bars);
        showStatus(QStringLiteral("Queries Found in Trace File."));
        ui.edTraceCombo->setEditText(ui.edTraceFile->text());
    } else {
        showStatus(QStringLiteral("No Queries Found in Trace File."));
    }
    options.TkProfRunning = false;
    m.trace->close();
    m.trace->deleteVariables();
    ui.Memo2->setLines(m_parseLines);
}

void TkProfPage::btnStopTraceClick()
{
    handled([this] {
        m_terminated = true;
        m.traceSession->breakExecution();
        // The remote command is superseded: its report, however late, belongs to no run.
        if (remoteEnded())
            REXec1->cancel();
        // The second's wait runs on a timer: the window goes on meanwhile. A traced
        // statement still running then (the break has not reached it yet) keeps the run
        // going until its thread has ended: a new run would reconnect the traced session
        // under it.
        // A run started within that second is not the one terminated.
        QTimer::singleShot(TerminateWaitMs, this, [this, run = m_runNumber] {
            if (run != m_runNumber)
                return;
            if (TSQLThread::runningOn(m.trace))
                m_terminateWhenTraceEnds = true;
            else
                m.options->TkProfRunning = false;
        });
    });
}

void TkProfPage::cbUnixClick(bool checked)
{
    if (!checked)
        vandrel::showPlainMessage(m.window, UnixOnlyText);
    m.form->cbUnix->setChecked(true);
}

void TkProfPage::PageControl2Change(int index)
{
    if (m.showGlyph)
        m.showGlyph(index == GraphPageIndex ? GraphGlyph : OutputGlyph);
}

// The events of a remote command count only while it is the page's (started and
// neither ended nor superseded by Terminate).
void TkProfPage::REXec1Connected(int statusCode, const QString &description)
{
    if (statusCode != 0 && remoteEnded())
        showStatus(QStringLiteral("CONNECTION FAILED: ") + description);
}

void TkProfPage::REXec1Disconnected(int statusCode, const QString &description)
{
    if (!remoteEnded())
        return;
    Ui::SQLForm &ui = *m.form;
    ui.ParseMemo->setPlainText(m_parseLines.join(QLatin1Char('\n')));
    if (statusCode != 0) {
        showStatus(QStringLiteral("DISCONNECTED: ") + description + QStringLiteral("LAST ERROR: ") + REXec1->lastError());
        return;
    }
    showStatus(QStringLiteral("DONE: ") + description);
    handled([this] {
        if (m_requestIsListing) {
            m.options->TraceListLoaded = true;
            LoadTraceFileList();
        } else {
            ParseTkProfOutput();
        }
    });
}

void TkProfPage::REXec1Error(int, const QString &description)
{
    if (m_remoteInFlight)
        showStatus(QStringLiteral("ERROR: ") + description);
}

void TkProfPage::REXec1Stdout(const QString &text)
{
    if (m_remoteInFlight)
        m_parseLines.append(text);
}

void TkProfPage::REXec1Stderr(const QString &text)
{
    if (m_remoteInFlight)
        appendStats({QStringLiteral("STDERR: ") + text});
}

} // namespace query

#include "moc_TkProfPage.cpp"
