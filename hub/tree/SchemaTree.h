#pragma once
#include "ExpansionDispatch.h"
#include "ExplorerObject.h"

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <QTreeWidget>
#include <exception>
#include <functional>
#include <memory>

class QAbstractButton;
class QLabel;

namespace vdb {
class DataSet;
class Session;
}
namespace vandrel {
struct WorkbenchOptions;
}

namespace hub {

// What the schema tree needs from the window around it. Only `owner` is required.
struct SchemaTreeHost {
    // The owner combo's text: the schema the tree lists, read at each expansion.
    std::function<QString()> owner;
    // Moves the focus to the owner combo (after "Please Choose an Owner First.").
    std::function<void()> focusOwner;
    // The table/view combo takes the text of a table, view or snapshot node.
    std::function<void(const QString &)> showTableName;
    // Hides the source pane (a collapse leaves no node whose source it shows).
    std::function<void()> hideSourcePane;
    // The window's error handler; without one, errors show in a plain error dialog.
    std::function<void(const std::exception &)> handleError;
    // The status bar's glyph panel, and the status bar's own pictures, which it shows
    // until the user clicks into the tree and again once the tree loses the focus.
    QLabel *glyphPanel = nullptr;
    std::function<QPixmap(int)> statusImages;
};

// The workbench's schema tree: the twelve root folders of the chosen owner's objects,
// object nodes that load their children on first expansion, one dictionary query per
// expanded node, and the tree's sounds, tree-bar buttons and status glyph.
//
// The window creates it over its tree widget `Browser`; the tree keeps the TExplorerObject
// items behind the object nodes (ExplorerObjects). Loads run synchronously on the session
// in the GUI thread. A failed load keeps the nodes added before the failure and raises
// the error: the public handlers raise it to their caller, while expansions that come
// from the tree widget itself hand it to the host's error handler.
//
// In the window:
//     SchemaTreeHost host;
//     host.owner = [this] { return ownerTable().owner(); };
//     host.focusOwner = [this] { ui->dbcbOwner->setFocus(); };
//     host.showTableName = ...;  host.hideSourcePane = ...;
//     host.handleError = [this](const std::exception &e) { HandleExcepts(e); };
//     host.glyphPanel = statusPanels().GlyphPanel;
//     tree = new SchemaTree(ui->Browser, MainSession1, Options, host, this);
//     tree->connectTreeBar(ui->sbExpand, ui->sbCollapse, ui->sbCollapseAll);
// and the window's ClearBrowser calls tree->ClearBrowser().
class SchemaTree : public QObject {
    Q_OBJECT
public:
    // Rows per fetch of every loader's query.
    static constexpr int LoaderFetchBuffer = 25;

    SchemaTree(QTreeWidget *browser, vdb::Session *session, const vandrel::WorkbenchOptions &options, SchemaTreeHost host,
               QObject *parent = nullptr);
    // Empties the tree widget when it outlives the tree: its nodes refer to the items.
    ~SchemaTree() override;

    QTreeWidget *browser() const { return m_browser; }
    TExplorerObjects &ExplorerObjects() { return m_objects; }

    // Resets the tree to its twelve root folders, each unloaded, and frees
    // every TExplorerObject.
    void ClearBrowser();
    // Adds folder nodes under the parent (at the root when null), in order: each with
    // its picture and, unless it is a leaf folder, an expand button (it is unloaded).
    void AddFolders(QTreeWidgetItem *parent, const QStringList &texts);
    // Gives the node the picture of the text; a leaf folder text also removes the
    // node's children and its expand button.
    void SetTreeImage(QTreeWidgetItem *node, const QString &text);

    // The node's picture and state picture (-1: none).
    static int imageIndex(const QTreeWidgetItem *node);
    static int stateIndex(const QTreeWidgetItem *node);
    static void setStateIndex(QTreeWidgetItem *node, int state);
    // True while the node shows an expand button but was never loaded. An unloaded node
    // has no children yet: the tree widget's child indicator stands in for them.
    static bool isUnloaded(const QTreeWidgetItem *node);
    // Children loaded, or still to be loaded.
    static bool hasChildren(const QTreeWidgetItem *node);
    // The texts from the root folder down to the node.
    static QStringList nodePath(const QTreeWidgetItem *node);

    // The tree's events. BrowserExpanding loads an unloaded node (see ExpansionDispatch.h)
    // and raises a load's error; the tree widget's own expansions run it and then
    // BrowserExpanded, its collapses BrowserCollapsing and BrowserCollapsed.
    void BrowserExpanding(QTreeWidgetItem *node);
    void BrowserExpanded(QTreeWidgetItem *node);
    void BrowserCollapsing(QTreeWidgetItem *node);
    void BrowserCollapsed(QTreeWidgetItem *node);
    void BrowserKeyDown();
    void BrowserKeyUp();
    void BrowserMouseDown();
    void BrowserExit();

    // The folder loaders: each adds the rows of one query as children of N.
    void GetObjects(QTreeWidgetItem *N, const QString &objectType, bool expandable);
    void GetSnapshots(QTreeWidgetItem *N);
    void GetConstraints(QTreeWidgetItem *N, const QString &constraintType);
    void GetConsColumns(QTreeWidgetItem *N);
    void GetTriggers(QTreeWidgetItem *N);
    void GetArguments(QTreeWidgetItem *N, const QString &unitType);
    void GetPkObjects(QTreeWidgetItem *N);
    void GetReferences(QTreeWidgetItem *N);
    void GetReferencedBy(QTreeWidgetItem *N);
    void GetIndexes(QTreeWidgetItem *N);
    void GetIndColumns(QTreeWidgetItem *N);
    void GetFKReferences(QTreeWidgetItem *N);

    // The tree bar's buttons (hints "Expand", "Collapse", "Collapse All").
    void connectTreeBar(QAbstractButton *sbExpand, QAbstractButton *sbCollapse, QAbstractButton *sbCollapseAll);

    // The node the user selected, or null.
    QTreeWidgetItem *selectedNode() const;

    static const QStringList &rootFolders();

public slots:
    void sbExpandClick();
    void sbCollapseClick();
    void sbCollapseAllClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class OpenQuery;
    class ChildBatch;

    void setUpBrowser();
    void setUpQueries();
    vdb::DataSet *makeQuery(const QStringList &sql, const QStringList &variables);
    void dispatch(QTreeWidgetItem *node, const ExpandAction &action);
    void onItemExpanded(QTreeWidgetItem *node);
    void onItemCollapsed(QTreeWidgetItem *node);
    void reportError(const std::exception &error);
    void showGlyph(int imageIndex);
    void playTreeSound();
    void collapseQuietly(QTreeWidgetItem *node);

    // A node with its text and picture (0 unless a rule names another for a new node).
    static QTreeWidgetItem *newNode(const QString &text, int image = 0);
    TExplorerObject *newObject(QTreeWidgetItem *node, const QString &type, const QString &owner, const QString &name,
                               TExplorerObject *parentObject);
    static void markUnloaded(QTreeWidgetItem *node);
    static void markStatus(QTreeWidgetItem *node, const QString &status);
    // The TExplorerObject of N's parent node; raises when there is none.
    TExplorerObject *parentObjectOf(QTreeWidgetItem *N) const;
    QString owner() const;
    QString logonUser() const;
    // The children of the loaders that share a row layout: objects (synonym_name,
    // object_name, object_owner, status) and dependencies (type, owner, name columns).
    void addObjectNodes(QTreeWidgetItem *N, OpenQuery &query, const QString &objectType, bool expandable);
    void addDependencyNodes(QTreeWidgetItem *N, OpenQuery &query, const char *typeColumn, const char *ownerColumn,
                            const char *nameColumn);

    QPointer<QTreeWidget> m_browser;
    vdb::Session *m_session;
    const vandrel::WorkbenchOptions &m_options;
    SchemaTreeHost m_host;
    TExplorerObjects m_objects;
    bool m_statusShowsTreeImages = false;
    bool m_quiet = false; // collapses made by the tree bar for descendants make no sound

    vdb::DataSet *ObjectQuery = nullptr;
    vdb::DataSet *SnapShotQuery = nullptr;
    vdb::DataSet *ConstraintQuery = nullptr;
    vdb::DataSet *ForeignKeyQuery = nullptr;
    vdb::DataSet *ConsColumnsQuery = nullptr;
    vdb::DataSet *TriggerQuery = nullptr;
    vdb::DataSet *ArgsQuery = nullptr;
    vdb::DataSet *PkArgQuery = nullptr;
    vdb::DataSet *PkObjectQuery = nullptr;
    vdb::DataSet *ReferencesQuery = nullptr;
    vdb::DataSet *ReferencedByQuery = nullptr;
    vdb::DataSet *IndexQuery = nullptr;
    vdb::DataSet *IndColumnsQuery = nullptr;
    vdb::DataSet *FKReferenceQuery = nullptr;
};

} // namespace hub
