/*
 * Builds the workbench's schema tree over a QTreeView and drives it from the view's own signals
 * and events. The constructor gives the view the model and its look, filters the events of the
 * view and its viewport, and prepares one read-only dictionary query per loader. The view's
 * expanded and collapsed signals reach onItemExpanded and onItemCollapsed. These always announce
 * the node and, unless m_quiet is set, run the Browser* handlers. BrowserExpanding loads a node
 * once, picking the loader from the node's path through expansionFor and dispatch. Keys, clicks,
 * focus loss and tool tips come through eventFilter and drive the sounds, the status glyph and the
 * state picture, while the tree-bar slots open and close the selected node.
 */
#include "SchemaTree.h"

#include "StatusGlyph.h"
#include "TreeImageRules.h"
#include "SchemaNode.h"
#include "TreeItemDelegate.h"
#include "TreePictures.h"
#include "TreeRoles.h"
#include "TreeStatements.h"

#include "core/Errors.h"
#include "widgets/Messages.h"
#include "widgets/WaitCursor.h"
#include "db/DataSet.h"
#include "db/Session.h"
#include "options/OptionsRec.h"
#include "sound/PlaySound.h"
#include "sound/SoundNames.h"

#include <QAbstractButton>
#include <QHelpEvent>
#include <QFocusEvent>
#include <QToolTip>
#include <QTreeView>

namespace hub {

namespace {

using vandrel::TickSound;   // a key in the tree
using vandrel::WhooshSound; // a branch opens or closes

const QString NoOwnerMessage = QStringLiteral("Please Choose an Owner First.");

} // namespace

// A function-local static, built on the first call and shared by every tree. ClearBrowser adds the
// root folders in this order.
const QStringList &SchemaTree::rootFolders()
{
    static const QStringList texts{"Tables",   "Views",          "Sequences", "Snapshots", "Functions", "Procedures",
                                   "Packages", "Package Bodies", "Triggers",  "Indexes",   "Types",     "Type Bodies"};
    return texts;
}

SchemaTree::SchemaTree(QTreeView *browser, vdb::Session *session, const vandrel::WorkbenchOptions &options,
                       SchemaTreeHost host, QObject *parent)
    : QObject(parent), m_browser(browser), m_model(new SchemaTreeModel(this)), m_session(session), m_options(options),
      m_host(std::move(host))
{
    // Only a debug build checks this. owner is the one host callback called without a test, in
    // owner() at every expansion.
    Q_ASSERT(m_browser && m_session && m_host.owner);
    setUpBrowser();
    setUpQueries();
}

SchemaTree::~SchemaTree()
{
    // m_browser is a QPointer, so it is null once the view is gone. m_model is a child of this
    // tree and is deleted after this body, so a view that lives on must not keep pointing at it.
    if (m_browser) {
        m_browser->removeEventFilter(this);
        m_browser->viewport()->removeEventFilter(this);
        if (m_browser->model() == m_model)
            m_browser->setModel(nullptr);
    }
}

void SchemaTree::setUpBrowser()
{
    QTreeView *tree = m_browser;
    // Must come before the connection to selectionModel() below: setModel gives the view a new
    // selection model, and a connection made earlier would be to the old one.
    tree->setModel(m_model);
    tree->setHeaderHidden(true);
    tree->setIndentation(19);
    tree->setIconSize(QSize(16, 16));
    tree->setRootIsDecorated(true);
    tree->setItemsExpandable(true);
    tree->setExpandsOnDoubleClick(true);
    tree->setSortingEnabled(false); // the loaders' queries give the order
    tree->setAutoExpandDelay(-1);
    // Rows of one height, scrolled by pixels: the scroll range of a folder with thousands
    // of nodes is then one multiplication, not a walk over the rows.
    tree->setUniformRowHeights(true);
    tree->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree->setAllColumnsShowFocus(true);
    tree->setMouseTracking(true); // hot tracking
    tree->setAttribute(Qt::WA_Hover);
    tree->setDragDropMode(QAbstractItemView::NoDragDrop);
    tree->setAcceptDrops(false);
    // Parented to the view, which deletes it.
    tree->setItemDelegate(new TreeItemDelegate(tree));

    // The button-face background; the selection is hidden while the tree has no focus.
    QPalette palette = tree->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Button));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, palette.color(QPalette::Text));
    tree->setPalette(palette);

    // Key and focus events arrive at the view itself, while mouse presses and tool tips arrive at
    // its viewport, so both are filtered.
    tree->installEventFilter(this);
    tree->viewport()->installEventFilter(this);
    // Each index of the view is turned into its SchemaNode before the handlers see it.
    connect(tree, &QTreeView::expanded, this, [this](const QModelIndex &index) { onItemExpanded(m_model->node(index)); });
    connect(tree, &QTreeView::collapsed, this, [this](const QModelIndex &index) { onItemCollapsed(m_model->node(index)); });
    connect(tree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { emit currentNodeChanged(m_model->node(current)); });
}

// Each query is a child of this tree and is deleted with it. Every variable is declared as a
// string, and rows come LoaderFetchBuffer (25) at a time as OpenQuery::next asks for more.
vdb::DataSet *SchemaTree::makeQuery(const QStringList &sql, const QStringList &variables)
{
    auto *query = new vdb::DataSet(this);
    query->setSession(m_session);
    query->setSql(sql);
    for (const QString &name : variables)
        query->declareVariable(name, vdb::VariableType::String);
    query->setFetchBuffer(LoaderFetchBuffer);
    query->setReadOnly(true);
    return query;
}

// The variable names here are the ones the loaders bind by name. For example, GetObjects binds
// "owner" and "object_type" on ObjectQuery, so a renamed variable must change in both places.
void SchemaTree::setUpQueries()
{
    ObjectQuery = makeQuery(TreeStatements::ObjectQuery, {"owner", "object_type"});
    SnapShotQuery = makeQuery(TreeStatements::SnapShotQuery, {"owner"});
    ConstraintQuery = makeQuery(TreeStatements::ConstraintQuery, {"table_name", "owner", "constraint_type"});
    ForeignKeyQuery = makeQuery(TreeStatements::ForeignKeyQuery, {"table_name", "owner", "constraint_type"});
    ConsColumnsQuery = makeQuery(TreeStatements::ConsColumnsQuery, {"owner", "table_name", "constraint_name"});
    TriggerQuery = makeQuery(TreeStatements::TriggerQuery, {"table_name", "table_owner"});
    ArgsQuery = makeQuery(TreeStatements::ArgsQuery, {"OBJECT_NAME", "OWNER"});
    PkArgQuery = makeQuery(TreeStatements::PkArgQuery, {"PACKAGE_NAME", "OBJECT_NAME", "OWNER"});
    PkObjectQuery = makeQuery(TreeStatements::PkObjectQuery, {"PACKAGE_NAME", "OWNER"});
    ReferencesQuery = makeQuery(TreeStatements::ReferencesQuery, {"owner", "name", "type"});
    ReferencedByQuery = makeQuery(TreeStatements::ReferencedByQuery, {"referenced_owner", "referenced_name", "referenced_type"});
    IndexQuery = makeQuery(TreeStatements::IndexQuery, {"table_name", "table_owner"});
    IndColumnsQuery = makeQuery(TreeStatements::IndColumnsQuery, {"table_owner", "table_name", "index_owner", "index_name"});
    FKReferenceQuery = makeQuery(TreeStatements::FKReferenceQuery, {"r_owner", "r_table_name"});
}

// ---- Folders and pictures ----

void SchemaTree::ClearBrowser()
{
    m_browser->setUpdatesEnabled(false);
    m_model->clear();
    AddFolders(nullptr, rootFolders());
    m_objects.clear();
    m_browser->setUpdatesEnabled(true);
}

// The folders are gathered first and appended in one call. Each is marked unloaded before
// SetTreeImage, so a leaf folder's text can take that mark back off again.
void SchemaTree::AddFolders(SchemaNode *parent, const QStringList &texts)
{
    SchemaTreeModel::NodeList folders;
    folders.reserve(size_t(texts.size()));
    for (const QString &text : texts) {
        folders.push_back(newNode(text));
        markUnloaded(folders.back().get());
        SetTreeImage(folders.back().get(), text);
    }
    m_model->appendNodes(parent, std::move(folders));
}

void SchemaTree::SetTreeImage(SchemaNode *node, const QString &text)
{
    // A leaf folder never loads: it loses any children and its pending load, and with them its
    // expand button.
    if (isLeafFolder(text)) {
        m_model->removeChildren(node);
        m_model->setLoadPending(node, false);
    }
    m_model->setImageIndex(node, treeImageIndex(text, imageIndex(node)));
}

std::unique_ptr<SchemaNode> SchemaTree::newNode(QString text, int image)
{
    return std::make_unique<SchemaNode>(std::move(text), image);
}

void SchemaTree::markUnloaded(SchemaNode *node) { m_model->setLoadPending(node, true); }

int SchemaTree::imageIndex(const SchemaNode *node) { return node->imageIndex(); }

int SchemaTree::stateIndex(const SchemaNode *node) { return node->stateIndex(); }

void SchemaTree::setStateIndex(SchemaNode *node, int state) { m_model->setStateIndex(node, state); }

bool SchemaTree::hasChildren(const SchemaNode *node) { return node->hasChildren(); }

bool SchemaTree::isUnloaded(const SchemaNode *node) { return node->isUnloaded(); }

// Walks up the parents and prepends each text, so the root folder comes first. For example, a
// "Columns" folder under an index under the root "Indexes" gives {"Indexes", index name,
// "Columns"}, a size of 3, which is what GetIndColumns tests.
QStringList SchemaTree::nodePath(const SchemaNode *node)
{
    QStringList path;
    for (; node; node = node->parent())
        path.prepend(node->text());
    return path;
}

SchemaNode *SchemaTree::selectedNode() const
{
    // With single selection of rows, the first selected index is the one selected row's node.
    const QModelIndexList selected = m_browser->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? nullptr : m_model->node(selected.first());
}

SchemaNode *SchemaTree::currentNode() const { return m_model->node(m_browser->currentIndex()); }

void SchemaTree::setCurrentNode(SchemaNode *node)
{
    // A node the model doesn't hold, or null, gives an invalid index, and the selection is cleared
    // instead.
    const QModelIndex index = m_model->indexOf(node);
    if (index.isValid())
        m_browser->setCurrentIndex(index);
    else
        m_browser->selectionModel()->clear();
}

void SchemaTree::setExpanded(SchemaNode *node, bool expanded)
{
    const QModelIndex index = m_model->indexOf(node);
    if (index.isValid())
        m_browser->setExpanded(index, expanded);
}

bool SchemaTree::isExpanded(const SchemaNode *node) const { return m_browser->isExpanded(m_model->indexOf(node)); }

// ---- Expansion ----

void SchemaTree::BrowserExpanding(SchemaNode *node)
{
    // The sound plays before the owner check, so it also plays when the load is refused.
    playTreeSound();
    if (owner().isEmpty()) {
        // The node stays open; an unloaded one stays unloaded, for a later try.
        vandrel::showPlainMessage(m_browser->window(), NoOwnerMessage);
        if (m_host.focusOwner)
            m_host.focusOwner();
        return;
    }
    // The hourglass while the node loads; the default cursor returns however the load ends.
    vandrel::WaitCursor hourglass;
    if (!isUnloaded(node))
        return; // loaded before: a node is loaded once per reset
    // From now on the node shows an expand button only while it has children, so a
    // load that finds nothing (or fails) leaves none.
    m_model->setLoadPending(node, false);
    // Any error of the loader passes up to the caller. For expansions made by the view,
    // onItemExpanded catches it.
    dispatch(node, expansionFor(nodePath(node)));
}

// Each action kind calls one loader that adds children under node. Nothing adds none, and since
// the pending load was already cleared, the node is left without an expand button.
void SchemaTree::dispatch(SchemaNode *node, const ExpandAction &action)
{
    switch (action.kind) {
    case ExpandAction::Nothing:
        break;
    case ExpandAction::Folders:
        AddFolders(node, action.folders);
        break;
    case ExpandAction::Objects:
        GetObjects(node, action.argument, true); // every listed object can be expanded
        break;
    case ExpandAction::Snapshots:
        GetSnapshots(node);
        break;
    case ExpandAction::Constraints:
        GetConstraints(node, action.argument);
        break;
    case ExpandAction::ConsColumns:
        GetConsColumns(node);
        break;
    case ExpandAction::Triggers:
        GetTriggers(node);
        break;
    case ExpandAction::References:
        GetReferences(node);
        break;
    case ExpandAction::ReferencedBy:
        GetReferencedBy(node);
        break;
    case ExpandAction::Indexes:
        GetIndexes(node);
        break;
    case ExpandAction::IndColumns:
        GetIndColumns(node);
        break;
    case ExpandAction::FKReferences:
        GetFKReferences(node);
        break;
    case ExpandAction::Arguments:
        GetArguments(node, action.argument);
        break;
    case ExpandAction::PkObjects:
        GetPkObjects(node);
        break;
    }
}

// Works on the selected node, not the expanded one. A root folder, which has no parent, changes
// neither the glyph nor the table name.
void SchemaTree::BrowserExpanded(SchemaNode *)
{
    playTreeSound();
    SchemaNode *selected = selectedNode();
    if (!selected || !selected->parent())
        return;
    showGlyph(imageIndex(selected));
    static const QStringList tableLists{"Tables", "Snapshots", "Views"};
    if (tableLists.contains(selected->parent()->text()) && m_host.showTableName)
        m_host.showTableName(selected->text());
}

// Clears the state picture of the selected node rather than the collapsed one.
void SchemaTree::BrowserCollapsing(SchemaNode *)
{
    playTreeSound();
    setStateIndex(selectedNode(), -1);
}

void SchemaTree::BrowserCollapsed(SchemaNode *)
{
    SchemaNode *selected = selectedNode();
    if (!selected)
        return;
    playTreeSound();
    setStateIndex(selected, -1);
    if (m_host.hideSourcePane)
        m_host.hideSourcePane();
}

// The signal goes out before the quiet test, so listeners hear of quiet expansions too. The
// handlers' errors are caught here because a view signal has no caller to raise them to.
void SchemaTree::onItemExpanded(SchemaNode *node)
{
    emit nodeExpanded(node);
    if (m_quiet)
        return;
    try {
        BrowserExpanding(node);
        BrowserExpanded(node);
    } catch (const std::exception &error) {
        reportError(error);
    }
}

// The collapse handlers load nothing, so they run without the error guard.
void SchemaTree::onItemCollapsed(SchemaNode *node)
{
    emit nodeCollapsed(node);
    if (m_quiet)
        return;
    BrowserCollapsing(node);
    BrowserCollapsed(node);
}

void SchemaTree::reportError(const std::exception &error)
{
    // The host's handler, when there is one, takes every error. Otherwise a vandrel::Error shows
    // its own message, and any other exception shows its what() text read as UTF-8.
    if (m_host.handleError) {
        m_host.handleError(error);
        return;
    }
    const auto *known = dynamic_cast<const vandrel::Error *>(&error);
    vandrel::showErrorMessage(m_browser->window(), known ? known->message() : QString::fromUtf8(error.what()));
}

// ---- Keys, mouse, focus, sounds and the status glyph ----

void SchemaTree::BrowserKeyDown()
{
    // Runs on each key press and, through BrowserKeyUp, on each release, so a keystroke clicks
    // twice when KeyClick is on.
    if (m_options.KeyClick)
        PlaySoundAsync(TickSound);
    if (SchemaNode *selected = selectedNode())
        showGlyph(imageIndex(selected));
}

void SchemaTree::BrowserKeyUp() { BrowserKeyDown(); }

void SchemaTree::BrowserMouseDown()
{
    // The filter sees the press before the view does, so selectedNode() is still the selection
    // from before the click.
    if (selectedNode() && m_host.glyph)
        m_host.glyph->usePictures(StatusGlyph::Pictures::Tree);
}

void SchemaTree::BrowserExit()
{
    SchemaNode *selected = selectedNode();
    if (!selected)
        return;
    // Leaving the tree clears the selected node's state picture and puts the status bar's own
    // pictures back, starting at picture 0.
    setStateIndex(selected, -1);
    if (m_host.glyph)
        m_host.glyph->usePictures(StatusGlyph::Pictures::Status);
    showGlyph(0);
}

void SchemaTree::showNodeGlyph(const SchemaNode *node)
{
    if (node)
        showGlyph(imageIndex(node));
}

void SchemaTree::showGlyph(int image)
{
    if (m_host.glyph)
        m_host.glyph->showIndex(image);
}

void SchemaTree::playTreeSound()
{
    if (m_options.SoundEffects)
        PlaySoundAsync(WhooshSound);
}

bool SchemaTree::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_browser) {
        switch (event->type()) {
        case QEvent::KeyPress:
            BrowserKeyDown();
            break;
        case QEvent::KeyRelease:
            BrowserKeyUp();
            break;
        case QEvent::FocusOut: {
            // A message box, a context menu or another window takes the focus only for a
            // while: the tree is left only for another control of the window.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                BrowserExit();
            break;
        }
        case QEvent::DragEnter:
        case QEvent::DragMove:
            // Returning true keeps the view from handling the drag at all.
            event->ignore(); // the tree accepts no drop
            return true;
        default:
            break;
        }
    } else if (watched == m_browser->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            BrowserMouseDown();
        } else if (event->type() == QEvent::ToolTip) {
            // A node's tool tip is its text, for names wider than the panel.
            const auto *help = static_cast<QHelpEvent *>(event);
            // The help event comes from the viewport, so its pos() is in the viewport's
            // coordinates, as indexAt expects.
            if (SchemaNode *node = m_model->node(m_browser->indexAt(help->pos())); node && !node->text().isEmpty())
                QToolTip::showText(help->globalPos(), node->text(), m_browser->viewport());
            else
                QToolTip::hideText();
            // Every tool-tip event is consumed, so the view's own tool-tip handling never runs.
            return true;
        }
    }
    // All other events go on to the view unchanged.
    return QObject::eventFilter(watched, event);
}

// ---- The tree bar ----

void SchemaTree::connectTreeBar(QAbstractButton *sbExpand, QAbstractButton *sbCollapse, QAbstractButton *sbCollapseAll)
{
    // A null button is left unconnected.
    if (sbExpand)
        connect(sbExpand, &QAbstractButton::clicked, this, &SchemaTree::sbExpandClick);
    if (sbCollapse)
        connect(sbCollapse, &QAbstractButton::clicked, this, &SchemaTree::sbCollapseClick);
    if (sbCollapseAll)
        connect(sbCollapseAll, &QAbstractButton::clicked, this, &SchemaTree::sbCollapseAllClick);
}

void SchemaTree::sbExpandClick()
{
    SchemaNode *selected = selectedNode();
    // hasChildren also counts children still to be loaded, so an unloaded node can be expanded
    // from the bar.
    if (!selected || !hasChildren(selected))
        return;
    setExpanded(selected, true); // loads it through the expansion handlers
    playTreeSound();
}

void SchemaTree::collapseQuietly(SchemaNode *node)
{
    // Depth first: a child's descendants are closed before the child itself, and childless
    // children are skipped. The caller sets m_quiet, so the view's collapse signals reach only
    // nodeCollapsed.
    for (int i = 0; i < node->childCount(); ++i) {
        SchemaNode *child = node->child(i);
        if (child->childCount() == 0)
            continue;
        collapseQuietly(child);
        if (isExpanded(child))
            setExpanded(child, false);
    }
}

void SchemaTree::sbCollapseClick()
{
    SchemaNode *selected = selectedNode();
    if (!selected || !hasChildren(selected))
        return;
    m_quiet = true;
    collapseQuietly(selected);
    // m_quiet is reset before the selected node itself closes, so that one collapse runs the
    // handlers.
    m_quiet = false;
    setExpanded(selected, false);
    playTreeSound();
}

void SchemaTree::sbCollapseAllClick()
{
    bool collapsing = false;
    // Reads whether any root folder is open before collapseAll, because afterwards none is.
    for (int i = 0; i < model().topLevelCount(); ++i)
        collapsing |= isExpanded(model().topLevelNode(i));
    // m_quiet keeps the view's collapse signals from running the handlers for each node.
    m_quiet = true;
    m_browser->collapseAll();
    m_quiet = false;
    // As Collapse does: the handlers clear the invalid mark and hide the source pane.
    if (collapsing) {
        // The handlers run once for the whole tree, and only when something was open. The null
        // argument goes unused, because they work on the selected node.
        BrowserCollapsing(nullptr);
        BrowserCollapsed(nullptr);
    }
    playTreeSound();
}

// ---- Helpers of the loaders ----

QString SchemaTree::owner() const { return m_host.owner(); }

// The session's user name. addDependencyNodes passes it to dependencyText for each dependency
// node's text.
QString SchemaTree::logonUser() const { return m_session->username(); }

TExplorerObject *SchemaTree::parentObjectOf(SchemaNode *N) const
{
    // The loaders call this with a folder node whose parent is an object node, such as a table's
    // folder. An error names the folder when the parent has no TExplorerObject.
    TExplorerObject *item = explorerObject(N->parent());
    if (!item)
        throw vandrel::Error(QStringLiteral("The folder \"%1\" belongs to no object of the tree.").arg(N->text()));
    return item;
}

} // namespace hub

#include "moc_SchemaTree.cpp"
