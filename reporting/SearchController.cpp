#include "SearchController.h"

#include "BrowserDataSet.h"
#include "BrowserExcelExport.h"
#include "ReportingVandrelUi.h"
#include "StatusPanel.h"

#include "apperror/ApplicationErrors.h"
#include "widgets/Messages.h"
#include "db/DataSet.h"
#include "db/Session.h"
#include "dbwidgets/LookupCombo.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace reporting {

namespace {

const QString NoTable = QStringLiteral("(None)");
const QString NoFilter = QStringLiteral("<None>");

} // namespace

SearchController::SearchController(Ui::TReportingVandrel &form, vdb::Session *session, QWidget *window, Host host)
    : QObject(window), dbsetFilter(makeBrowserDataSet("dbsetFilter", session, this)),
      dbsetSearchTypes(makeBrowserDataSet("dbsetSearchTypes", session, this)),
      dbsetSearchWords(makeBrowserDataSet("dbsetSearchWords", session, this)),
      dbsetSearchDetails(makeBrowserDataSet("dbsetSearchDetails", session, this)),
      dbsetTableSummary(makeBrowserDataSet("dbsetTableSummary", session, this)), m_form(form), m_session(session),
      m_host(std::move(host))
{
    dbsetFilter->setQueryAllRecords(true);
    dbsetFilter->setSql(filterStatement());
    dbsetSearchTypes->setQueryAllRecords(true);
    dbsetSearchTypes->setSql(searchTypesStatement());
    dbsetTableSummary->setSql(tableSummaryStatement());
    dbsetTableSummary->declareVariable("APPLICATION_ID", vdb::VariableType::Integer);
    dbsetTableSummary->declareVariable("TABLE_ID", vdb::VariableType::Integer);

    // The design-time statements, used until the first change of search type.
    dbsetSearchWords->setSql(designWordsStatement());
    dbsetSearchWords->declareVariable("APPLICATION_ID", vdb::VariableType::Integer);
    dbsetSearchWords->setVariable("APPLICATION_ID", -1);
    dbsetSearchWords->setMaster(dbsetFilter, "APPLICATION_ID", "APPLICATION_ID");
    dbsetSearchDetails->setSql({"Select     A.*", "from        Krv_Searches A", "Where    1=1",
                                "And         Search_Id = :SEARCH_ID", "Order By Table_Name, Column_Name"});
    dbsetSearchDetails->declareVariable("SEARCH_ID", vdb::VariableType::Integer);

    form.ComboFilter->setLookupTable(dbsetFilter, "FILTER");
    form.ComboSearchBy->setLookupTable(dbsetSearchTypes, "SEARCH_TYPE");
    form.LookupSearchWord->setLookupTable(dbsetSearchWords, "SEARCH_WORD");
    // Terms and application names are mixed case: typed text stays as typed. Typing
    // opens a box's list, and the typed text picks the row there (Enter takes it).
    for (vandrel::LookupCombo *combo : {form.ComboFilter, form.ComboSearchBy, form.LookupSearchWord}) {
        combo->setUpperCase(false);
        combo->useIncrementalMatching();
    }
    form.GridSearch->setDataSet(dbsetSearchDetails);
    using vandrel::NavigatorButton;
    form.wwDBNavigator1->setButtons({NavigatorButton::First, NavigatorButton::PriorPage, NavigatorButton::Prior,
                                     NavigatorButton::Next, NavigatorButton::NextPage, NavigatorButton::Last,
                                     NavigatorButton::Refresh, NavigatorButton::SaveBookmark});
    // Its bookmark button adds the current row to the summary list (the window's handler).
    form.wwDBNavigator1->setButtonHint(NavigatorButton::SaveBookmark, QStringLiteral("Save Column to List"));
    Excel2 = form.wwDBNavigator1->addCustomButton(QStringLiteral("Excel2"), QString(), ExcelDisabledImage);
    Excel2->setEnabled(false);
    form.wwDBNavigator1->setDataSet(dbsetSearchDetails);
    form.fcDetailsLabel->setText(NoTable);
    connectComponents();
}

void SearchController::connectComponents()
{
    using vandrel::LookupCombo;
    LookupCombo *filter = m_form.ComboFilter;
    connect(filter, &LookupCombo::closedUp, this, vandrel::guarded([this](bool m) { ComboFilterCloseUp(m); }));
    connect(filter, &LookupCombo::edited, this, vandrel::guarded([this](auto &&...) { ComboFilterChange(); }));
    connect(filter, &LookupCombo::droppedDown, this, vandrel::guarded([this](auto &&...) { ComboFilterDropDown(); }));
    LookupCombo *types = m_form.ComboSearchBy;
    connect(types, &LookupCombo::closedUp, this, vandrel::guarded([this](auto &&...) { ComboSearchByCloseUp(); }));
    LookupCombo *words = m_form.LookupSearchWord;
    connect(words, &LookupCombo::edited, this, vandrel::guarded([this](auto &&...) { LookupSearchWordChange(); }));
    connect(words, &LookupCombo::droppedDown, this, vandrel::guarded([this](auto &&...) { LookupSearchWordDropDown(); }));
    connect(words, &LookupCombo::closedUp, this, vandrel::guarded([this](auto &&...) { LookupSearchWordCloseUp(); }));
    connect(words, &LookupCombo::keyReleased, this, vandrel::guarded([this](auto &&...) { LookupSearchWordKeyUp(); }));
    for (LookupCombo *combo : {filter, types, words})
        combo->installEventFilter(this);

    m_grid = m_form.GridSearch;
    m_grid->installEventFilter(this);
    m_gridViewport = m_form.GridSearch->viewport();
    m_gridViewport->installEventFilter(this);
    connect(dbsetSearchDetails, &vdb::DataSet::afterOpen, this, [this] {
        setUpGridColumns();
        updateHiddenEdits();
        dbsetSearchDetailsAfterOpen();
    });
    connect(dbsetSearchDetails, &vdb::DataSet::afterClose, this, &SearchController::dbsetSearchDetailsAfterClose);
    for (auto signal : {&vdb::DataSet::afterClose, &vdb::DataSet::afterScroll})
        connect(dbsetSearchDetails, signal, this, &SearchController::updateHiddenEdits);
    for (auto signal : {&vdb::DataSet::afterOpen, &vdb::DataSet::afterClose, &vdb::DataSet::afterScroll})
        connect(dbsetSearchWords, signal, this, [this] {
            m_form.edSearchId->setText(dbsetSearchWords->isActive() && !dbsetSearchWords->isEmpty()
                                           ? dbsetSearchWords->text("SEARCH_ID")
                                           : QString());
        });
    connect(dbsetTableSummary, &vdb::DataSet::afterOpen, this, [this] {
        const bool hasRow = dbsetTableSummary->isActive() && !dbsetTableSummary->isEmpty();
        m_form.wwDBRichEdit1->setRichText(hasRow ? dbsetTableSummary->text("TABLE_SUMMARY") : QString());
    });
    connect(dbsetTableSummary, &vdb::DataSet::afterClose, this, [this] { m_form.wwDBRichEdit1->setRichText({}); });
    // A detail's re-query after a master move reports its failure here.
    for (vdb::DataSet *dataSet : {dbsetSearchWords, dbsetSearchDetails})
        connect(dataSet, &vdb::DataSet::errorOccurred, this,
                [this](const QString &message) { m_host.handleError(vdb::DatabaseError(message)); });
}

void SearchController::setUpGridColumns()
{
    // Table Name, Column Name and Column Summary show; the other fields are hidden.
    struct Shown {
        QString name;
        QString label;
        int width;
    };
    static const QList<Shown> shown{
        {"TABLE_NAME", "Table Name", 30}, {"COLUMN_NAME", "Column Name", 30}, {"COLUMN_SUMMARY", "Column Summary", 2000}};
    for (int column = 0; column < dbsetSearchDetails->fieldCount(); ++column) {
        vdb::FieldDef &field = dbsetSearchDetails->fieldDef(column);
        field.visible = false;
        for (const Shown &item : shown) {
            if (field.name.compare(item.name, Qt::CaseInsensitive) == 0) {
                field.visible = true;
                field.label = item.label;
                field.displayWidth = item.width;
            }
        }
    }
    m_form.GridSearch->applyDisplayWidths();
}

void SearchController::updateHiddenEdits()
{
    const bool hasRow = dbsetSearchDetails->isActive() && !dbsetSearchDetails->isEmpty();
    auto field = [&](const char *name) { return hasRow ? dbsetSearchDetails->text(QString::fromLatin1(name)) : QString(); };
    m_form.edTableName->setText(field("TABLE_NAME"));
    m_form.edOwner->setText(field("OWNER"));
    m_form.edAppId->setText(field("APPLICATION_ID"));
    m_form.edTableId->setText(field("TABLE_ID"));
}

CurrentTable SearchController::currentTable() const
{
    return {m_form.edTableName->text(), m_form.edOwner->text(), m_form.edAppId->text(), m_form.edTableId->text()};
}

void SearchController::openAfterConnect()
{
    dbsetSearchWords->close();
    dbsetSearchTypes->close();
    dbsetSearchTypes->open();
    m_form.ComboSearchBy->setDisplayText(BusinessTerms);
    // The terms and details belong to business terms again, whatever type was chosen
    // before, so that the combo and the statements agree.
    rebuildStatements(BusinessTerms);
    dbsetFilter->close();
    dbsetFilter->open(); // its first row, "<None>", reopens the terms through the link
    m_form.ComboFilter->setDisplayText(NoFilter);
    if (!dbsetSearchWords->isActive())
        dbsetSearchWords->open();
}

void SearchController::closeAll()
{
    for (vdb::DataSet *dataSet : {dbsetTableSummary, dbsetSearchDetails, dbsetSearchWords, dbsetFilter, dbsetSearchTypes})
        dataSet->close();
}

bool SearchController::rebuildStatements(const QString &typeName)
{
    dbsetSearchWords->close();
    dbsetSearchWords->clearSql();
    dbsetSearchWords->deleteVariables();
    dbsetSearchWords->declareVariable("APPLICATION_ID", vdb::VariableType::Integer);
    dbsetSearchWords->setMaster(dbsetFilter, "APPLICATION_ID", "APPLICATION_ID");
    // The link binds on the filter's next move; until then the filter's current row does.
    const bool filterRow = dbsetFilter->isActive() && !dbsetFilter->isEmpty();
    dbsetSearchWords->setVariable("APPLICATION_ID", filterRow ? dbsetFilter->integer("APPLICATION_ID") : -1);
    dbsetSearchDetails->close();
    dbsetSearchDetails->clearSql();
    dbsetSearchDetails->deleteVariables();

    const std::optional<SearchType> type = searchTypeNamed(typeName);
    if (!type)
        return false;
    dbsetSearchWords->setSql(type->wordsStatement);
    // The details take the chosen term's SEARCH_ID and APPLICATION_ID (the type's detail
    // fields) when a term is chosen (GetSearchDetails), not on every move of the term
    // list: they stay closed until then.
    dbsetSearchDetails->declareVariable(type->keyVariable, type->keyType);
    dbsetSearchDetails->declareVariable("APPLICATION_ID", vdb::VariableType::Integer);
    dbsetSearchDetails->setSql(type->detailsStatement);
    return true;
}

void SearchController::ComboSearchByCloseUp()
{
    const QString typeName = m_form.ComboSearchBy->currentText();
    if (!rebuildStatements(typeName))
        return;
    // The details are gone with the old type: so are the table they named, its rows in
    // the detail grid and its summary.
    LookupSearchWordChange();
    updateDetailsLabel();
    const SearchType type = *searchTypeNamed(typeName);
    m_host.status->setImage(StatusPanel::Working);
    m_host.status->setText(type.workingText);
    // The master link fills APPLICATION_ID when the filter is open; the terms open here.
    if (!dbsetSearchWords->isActive())
        dbsetSearchWords->open();
    m_host.status->setText(type.completeText);
    m_host.status->setImage(StatusPanel::Complete);
}

void SearchController::ComboFilterChange()
{
    dbsetSearchWords->close();
    dbsetSearchDetails->close();
}

void SearchController::ComboFilterDropDown() { ComboFilterChange(); }

void SearchController::ComboFilterCloseUp(bool modified)
{
    // A text that names no application lists no terms. The terms that opening the list
    // closed come back also when the filter stays as it was (Escape).
    if (!m_form.ComboFilter->locateText()) {
        dbsetSearchWords->close();
        return;
    }
    if (!modified && dbsetSearchWords->isActive())
        return;
    dbsetSearchWords->close();
    dbsetSearchWords->open();
}

void SearchController::LookupSearchWordChange()
{
    dbsetSearchDetails->close();
    m_host.closeGrid();
    dbsetTableSummary->close();
}

void SearchController::LookupSearchWordDropDown() { LookupSearchWordChange(); }

void SearchController::LookupSearchWordCloseUp()
{
    // The box's text names the term: a text that matches no term loads nothing, and
    // what belonged to the term shown before goes, so box and grid agree.
    if (!m_form.LookupSearchWord->locateText()) {
        LookupSearchWordChange();
        updateDetailsLabel();
        m_host.showSummaryTab();
        return;
    }
    if (!dbsetSearchWords->isActive() || dbsetSearchWords->isEmpty() || dbsetSearchWords->isNull("SEARCH_ID"))
        return;
    GetSearchDetails();
    updateDetailsLabel();
    m_host.showSummaryTab();
    loadTableSummary();
}

void SearchController::LookupSearchWordKeyUp()
{
    // A list of one term closes on the key's release and that term is taken.
    vandrel::LookupCombo *words = m_form.LookupSearchWord;
    if (words->isDroppedDown() && words->count() == 1)
        words->closeWith(0);
}

void SearchController::GetSearchDetails()
{
    if (!m_session->isConnected()) {
        vandrel::showPlainMessage(m_form.GridSearch->window(), QStringLiteral("Not Connected!"));
        return;
    }
    m_host.status->setImage(StatusPanel::Working);
    m_host.status->setText(QStringLiteral("Looking up Search Term...<Working>"));
    openDetailsOfCurrentTerm();
    m_host.status->setText(QStringLiteral("Looking up Search Term...<Complete>"));
    m_host.status->setImage(StatusPanel::Complete);
}

void SearchController::openDetailsOfCurrentTerm()
{
    dbsetSearchDetails->close();
    dbsetSearchDetails->clearVariables();
    const std::optional<SearchType> type = searchTypeNamed(m_form.ComboSearchBy->currentText());
    if (type) {
        const QVariant key = type->keyType == vdb::VariableType::Integer
                                 ? QVariant(dbsetSearchWords->integer("SEARCH_ID"))
                                 : QVariant(dbsetSearchWords->text("SEARCH_ID"));
        dbsetSearchDetails->setVariable(type->keyVariable, key);
    }
    if (dbsetSearchDetails->hasVariable("APPLICATION_ID"))
        dbsetSearchDetails->setVariable("APPLICATION_ID", dbsetSearchWords->integer("APPLICATION_ID"));
    dbsetSearchDetails->open();
}

void SearchController::showTreeTerm(const QString &word, qint64 searchId)
{
    dbsetFilter->close();
    dbsetFilter->open(); // "<None>" sorts first: the terms of every application
    m_form.ComboFilter->setDisplayText(NoFilter);
    dbsetSearchTypes->close();
    dbsetSearchTypes->open();
    m_form.ComboSearchBy->setDisplayText(BusinessTerms);
    rebuildStatements(BusinessTerms); // as the type's close-up does, without its status texts
    dbsetSearchWords->open();
    m_form.LookupSearchWord->setDisplayText(word);
    if (!dbsetSearchWords->locate(QStringLiteral("SEARCH_ID"), searchId)) {
        const QString key = dbsetSearchWords->fieldCount() > 0 ? dbsetSearchWords->fieldDef(0).name.toUpper()
                                                                : QStringLiteral("SEARCH_ID");
        vandrel::showPlainMessage(m_form.GridSearch->window(), key + QStringLiteral(" Not Found!"));
    }
    openDetailsOfCurrentTerm();
}

std::optional<SearchController::ColumnRow> SearchController::currentColumnRow() const
{
    // Reading a closed or empty result would raise or give an empty row: nothing is taken.
    if (!dbsetSearchDetails->isActive() || dbsetSearchDetails->isEmpty())
        return std::nullopt;
    return ColumnRow{dbsetSearchDetails->text(QStringLiteral("TABLE_NAME")),
                     dbsetSearchDetails->text(QStringLiteral("COLUMN_NAME")),
                     dbsetSearchDetails->text(QStringLiteral("COLUMN_SUMMARY"))};
}

void SearchController::updateDetailsLabel()
{
    const QString table = m_form.edTableName->text();
    m_form.fcDetailsLabel->setText(table.isEmpty() ? NoTable : table);
}

void SearchController::loadTableSummary()
{
    dbsetTableSummary->close();
    dbsetTableSummary->clearVariables();
    const CurrentTable table = currentTable();
    if (table.tableName.isEmpty())
        return;
    dbsetTableSummary->setVariable("APPLICATION_ID", integerOf(table.applicationId));
    dbsetTableSummary->setVariable("TABLE_ID", integerOf(table.tableId));
    dbsetTableSummary->open();
    LastSummaryTable = table.tableName;
}

void SearchController::followGrid(bool closeGrid, bool showSummary)
{
    updateDetailsLabel();
    if (m_form.edTableName->text() == LastSummaryTable)
        return;
    if (closeGrid)
        m_host.closeGrid();
    if (showSummary)
        m_host.showSummaryTab();
    loadTableSummary();
}

void SearchController::GridSearchKeyDown() { followGrid(true, false); }
void SearchController::GridSearchKeyUp() { followGrid(false, false); }
void SearchController::GridSearchMouseDown() { followGrid(true, true); }

bool SearchController::opensList(const QKeyEvent &key)
{
    // A key typed into a combo opens its list; a command key (Ctrl+C copies, Ctrl+X cuts)
    // and the keys that move the focus or close the list do not.
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (key.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Shift:
        return false;
    default:
        return true;
    }
}

void SearchController::dropDownOnKey(QObject *combo)
{
    auto *box = static_cast<vandrel::LookupCombo *>(combo);
    if (!box->isDroppedDown())
        box->showPopup();
}

bool SearchController::eventFilter(QObject *watched, QEvent *event)
{
    // Compared, never called, and not read from the form: while the window is torn down
    // the grid may be gone already, and the form's fields are.
    const bool inGrid = watched == m_grid || watched == m_gridViewport;
    switch (event->type()) {
    case QEvent::KeyPress:
        if (inGrid) {
            // Before the grid moves: the row the key leaves is still current.
            vandrel::runGuarded([this] { GridSearchKeyDown(); });
        } else if (opensList(*static_cast<QKeyEvent *>(event))) {
            dropDownOnKey(watched);
        }
        break;
    case QEvent::KeyRelease:
        if (inGrid && !static_cast<QKeyEvent *>(event)->isAutoRepeat())
            vandrel::runGuarded([this] { GridSearchKeyUp(); });
        break;
    case QEvent::MouseButtonPress:
        if (watched == m_form.GridSearch->viewport()) {
            // The grid makes the pressed row current first; the handler follows it.
            QMetaObject::invokeMethod(this, vandrel::guarded([this](auto &&...) { GridSearchMouseDown(); }), Qt::QueuedConnection);
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void SearchController::dbsetSearchDetailsAfterOpen()
{
    Excel2->setButtonImage(ExcelEnabledImage);
    Excel2->setEnabled(true);
}

void SearchController::dbsetSearchDetailsAfterClose()
{
    Excel2->setButtonImage(ExcelDisabledImage);
    Excel2->setEnabled(false);
}

} // namespace reporting

#include "moc_SearchController.cpp"
