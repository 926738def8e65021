#include "grid/ResultGridController.h"

#include "grid/GridNavigatorButtons.h"
#include "grid/GridViewCommands.h"

#include "MainFormUi.h"
#include "apperror/ApplicationErrors.h"
#include "db/Session.h"
#include "dbwidgets/DataGrid.h"
#include "dbwidgets/DataNavigator.h"
#include "dbwidgets/RecordView.h"
#include "sqlthread/SQLThread.h"

#include <memory>

namespace hub {

namespace {
// Room beside a field's name in its column: the name plus two characters.
constexpr int DisplayWidthMargin = 2;
// How often "Terminate Query" repeats its break until the request has ended.
constexpr int RebreakIntervalMs = 25;
} // namespace

ResultGridController::ResultGridController(Ui::TfrmMainForm &form, vdb::DataSet *dbsetGrid, QWidget *window)
    : QObject(window), m_form(form), m_dataSet(dbsetGrid), m_window(window),
      m_navigator(new GridNavigatorButtons(form, dbsetGrid, this)),
      m_view(new GridViewCommands(form, dbsetGrid, this))
{
    m_breaking.setInterval(RebreakIntervalMs);
    connect(&m_breaking, &QTimer::timeout, this, [this] {
        if (!isQueryRunning()) {
            stopBreaking();
            return;
        }
        if (m_dataSet && m_dataSet->session())
            m_dataSet->session()->breakExecution();
    });
    connect(m_navigator->wwDBNavRecordViewBtn, &QAction::triggered, m_view, &GridViewCommands::wwDBNavRecordViewBtnClick);
    connect(m_navigator->wwNavEnterQueryBtn, &QAction::triggered, m_view, &GridViewCommands::wwNavEnterQueryBtnClick);
    connect(m_navigator->wwNavExecuteQueryBtn, &QAction::triggered, m_view, &GridViewCommands::wwNavExecuteQueryBtnClick);
    connect(form.sbAbort, &QAbstractButton::clicked, this, &ResultGridController::sbAbortClick);
    connect(form.sbPrint, &QAbstractButton::clicked, this, &ResultGridController::sbPrintClick);
}

ResultGridController::~ResultGridController()
{
    // The session and the data set must outlive the thread that uses them.
    if (m_dataSet)
        TSQLThread::breakAndWait(m_dataSet);
}

bool ResultGridController::isQueryRunning() const
{
    return m_dataSet && TSQLThread::runningOn(m_dataSet);
}

bool ResultGridController::RunGridQuery(const QStringList &lines, const QList<vdb::Variable> &variables)
{
    return vandrel::runGuarded([&] {
        if (!m_dataSet)
            return false;
        // Two workers never share the data set: the earlier request is broken and its
        // completion has run before this one touches the data set.
        stopBreaking();
        TSQLThread::breakAndWait(m_dataSet);

        m_form.wwDBGrid1->hide();
        unbindViews();
        m_view->dropQueryByExample();
        m_dataSet->close();
        m_dataSet->deleteVariables();
        m_dataSet->clearSql();
        for (const QString &line : lines)
            m_dataSet->addSqlLine(line);
        for (const vdb::Variable &variable : variables) {
            m_dataSet->declareVariable(variable.name, variable.type);
            m_dataSet->setVariable(variable.name, variable.value);
        }

        // The completion handler is in place before the thread starts, so it runs
        // however fast the statement finishes. The thread frees itself.
        auto *thread = new TSQLThread(std::make_shared<SqlThreadHost>(m_window.data()));
        connect(thread, &TSQLThread::done, this, &ResultGridController::ThreadDone);
        return thread->Launch(m_dataSet->session(), m_dataSet, false);
    });
}

void ResultGridController::unbindViews()
{
    // The grid's model is also the record view's; with it unbound nothing reads the data
    // set while the worker owns it.
    m_form.wwDBGrid1->setDataSet(nullptr);
    m_form.wwDBNavigator1->setDataSet(nullptr);
}

void ResultGridController::ThreadDone(TSQLThread *)
{
    vandrel::runGuarded([this] {
        if (!m_dataSet)
            return;
        vandrel::DataGrid *grid = m_form.wwDBGrid1;
        // A failed query has no fields, and the grid shows empty.
        for (int column = 0; column < m_dataSet->fieldCount(); ++column) {
            vdb::FieldDef &field = m_dataSet->fieldDef(column);
            field.displayWidth = int(field.name.size()) + DisplayWidthMargin;
        }
        grid->setDataSet(m_dataSet);
        m_form.wwDBNavigator1->setDataSet(m_dataSet);
        // The grid takes the record view's place (the two are never shown together).
        m_form.wwRecordViewPanel1->hide();
        grid->show();
        // The variables stay until the next request removes them: the filter, query by
        // example and Refresh reopen the statement, which still names them.
        grid->setFocus();
    });
    emit gridQueryDone();
}

void ResultGridController::sbAbortClick()
{
    vandrel::runGuarded([this] {
        if (!m_dataSet || !m_dataSet->session())
            return;
        vdb::Session *session = m_dataSet->session();
        // A running grid request holds the session's lock, so it is asked first: the
        // transaction test would wait for the statement it is meant to break.
        if (isQueryRunning()) {
            session->breakExecution();
            m_breaking.start();
            return;
        }
        if (session->isConnected() && session->inTransaction())
            session->breakExecution();
    });
}

void ResultGridController::sbPrintClick() { sbAbortClick(); }

void ResultGridController::stopBreaking() { m_breaking.stop(); }

} // namespace hub

// Named here so the moc also runs for this header in a build tree configured before
// this folder existed.
#include "moc_ResultGridController.cpp"
