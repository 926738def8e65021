#pragma once
#include "tabs/ObjectTabStatements.h"

#include <QObject>
#include <QPointer>
#include <exception>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace hub {

class ObjectTabsController;
class SchemaTree;

// The window's components and calls the folder queries use.
struct FolderQueriesHost {
    SchemaTree *tree = nullptr;
    ObjectTabsController *tabs = nullptr; // selects the tab that matches what a mode shows
    QComboBox *dbcbOwner = nullptr;
    QComboBox *dbcbTable = nullptr;
    QLineEdit *wwDBEdit1 = nullptr;      // the object type of the table box's object
    QLabel *fcLabel2 = nullptr;          // the object page's title
    QLabel *FunctionPanel = nullptr;     // the status bar's text of the current view
    QWidget *TabControl1 = nullptr;
    QWidget *wwDBGrid1 = nullptr;
    // The result grid's request (reports its own failures; returns whether it started).
    std::function<bool(const GridStatement &statement)> runGridQuery;
    // Hides the grid, ends a request still running on its data set, closes it and
    // removes its variables.
    std::function<void()> clearGrid;
    // The source pane's text of an object or script (raises on failure).
    std::function<void(const QString &kind, const QString &owner, const QString &name)> QuerySource;
    std::function<void(const std::exception &)> HandleExcepts;
};

// The schema tree's leaf folders under a table, view, snapshot or index ("Table Data",
// "Table Definition", "Table Script", "Index Script", ...): a click on one writes the
// folder's object into the table box and shows that view of it through QuerySelector,
// in the result grid (the statements of the object tabs, mostly) or the source pane, and
// selects the matching tab without running the tab's own request.
//
// The click is any left click in the tree's viewport and acts on the selected node, as
// the tree's own click does (a click on blank space plays the click sound only).
class FolderQueries : public QObject {
    Q_OBJECT
public:
    FolderQueries(FolderQueriesHost host, QObject *parent = nullptr);

    // The mode of a folder text, -1 for a text that is no such folder.
    static int folderMode(const QString &text);
    // The tab a mode selects afterwards, -1 when it leaves the selection.
    static int tabAfter(int mode);

public slots:
    // The tree's click.
    void BrowserClick();
    // Runs one mode over the boxes' owner and table (0 to 14; any other hides the grid).
    void QuerySelector(int mode);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString owner() const;
    QString table() const;
    void setTitles(int mode);
    void runMode(int mode);

    FolderQueriesHost m_host;
    bool m_doubleClicked = false; // the release that ends a double click is no new click
};

} // namespace hub
