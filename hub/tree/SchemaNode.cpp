#include "SchemaNode.h"

#include "ExplorerObject.h"
#include "TreePictures.h"
#include "TreeRoles.h"

#include <new>
#include <vector>

namespace hub {

namespace {

// Freed nodes, reused before a new block is taken; the blocks are kept for the run.
struct FreeNode {
    FreeNode *next;
};
FreeNode *freeNodes = nullptr;
constexpr std::size_t BlockNodes = 512;

} // namespace

// Under AddressSanitizer every node is allocated on its own, so that a use after free
// is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool PoolNodes = false;
#else
constexpr bool PoolNodes = true;
#endif

void *SchemaNode::operator new(std::size_t size)
{
    if (!PoolNodes || size != sizeof(SchemaNode)) // or a class derived from this one
        return ::operator new(size);
    if (!freeNodes) {
        auto *block = static_cast<char *>(::operator new(sizeof(SchemaNode) * BlockNodes));
        for (std::size_t i = BlockNodes; i-- > 0;)
            freeNodes = new (block + i * sizeof(SchemaNode)) FreeNode{freeNodes};
    }
    FreeNode *node = freeNodes;
    freeNodes = node->next;
    return node;
}

void SchemaNode::operator delete(void *node, std::size_t size)
{
    if (!node)
        return;
    if (!PoolNodes || size != sizeof(SchemaNode)) {
        ::operator delete(node, size);
        return;
    }
    freeNodes = new (node) FreeNode{freeNodes};
}

SchemaNode::SchemaNode(const QString &text, int image) : QTreeWidgetItem(NodeType), m_text(text), m_image(image) {}

QVariant SchemaNode::data(int column, int role) const
{
    if (column != 0)
        return QTreeWidgetItem::data(column, role);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return m_text;
    case Qt::DecorationRole:
        return treeIcon(m_image);
    case ExplorerObjectRole:
        return m_object ? QVariant::fromValue(m_object) : QVariant();
    case ImageIndexRole:
        return m_image;
    case StateImageRole:
        return m_state;
    default:
        return QTreeWidgetItem::data(column, role);
    }
}

void SchemaNode::setData(int column, int role, const QVariant &value)
{
    if (column != 0) {
        QTreeWidgetItem::setData(column, role, value);
        return;
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        m_text = value.toString();
        break;
    case ExplorerObjectRole:
        m_object = value.value<TExplorerObject *>();
        break;
    case ImageIndexRole:
        m_image = value.toInt();
        break;
    case StateImageRole:
        m_state = value.isValid() ? value.toInt() : -1;
        break;
    default:
        QTreeWidgetItem::setData(column, role, value);
        return;
    }
    emitDataChanged();
}

void SchemaNode::setExplorerObject(TExplorerObject *object)
{
    m_object = object;
    emitDataChanged();
}

QTreeWidgetItem *SchemaNode::clone() const
{
    // A copy of the node alone: its children and its item stay with the original.
    auto *copy = new SchemaNode(m_text, m_image);
    copy->m_state = m_state;
    return copy;
}

} // namespace hub
