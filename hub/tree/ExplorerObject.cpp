#include "ExplorerObject.h"

#include "SchemaNode.h"
#include "TreeRoles.h"

#include <QTreeWidgetItem>

namespace hub {

TExplorerObject *TExplorerObject::Create(TExplorerObjects &collection, QTreeWidgetItem *node)
{
    TExplorerObject &item = collection.append();
    item.Node = node;
    if (node && node->type() == SchemaNode::NodeType)
        static_cast<SchemaNode *>(node)->setExplorerObject(&item);
    else if (node)
        node->setData(0, ExplorerObjectRole, QVariant::fromValue(&item));
    return &item;
}

TExplorerObject &TExplorerObjects::append()
{
    if (m_count % ChunkSize == 0)
        m_chunks.push_back(std::make_unique<TExplorerObject[]>(ChunkSize));
    return m_chunks.back()[m_count++ % ChunkSize];
}

TExplorerObject *explorerObject(const QTreeWidgetItem *node)
{
    return node ? node->data(0, ExplorerObjectRole).value<TExplorerObject *>() : nullptr;
}

namespace {

bool typeIsOneOf(const TExplorerObject *item, std::initializer_list<const char *> types)
{
    if (!item)
        return false;
    for (const char *type : types)
        if (item->ObjectType == QLatin1String(type))
            return true;
    return false;
}

} // namespace

bool IsCodeObject(const TExplorerObject *item)
{
    return typeIsOneOf(item, {"FUNCTION", "PROCEDURE", "PACKAGE", "PACKAGE BODY", "TYPE", "TYPE BODY", "TRIGGER",
                              "VIEW", "SNAPSHOT"});
}

bool IsConstraint(const TExplorerObject *item)
{
    return typeIsOneOf(item, {"CHECK CONSTRAINT", "FOREIGN KEY", "PRIMARY KEY", "UNIQUE KEY"});
}

bool IsColumn(const TExplorerObject *item)
{
    return typeIsOneOf(item, {"COLUMN", "CONSTRAINT COLUMN", "INDEX COLUMN"});
}

bool HasSourceText(const TExplorerObject *item)
{
    return typeIsOneOf(item, {"CHECK CONSTRAINT"}) || IsCodeObject(item);
}

} // namespace hub
