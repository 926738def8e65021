#include "ExplorerObject.h"

#include "SchemaNode.h"

namespace hub {

TExplorerObject *TExplorerObject::Create(TExplorerObjects &collection, SchemaNode *node)
{
    TExplorerObject &item = collection.append();
    item.Node = node;
    if (node)
        node->m_object = &item; // not shown: the views need not hear of it
    return &item;
}

TExplorerObject &TExplorerObjects::append()
{
    if (m_count % ChunkSize == 0)
        m_chunks.push_back(std::make_unique<TExplorerObject[]>(ChunkSize));
    return m_chunks.back()[m_count++ % ChunkSize];
}

TExplorerObject *explorerObject(const SchemaNode *node)
{
    return node ? node->explorerObject() : nullptr;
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
