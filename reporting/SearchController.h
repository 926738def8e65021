#pragma once
#include "ReportingStatements.h"

#include <QObject>
#include <exception>
#include <functional>
#include <optional>

class QEvent;
class QKeyEvent;

namespace Ui {
class TReportingVandrel;
}
namespace vandrel {
class NavigatorCustomButton;
}
namespace vdb {
class DataSet;
class Session;
}

namespace reporting {

class StatusPanel;

// The upper half of the window: the application filter, the search type and the term
// lists over their data sets, the search grid of the chosen term's tables and columns,
// and the table summary that follows the grid's current table.
class SearchController : public QObject {
    Q_OBJECT
public:
    struct Host {
        StatusPanel *status = nullptr;
        std::function<void()> closeGrid;      // closes dbsetGrid through the detail tabs
        std::function<void()> showSummaryTab; // "Table Summary" selected, grid hidden
        std::function<void(const std::exception &)> handleError;
    };
    SearchController(Ui::TReportingVandrel &form, vdb::Session *session, QWidget *window, Host host);

    vdb::DataSet *dbsetFilter;
    vdb::DataSet *dbsetSearchTypes;
    vdb::DataSet *dbsetSearchWords;
    vdb::DataSet *dbsetSearchDetails;
    vdb::DataSet *dbsetTableSummary;

    vandrel::NavigatorCustomButton *Excel2 = nullptr;

    // Name of the table whose summary the summary tab holds.
    QString LastSummaryTable;

    // The current search-detail row's table, as the hidden edits hold it.
    CurrentTable currentTable() const;

    // Connect's part: the search types, the filter and the business terms, opened anew
    // (the term and detail statements rebuilt for business terms).
    void openAfterConnect();
    // Everything closed (before a disconnect).
    void closeAll();

    // Rebuilds both statements for a type named like the combo's texts; false when the
    // text names none (both statements then stay empty). ComboSearchByCloseUp and the
    // search tree's term both build them here.
    bool rebuildStatements(const QString &typeName);

    // A term handed back by the search tree: the filter "<None>" and "Business Terms"
    // again, the term list rebuilt and opened, the term's text shown and its row
    // located ("SEARCH_ID Not Found!" when it is missing: the current row counts then),
    // and the current term's details opened. The label, the tab and the summary follow
    // the user's next move in the search grid.
    void showTreeTerm(const QString &word, qint64 searchId);

    // The current search-detail row as "Save Column to List" takes it; nothing when the
    // details are closed or empty.
    struct ColumnRow {
        QString tableName;
        QString columnName;
        QString columnSummary;
    };
    std::optional<ColumnRow> currentColumnRow() const;

public slots:
    void ComboSearchByCloseUp();
    void ComboFilterCloseUp(bool modified);
    void ComboFilterChange();
    void ComboFilterDropDown();
    void LookupSearchWordChange();
    void LookupSearchWordDropDown();
    void LookupSearchWordCloseUp();
    void LookupSearchWordKeyUp();
    void GetSearchDetails();
    void GridSearchKeyDown();
    void GridSearchKeyUp();
    void GridSearchMouseDown();
    // The state and picture of Excel2 follow the search details.
    void dbsetSearchDetailsAfterOpen();
    void dbsetSearchDetailsAfterClose();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectComponents();
    void setUpGridColumns();
    void updateHiddenEdits();
    void updateDetailsLabel();
    void loadTableSummary();
    void followGrid(bool closeGrid, bool showSummary);
    void dropDownOnKey(QObject *combo);
    // Binds the current term's key and application to the details and opens them.
    void openDetailsOfCurrentTerm();
    static bool opensList(const QKeyEvent &key);

    Ui::TReportingVandrel &m_form;
    vdb::Session *m_session;
    Host m_host;
    // The search grid and its viewport, watched for keys and clicks. Kept here because the
    // window frees its form's fields before its widgets, which still send events then.
    QObject *m_grid = nullptr;
    QObject *m_gridViewport = nullptr;
};

} // namespace reporting
