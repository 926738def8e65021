#include "grid/ResultGridController.h"

#include "grid/GridNavigatorButtons.h"
#include "grid/GridViewCommands.h"

#include "MainFormUi.h"
#include "apperror/ApplicationErrors.h"
#include "db/Session.h"
#include "dbwidgets/DataGrid.h"
#include "dbwidgets/DataNavigator.h"
#include "dbwidgets/RecordView.h"
#include "sqlthread/GridRequest.h"
#include "sqlthread/SQLThread.h"
#include "sqlthread/SqlThreadHost.h"

#include <QEvent>
#include <memory>

namespace hub {

ResultGridController::ResultGridController(Ui::TfrmMainForm &form, vdb::DataSet *dbsetGrid, QWidget *window)
    : QObject(window), m_form(form), m_dataSet(dbsetGrid),
      m_navigator(new GridNavigatorButtons(form, dbsetGrid, this)),
      m_view(new GridViewCommands(form, dbsetGrid, this))
{
    GridRequest::Setup setup;
    setup.session = dbsetGrid ? dbsetGrid->session() : nullptr;
    setup.dataSet = dbsetGrid;
    setup.host = std::make_shared<SqlThreadHost>(window);
    setup.grid = form.wwDBGrid1;
    setup.navigator = form.wwDBNavigator1;
    // Room beside a field's name in its column: the name plus two characters.
    setup.columnWidth = [](const vdb::FieldDef &field) { return int(field.name.size()) + 2; };
    m_request = new GridRequest(std::move(setup), this);
    connect(m_request, &GridRequest::completed, this, &ResultGridController::ThreadDone);
    // Whichever command shows or hides them (a request, the record view button, the
    // source pane taking their place), what the grid shows is told from here.
    for (QWidget *view : {static_cast<QWidget *>(form.wwDBGrid1), static_cast<QWidget *>(form.wwRecordViewPanel1)})
        view->installEventFilter(this);

    connect(m_navigator->wwDBNavRecordViewBtn, &QAction::triggered, m_view, &GridViewCommands::wwDBNavRecordViewBtnClick);
    connect(m_navigator->wwNavEnterQueryBtn, &QAction::triggered, m_view, &GridViewCommands::wwNavEnterQueryBtnClick);
    connect(m_navigator->wwNavExecuteQueryBtn, &QAction::triggered, m_view, &GridViewCommands::wwNavExecuteQueryBtnClick);
    connect(form.sbAbort, &QAbstractButton::clicked, this, &ResultGridController::sbAbortClick);
    connect(form.sbPrint, &QAbstractButton::clicked, this, &ResultGridController::sbPrintClick);
}

ResultGridController::~ResultGridController() = default;

bool ResultGridController::isQueryRunning() const { return m_request->isRunning(); }

std::optional<QString> ResultGridController::shownTable() const
{
    if (!isQueryRunning() && m_form.wwDBGrid1->isHidden() && m_form.wwRecordViewPanel1->isHidden())
        return std::nullopt;
    return m_requestTable;
}

bool ResultGridController::RunGridQuery(const QStringList &lines, const QList<vdb::Variable> &variables,
                                        const QString &shownTable)
{
    m_requestTable = shownTable;
    const bool started = vandrel::runGuarded([&] {
        m_form.wwDBGrid1->hide();
        return m_request->run(lines, variables, [this](vdb::DataSet &) { m_view->dropQueryByExample(); });
    });
    emit shownChanged();
    return started;
}

void ResultGridController::clearGrid()
{
    m_form.wwDBGrid1->hide();
    m_request->cancel();
    m_requestTable.clear();
    emit shownChanged();
    if (!m_dataSet)
        return;
    m_dataSet->close();
    m_dataSet->deleteVariables();
}

bool ResultGridController::eventFilter(QObject *watched, QEvent *event)
{
    // Only what a command shows or hides counts: the window's own showing and hiding
    // (and its end) change nothing the grid shows.
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
        emit shownChanged();
    return QObject::eventFilter(watched, event);
}

void ResultGridController::ThreadDone(TSQLThread *)
{
    vandrel::runGuarded([this] {
        if (!m_dataSet)
            return;
        // A failed query has no fields, and the grid shows empty. The grid takes the
        // record view's place (the two are never shown together).
        m_form.wwRecordViewPanel1->hide();
        m_form.wwDBGrid1->show();
        // The variables stay until the next request removes them: the filter, query by
        // example and Refresh reopen the statement, which still names them.
        m_form.wwDBGrid1->setFocus();
    });
    emit shownChanged(); // a request that showed no grid has ended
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
        if (m_request->breakRunning())
            return;
        if (session->isConnected() && session->inTransaction())
            session->breakExecution();
    });
}

void ResultGridController::sbPrintClick() { sbAbortClick(); }

} // namespace hub


#include "moc_ResultGridController.cpp"
