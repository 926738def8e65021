#include "DetailTabsController.h"

#include "BrowserExcelExport.h"
#include "ReportingVandrelUi.h"

#include "apperror/ApplicationErrors.h"
#include "filter/OraFilter.h"
#include "pictures/PictureLists.h"
#include "sqlthread/GridRequest.h"
#include "sqlthread/SQLThread.h"
#include "sqlthread/SqlThreadHost.h"

#include <QEvent>
#include <QSignalBlocker>

namespace reporting {

namespace {
// Room beside a field's name in a "Table Data" column: the name plus two characters.
constexpr int DisplayWidthMargin = 2;
// Each of the four columns of "Table Joins".
constexpr int JoinColumnWidth = 35;

// Pictures of the navigator's custom buttons, enabled and disabled.
constexpr int FilterEnabledImage = 8;
constexpr int FilterDisabledImage = 9;
} // namespace

DetailTabsController::DetailTabsController(Ui::TReportingVandrel &form, vdb::DataSet *dbsetGrid, QWidget *window,
                                           Host host)
    : QObject(window), m_form(form), m_dataSet(dbsetGrid), m_host(std::move(host))
{
    GridRequest::Setup setup;
    setup.session = dbsetGrid->session();
    setup.dataSet = dbsetGrid;
    setup.host = std::make_shared<SqlThreadHost>(window);
    setup.grid = form.wwDBGrid1;
    setup.navigator = form.wwDBNavigator2;
    // "Table Data" shows each column as wide as its name plus two characters.
    setup.columnWidth = [this](const vdb::FieldDef &field) {
        return m_requestTab == TableDataTab ? int(field.name.size()) + DisplayWidthMargin : field.displayWidth;
    };
    m_request = new GridRequest(std::move(setup), this);

    QTabBar *tabs = form.TabControl1;
    {
        const QSignalBlocker block(tabs);
        const QStringList captions = detailTabCaptions();
        for (int tab = 0; tab < captions.size(); ++tab)
            tabs->addTab(vandrel::listIcon(vandrel::PictureList::ReportingTabs, tab), captions.at(tab));
        tabs->setCurrentIndex(TableSummaryTab);
    }
    tabs->setExpanding(false);
    tabs->setDrawBase(false);
    tabs->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed); // as high as its tabs
    tabs->updateGeometry(); // tabs added after the layout was set up
    // The page under the tabs takes the room whether it shows the summary, the grid or
    // neither (a tab without a table, a query still running): the tabs and the status
    // bar never move.
    form.TabControl1Body->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    form.wwDBGrid1->hide();

    using vandrel::NavigatorButton;
    form.wwDBNavigator2->setButtons({NavigatorButton::First, NavigatorButton::PriorPage, NavigatorButton::Prior,
                                     NavigatorButton::Next, NavigatorButton::NextPage, NavigatorButton::Last,
                                     NavigatorButton::Refresh, NavigatorButton::SaveBookmark,
                                     NavigatorButton::RestoreBookmark, NavigatorButton::RecordViewDialog,
                                     NavigatorButton::LocateDialog, NavigatorButton::SearchDialog});

    // The worker opens the data set; ThreadDone sets the buttons for the request that
    // counts. A close is always the window's own.
    Filter = form.wwDBNavigator2->addCustomButton(QStringLiteral("Filter"), QStringLiteral("Filter the data"),
                                                  FilterDisabledImage);
    Excel = form.wwDBNavigator2->addCustomButton(QStringLiteral("Excel"), QStringLiteral("Excel"), ExcelDisabledImage);
    Filter->setEnabled(false);
    Excel->setEnabled(false);

    connect(tabs, &QTabBar::currentChanged, this, vandrel::guarded([this](int tab) { TabControl1Change(tab); }));
    connect(m_request, &GridRequest::completed, this, [this] { ThreadDone(m_requestTab); });
    connect(form.wwDBGrid1, &vandrel::DataGrid::titleButtonClicked, this,
            &DetailTabsController::wwDBGrid1TitleButtonClick);
    connect(Filter, &QAction::triggered, this, vandrel::guarded([this](auto &&...) { FilterClick(); }));
    connect(dbsetGrid, &vdb::DataSet::afterClose, this, &DetailTabsController::dbsetGridAfterClose,
            Qt::QueuedConnection);
    // The buttons follow what the grid shows, whichever command shows or hides it.
    form.wwDBGrid1->installEventFilter(this);
}

bool DetailTabsController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_form.wwDBGrid1 && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        followGrid();
    return QObject::eventFilter(watched, event);
}

void DetailTabsController::followGrid()
{
    // Filter and Excel work on the rows the grid shows: an open data set behind a hidden
    // grid (another tab, a new search) is no longer the user's.
    const bool shown = m_dataSet->isActive() && !m_request->isRunning() && !m_form.wwDBGrid1->isHidden();
    Filter->setButtonImage(shown ? FilterEnabledImage : FilterDisabledImage);
    Filter->setEnabled(shown);
    Excel->setButtonImage(shown ? ExcelEnabledImage : ExcelDisabledImage);
    Excel->setEnabled(shown);
}

void DetailTabsController::unbindViews()
{
    m_form.wwDBGrid1->setDataSet(nullptr);
    m_form.wwDBNavigator2->setDataSet(nullptr);
}

void DetailTabsController::TabControl1Change(int tab)
{
    m_form.wwDBGrid1->hide();
    unbindViews();
    if (tab == TableSummaryTab) {
        // A query still running belongs to the tab the user left: it is given up, so
        // that its grid never shows beside the summary.
        if (m_request->isRunning())
            m_request->close();
        m_form.wwDBRichEdit1->show();
        return;
    }
    m_form.wwDBRichEdit1->hide();
    ActiveQueryTab = QuerySelector(tab);
}

int DetailTabsController::QuerySelector(int tab)
{
    try {
        const std::optional<TabQuery> query = detailTabQuery(tab, m_host.currentTable());
        if (!query)
            return tab; // nothing to show: the tab stays empty
        return startRequest(query->lines, query->variables, tab) ? tab : 0;
    } catch (const std::exception &error) {
        m_host.handleError(error);
        return 0;
    }
}

bool DetailTabsController::startRequest(const QStringList &lines, const QList<vdb::Variable> &variables, int tab)
{
    // A superseded request's completion does nothing, so the tab is the new request's.
    m_requestTab = tab;
    return m_request->run(lines, variables);
}

void DetailTabsController::closeGrid() { m_request->close(); }

void DetailTabsController::showSummaryTab()
{
    {
        // Selecting the tab here is no tab change of the user's: no query follows.
        const QSignalBlocker block(m_form.TabControl1);
        m_form.TabControl1->setCurrentIndex(TableSummaryTab);
    }
    m_form.wwDBGrid1->hide();
    m_form.wwDBRichEdit1->show();
}

void DetailTabsController::ThreadDone(int tab)
{
    vandrel::runGuarded([&] {
        // The request has given "Table Data" its widths and bound the grid and navigator.
        m_form.wwDBGrid1->show();
        if (tab == TableJoinsTab && m_dataSet->isActive()) {
            for (int column = 0; column < qMin(4, m_dataSet->fieldCount()); ++column)
                m_dataSet->fieldDef(column).displayWidth = JoinColumnWidth;
            m_form.wwDBGrid1->applyDisplayWidths();
        }
        if (m_dataSet->isActive())
            dbsetGridAfterOpen();
        else
            dbsetGridAfterClose();
        m_form.wwDBGrid1->setFocus();
    });
    emit requestFinished(tab);
}

void DetailTabsController::wwDBGrid1TitleButtonClick(int column)
{
    if (m_form.TabControl1->currentIndex() != TableDataTab || m_request->isRunning())
        return;
    if (column < 0 || column >= m_dataSet->fieldCount())
        return;
    const QString fieldName = m_dataSet->fieldDef(column).name;
    const std::optional<QStringList> statement = sortedTableDataStatement(m_host.currentTable(), fieldName);
    if (!statement)
        return;
    try {
        m_request->openHere(*statement);
    } catch (const std::exception &error) {
        m_host.handleError(error); // the grid shows the closed data set
        return;
    }
    // The sorted grid has the data set's own widths, not those of the first open.
    for (int field = 0; field < m_dataSet->fieldCount(); ++field)
        m_dataSet->fieldDef(field).displayWidth = 0;
    m_form.wwDBGrid1->applyDisplayWidths();
    dbsetGridAfterOpen();
}

void DetailTabsController::FilterClick()
{
    if (!Filter->isEnabled() || m_request->isRunning())
        return;
    QString newSql;
    vfilter::FilterOracleDataSet(*m_dataSet, newSql, true);
    if (m_dataSet->isActive())
        dbsetGridAfterOpen();
}

void DetailTabsController::dbsetGridAfterOpen() { followGrid(); }

void DetailTabsController::dbsetGridAfterClose()
{
    // A close reported from a worker's data set arrives late; the state now counts.
    followGrid();
}

} // namespace reporting

#include "moc_DetailTabsController.cpp"
