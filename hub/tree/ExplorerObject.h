#pragma once
#include <QMetaType>
#include <QString>
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace hub {

class SchemaNode;

class TExplorerObjects;

// The model item behind one object node of the schema tree: what the node stands for
// in the data dictionary. Folders carry none. The other panes choose their actions by
// ObjectType (see the kind predicates below).
class TExplorerObject {
public:
    // Adds a new item to the collection, keeps the node and makes the node refer to the
    // item; its other fields are empty, for the caller to fill.
    static TExplorerObject *Create(TExplorerObjects &collection, SchemaNode *node);
    // The same with every field given: the item is built with them in place.
    static TExplorerObject *Create(TExplorerObjects &collection, SchemaNode *node, const QString &objectType,
                                   QString owner, QString objectName, TExplorerObject *parentObject);

    QString ObjectType;                     // "TABLE", "PACKAGE BODY", "FOREIGN KEY", "INDEX COLUMN", ...
    QString Owner;                          // schema owner of the object
    QString ObjectName;                     // dictionary name (a unit's package, an argument's unit)
    TExplorerObject *ParentObject = nullptr; // the table of a constraint, index, ...; not owned
    SchemaNode *Node = nullptr;        // the node the item belongs to; not owned
};

// The items behind the tree's object nodes; they live until the tree is reset.
class TExplorerObjects {
public:
    TExplorerObjects() = default;
    ~TExplorerObjects() { clear(); }
    TExplorerObjects(const TExplorerObjects &) = delete;
    TExplorerObjects &operator=(const TExplorerObjects &) = delete;

    int count() const { return m_count; }
    TExplorerObject *at(int index) { return std::launder(reinterpret_cast<TExplorerObject *>(slot(index))); }
    // Frees every item. The chunks stay for the next items: a tree reset and filled
    // again, as the workbench does at every logon, then takes no memory anew.
    void clear();

private:
    friend class TExplorerObject;
    struct Slot;
    // The room of the item at `index`, which the item may not hold yet.
    Slot *slot(int index) { return &m_chunks[size_t(index / ChunkSize)][size_t(index % ChunkSize)]; }
    // Room for the next item, to be built there by the caller.
    void *nextSlot();

    // Items live in chunks that never move (nodes point at them), a few hundred at a
    // time, since one folder may list thousands of objects.
    static constexpr int ChunkSize = 256;
    struct alignas(TExplorerObject) Slot {
        std::byte bytes[sizeof(TExplorerObject)];
    };
    std::vector<std::unique_ptr<Slot[]>> m_chunks;
    int m_count = 0;
};

// The item a node refers to; null for folders and for entries without one.
TExplorerObject *explorerObject(const SchemaNode *node);

// Object kinds, by ObjectType; a null item is of no kind.
// Code objects: the kinds whose text the source pane shows and that can be recompiled.
bool IsCodeObject(const TExplorerObject *item);
bool IsConstraint(const TExplorerObject *item);
bool IsColumn(const TExplorerObject *item);
// A code object or a check constraint: the object has text the source pane can show.
bool HasSourceText(const TExplorerObject *item);

} // namespace hub

Q_DECLARE_METATYPE(hub::TExplorerObject *)
