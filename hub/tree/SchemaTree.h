#pragma once
#include "ExpansionDispatch.h"
#include "ExplorerObject.h"
#include "SchemaTreeModel.h"

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QStringList>
#include <QTreeView>
#include <exception>
#include <functional>
#include <memory>

class QAbstractButton;

namespace vdb {
class DataSet;
class Session;
}
namespace vandrel {
struct WorkbenchOptions;
}

namespace hub {

class StatusGlyph;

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
    // The status bar's glyph, which shows the status bar's own pictures until the user
    // clicks into the tree and again once the tree loses the focus.
    StatusGlyph *glyph = nullptr;
};

// The workbench's schema tree: the twelve root folders of the chosen owner's objects,
// object nodes that load their children on first expansion, one dictionary query per
// expanded node, and the tree's sounds, tree-bar buttons and status glyph.
//
// The window creates it over its tree view `Browser`, which then shows the tree's model
// of SchemaNode nodes (model()); the tree keeps the TExplorerObject items behind the
// object nodes (ExplorerObjects). Loads run synchronously on the session in the GUI
// thread. A failed load keeps the nodes added before the failure and raises the error:
// the public handlers raise it to their caller, while expansions that come from the view
// itself hand it to the host's error handler.
//
// Every expansion and collapse the view makes is announced (nodeExpanded, nodeCollapsed)
// and runs the handlers (BrowserExpanding and BrowserExpanded, BrowserCollapsing and
// BrowserCollapsed), except those the tree bar makes quietly for descendants.
//
// In the window:
//     SchemaTreeHost host;
//     host.owner = [this] { return ownerTable().owner(); };
//     host.focusOwner = [this] { ui->dbcbOwner->setFocus(); };
//     host.showTableName = ...;  host.hideSourcePane = ...;
//     host.handleError = [this](const std::exception &e) { HandleExcepts(e); };
//     host.glyph = statusGlyph();
//     tree = new SchemaTree(ui->Browser, MainSession1, Options, host, this);
//     tree->connectTreeBar(ui->sbExpand, ui->sbCollapse, ui->sbCollapseAll);
// and the window's ClearBrowser calls tree->ClearBrowser().
class SchemaTree : public QObject {
    Q_OBJECT
public:
    // Rows per fetch of every loader's query.
    static constexpr int LoaderFetchBuffer = 25;

    SchemaTree(QTreeView *browser, vdb::Session *session, const vandrel::WorkbenchOptions &options, SchemaTreeHost host,
               QObject *parent = nullptr);
    // Takes the model off the view when the view outlives the tree.
    ~SchemaTree() override;

    QTreeView *browser() const { return m_browser; }
    SchemaTreeModel &model() const { return *m_model; }
    TExplorerObjects &ExplorerObjects() { return m_objects; }

    // Resets the tree to its twelve root folders, each unloaded, and frees
    // every TExplorerObject.
    void ClearBrowser();
    // Adds folder nodes under the parent (at the root when null), in order: each with
    // its picture and, unless it is a leaf folder, an expand button (it is unloaded).
    void AddFolders(SchemaNode *parent, const QStringList &texts);
    // Gives the node the picture of the text; a leaf folder text also removes the
    // node's children and its expand button.
    void SetTreeImage(SchemaNode *node, const QString &text);

    // The node's picture and state picture (-1: none).
    static int imageIndex(const SchemaNode *node);
    static int stateIndex(const SchemaNode *node);
    void setStateIndex(SchemaNode *node, int state);
    // True while the node shows an expand button but was never loaded. An unloaded node
    // has no children yet: its pending load stands in for them.
    static bool isUnloaded(const SchemaNode *node);
    // Children loaded, or still to be loaded.
    static bool hasChildren(const SchemaNode *node);
    // The texts from the root folder down to the node.
    static QStringList nodePath(const SchemaNode *node);

    // The tree's events. BrowserExpanding loads an unloaded node (see ExpansionDispatch.h)
    // and raises a load's error; the view's own expansions run it and then
    // BrowserExpanded, its collapses BrowserCollapsing and BrowserCollapsed.
    void BrowserExpanding(SchemaNode *node);
    void BrowserExpanded(SchemaNode *node);
    void BrowserCollapsing(SchemaNode *node);
    void BrowserCollapsed(SchemaNode *node);
    void BrowserKeyDown();
    void BrowserKeyUp();
    void BrowserMouseDown();
    void BrowserExit();

    // The folder loaders: each adds the rows of one query as children of N.
    void GetObjects(SchemaNode *N, const QString &objectType, bool expandable);
    void GetSnapshots(SchemaNode *N);
    void GetConstraints(SchemaNode *N, const QString &constraintType);
    void GetConsColumns(SchemaNode *N);
    void GetTriggers(SchemaNode *N);
    void GetArguments(SchemaNode *N, const QString &unitType);
    void GetPkObjects(SchemaNode *N);
    void GetReferences(SchemaNode *N);
    void GetReferencedBy(SchemaNode *N);
    void GetIndexes(SchemaNode *N);
    void GetIndColumns(SchemaNode *N);
    void GetFKReferences(SchemaNode *N);

    // The tree bar's buttons (hints "Expand", "Collapse", "Collapse All").
    void connectTreeBar(QAbstractButton *sbExpand, QAbstractButton *sbCollapse, QAbstractButton *sbCollapseAll);

    // The node the user selected, or null.
    SchemaNode *selectedNode() const;
    // The view's current node (the one with the focus frame), or null.
    SchemaNode *currentNode() const;
    // Makes the node the current and selected one (null: none).
    void setCurrentNode(SchemaNode *node);
    // The status glyph shows the node's picture (nothing for null).
    void showNodeGlyph(const SchemaNode *node);

    // Opens or closes the node in the view, as a click on its button would: the view's
    // signal runs the handlers.
    void setExpanded(SchemaNode *node, bool expanded);
    bool isExpanded(const SchemaNode *node) const;

    static const QStringList &rootFolders();

signals:
    // The view opened or closed the node (also without a load or a handler, while quiet).
    void nodeExpanded(hub::SchemaNode *node);
    void nodeCollapsed(hub::SchemaNode *node);
    // The view's current node changed (null: none).
    void currentNodeChanged(hub::SchemaNode *current);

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
    void dispatch(SchemaNode *node, const ExpandAction &action);
    void onItemExpanded(SchemaNode *node);
    void onItemCollapsed(SchemaNode *node);
    void reportError(const std::exception &error);
    void showGlyph(int imageIndex);
    void playTreeSound();
    void collapseQuietly(SchemaNode *node);

    // A node with its text and picture (0 unless a rule names another for a new node).
    static std::unique_ptr<SchemaNode> newNode(QString text, int image = 0);
    TExplorerObject *newObject(SchemaNode *node, const QString &type, QString owner, QString name,
                               TExplorerObject *parentObject);
    void markUnloaded(SchemaNode *node);
    // Marks an object whose dictionary status is not VALID.
    void markStatus(SchemaNode *node, bool valid);
    // The TExplorerObject of N's parent node; raises when there is none.
    TExplorerObject *parentObjectOf(SchemaNode *N) const;
    QString owner() const;
    QString logonUser() const;
    // The children of the loaders that share a row layout: objects (synonym_name,
    // object_name, object_owner, status) and dependencies (type, owner, name columns).
    void addObjectNodes(SchemaNode *N, OpenQuery &query, const QString &objectType, bool expandable);
    void addDependencyNodes(SchemaNode *N, OpenQuery &query, const char *typeColumn, const char *ownerColumn,
                            const char *nameColumn);

    QPointer<QTreeView> m_browser;
    SchemaTreeModel *m_model;
    vdb::Session *m_session;
    const vandrel::WorkbenchOptions &m_options;
    SchemaTreeHost m_host;
    TExplorerObjects m_objects;
    // The list a loader gathers its nodes in (see ChildBatch); kept for its room.
    SchemaTreeModel::NodeList m_batchRoom;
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
