/*
 * Builds the model items behind object nodes in chunked storage and answers which kind an item is.
 * Each item is built in place in the collection's next slot and linked with its node; clearing
 * destroys the items but keeps the chunks for refilling. The pool marks show which slots hold a
 * live item.
 */
#include "ExplorerObject.h"

#include "SchemaNode.h"

#include "core/PoolPoisoning.h"

#include <new>
#include <utility>

namespace hub {

TExplorerObject *TExplorerObject::Create(TExplorerObjects &collection, SchemaNode *node)
{
    return Create(collection, node, QString(), QString(), QString(), nullptr);
}

TExplorerObject *TExplorerObject::Create(TExplorerObjects &collection, SchemaNode *node, const QString &objectType,
                                         QString owner, QString objectName, TExplorerObject *parentObject)
{
    // The item is built in room that is already marked in use; the count rises only after the
    // constructor succeeds, so a throw leaves the slot to be reused by the next call.
    auto *item = new (collection.nextSlot())
        TExplorerObject{objectType, std::move(owner), std::move(objectName), parentObject, node};
    ++collection.m_count;
    if (node)
        node->m_object = item; // not shown: the views need not hear of it
    return item;
}

// Slots that hold no item are marked kept, so that a use of an item after a clear (or of
// a slot never filled) is reported.
void *TExplorerObjects::nextSlot()
{
    // The chunks are full when the count reaches their capacity: with one chunk, the 257th item
    // takes a new chunk.
    if (m_count == int(m_chunks.size()) * ChunkSize) {
        m_chunks.push_back(std::make_unique_for_overwrite<Slot[]>(ChunkSize));
        // The new chunk is left unconstructed and marked kept whole; only slots handed out below
        // become in use.
        vandrel::pool::markKept(m_chunks.back().get(), sizeof(Slot) * ChunkSize);
    }
    Slot *room = slot(m_count);
    vandrel::pool::markInUse(room, sizeof(Slot));
    return room;
}

void TExplorerObjects::clear()
{
    for (int index = 0; index < m_count; ++index) {
        // Items were built with placement new, so each is destroyed by an explicit destructor
        // call; the chunk memory stays allocated.
        at(index)->~TExplorerObject();
        vandrel::pool::markKept(slot(index), sizeof(Slot));
    }
    // The next Create reuses slot 0 of the first chunk.
    m_count = 0;
}

TExplorerObject *explorerObject(const SchemaNode *node)
{
    return node ? node->explorerObject() : nullptr;
}

namespace {

// Matches ObjectType exactly, with case counted; a null item matches no type.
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
    // Check constraints are the one kind outside the code objects whose text the source pane
    // shows.
    return typeIsOneOf(item, {"CHECK CONSTRAINT"}) || IsCodeObject(item);
}

} // namespace hub
