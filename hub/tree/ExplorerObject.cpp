#include "ExplorerObject.h"

#include "TreeRoles.h"

#include <QTreeWidgetItem>

namespace hub {

TExplorerObject *TExplorerObject::Create(TExplorerObjects &collection, QTreeWidgetItem *node)
{
    std::unique_ptr<TExplorerObject> item(new TExplorerObject);
    item->Node = node;
    if (node)
        node->setData(0, ExplorerObjectRole, QVariant::fromValue(item.get()));
    collection.m_items.push_back(std::move(item));
    return collection.m_items.back().get();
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
