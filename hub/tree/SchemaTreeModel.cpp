/*
 * Keeps the schema tree's nodes in a one-column item model. An invisible root node owns the root
 * folders, and each node owns its children through unique pointers. Each node records its parent
 * (null for a root folder) and its row, and each index carries its node's pointer, so `indexOf`
 * and `parent` check one slot of the parent's list instead of searching it. Inserts here go
 * through `takeNodes`, and removals through `removeChildren` or `clear`, each inside the begin/end
 * calls the views need. The setters signal only when a value really changes.
 */
#include "SchemaTreeModel.h"

#include "ExplorerObject.h"
#include "TreePictures.h"
#include "TreeRoles.h"

namespace hub {

SchemaTreeModel::SchemaTreeModel(QObject *parent)
    : QAbstractItemModel(parent), m_root(std::make_unique<SchemaNode>(QString()))
{
}

SchemaTreeModel::~SchemaTreeModel() = default;

SchemaNode *SchemaTreeModel::node(const QModelIndex &index) const
{
    // An index made by another model gives null here, so its pointer is never cast to a node.
    return index.isValid() && index.model() == this ? static_cast<SchemaNode *>(index.internalPointer()) : nullptr;
}

SchemaNode *SchemaTreeModel::nodeOrRoot(const QModelIndex &index) const
{
    SchemaNode *found = node(index);
    return found ? found : m_root.get();
}

QModelIndex SchemaTreeModel::indexOf(const SchemaNode *node) const
{
    // The row check costs one lookup. A node that its recorded parent does not hold at its
    // recorded row gets no index.
    if (!node || node == m_root.get() || nodeOrRoot(node->parent())->child(node->row()) != node)
        return {}; // the root, or a node not (yet) in the tree
    return createIndex(node->row(), 0, const_cast<SchemaNode *>(node));
}

SchemaNode *SchemaTreeModel::addNode(SchemaNode *parent, const QString &text, int image)
{
    NodeList one;
    one.push_back(std::make_unique<SchemaNode>(text, image));
    // The pointer is taken before the move. Moving the unique_ptr keeps the node at the same
    // address, so the returned pointer stays good after the append.
    SchemaNode *added = one.back().get();
    appendNodes(parent, std::move(one));
    return added;
}

void SchemaTreeModel::takeNodes(SchemaNode *parent, NodeList &nodes)
{
    // An empty list would ask for rows first to first - 1, so nothing is announced at all.
    if (nodes.empty())
        return;
    SchemaNode *owner = nodeOrRoot(parent);
    const int first = owner->childCount();
    // Rows go after the existing ones. For example, 3 children plus 2 new nodes gives
    // `beginInsertRows(parent, 3, 4)`, and the loop sets rows 3 and 4. A null parent maps to the
    // invalid index, which is the root.
    beginInsertRows(indexOf(parent), first, first + int(nodes.size()) - 1);
    int row = first;
    for (std::unique_ptr<SchemaNode> &node : nodes) {
        node->m_parent = parent; // null under the invisible root
        node->m_row = row++;
    }
    // A folder's first load, the usual case, takes the room it needs at once.
    if (owner->m_children.empty())
        owner->m_children.reserve(nodes.size());
    owner->m_children.insert(owner->m_children.end(), std::make_move_iterator(nodes.begin()),
                             std::make_move_iterator(nodes.end()));
    // Only the emptied slots are dropped. `clear` keeps the vector's capacity for the caller's
    // next batch.
    nodes.clear();
    endInsertRows();
}

void SchemaTreeModel::removeChildren(SchemaNode *node)
{
    SchemaNode *owner = nodeOrRoot(node);
    if (owner->m_children.empty())
        return;
    beginRemoveRows(indexOf(node), 0, owner->childCount() - 1);
    NodeList children;
    // Moving the list out first leaves the owner empty while the old nodes, and their subtrees
    // with them, are destroyed, all inside the remove bracket.
    children.swap(owner->m_children);
    children.clear();
    endRemoveRows();
}

void SchemaTreeModel::clear()
{
    // The whole tree goes at once, so a model reset replaces a row removal under the root.
    beginResetModel();
    NodeList children;
    children.swap(m_root->m_children);
    children.clear();
    endResetModel();
}

void SchemaTreeModel::changed(SchemaNode *node, int role)
{
    const QModelIndex index = indexOf(node);
    // The root and unattached nodes have no index, so they raise no signal.
    if (index.isValid())
        emit dataChanged(index, index, {role});
}

void SchemaTreeModel::setImageIndex(SchemaNode *node, int image)
{
    if (!node || node->m_image == image)
        return;
    node->m_image = image;
    changed(node, Qt::DecorationRole);
}

void SchemaTreeModel::setStateIndex(SchemaNode *node, int state)
{
    if (!node || node->m_state == state)
        return;
    node->m_state = state;
    changed(node, StateImageRole);
}

void SchemaTreeModel::setLoadPending(SchemaNode *node, bool pending)
{
    if (!node || node->m_loadPending == pending)
        return;
    // The expand button follows `hasChildren`, which the pending mark can switch. A childless node
    // going from not pending to pending turns false into true and is signalled. A node with 5
    // children stays true and raises no signal.
    const bool hadChildren = node->hasChildren();
    node->m_loadPending = pending;
    // The view asks again whether to draw an expand button.
    if (hadChildren != node->hasChildren())
        changed(node, Qt::DisplayRole);
}

QModelIndex SchemaTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0)
        return {};
    SchemaNode *child = nodeOrRoot(parent)->child(row);
    return child ? createIndex(row, 0, child) : QModelIndex();
}

QModelIndex SchemaTreeModel::parent(const QModelIndex &child) const
{
    const SchemaNode *node = this->node(child);
    // A root folder's parent is null, which maps to the invalid index.
    return node ? indexOf(node->parent()) : QModelIndex();
}

int SchemaTreeModel::rowCount(const QModelIndex &parent) const
{
    // Only column 0 items have children, matching the single column.
    if (parent.column() > 0)
        return 0;
    return nodeOrRoot(parent)->childCount();
}

int SchemaTreeModel::columnCount(const QModelIndex &) const { return 1; }

bool SchemaTreeModel::hasChildren(const QModelIndex &parent) const
{
    if (parent.column() > 0)
        return false;
    return nodeOrRoot(parent)->hasChildren();
}

QVariant SchemaTreeModel::data(const QModelIndex &index, int role) const
{
    const SchemaNode *node = this->node(index);
    if (!node)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return node->text();
    case Qt::DecorationRole:
        return treeIcon(node->imageIndex());
    case ExplorerObjectRole:
        // A null object gives an invalid variant, not a variant holding a null pointer.
        return node->explorerObject() ? QVariant::fromValue(node->explorerObject()) : QVariant();
    case ImageIndexRole:
        return node->imageIndex();
    case StateImageRole:
        return node->stateIndex();
    default:
        return {};
    }
}

Qt::ItemFlags SchemaTreeModel::flags(const QModelIndex &index) const
{
    // Items can be selected but never edited.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace hub

#include "moc_SchemaTreeModel.cpp"
