#pragma once
#include <QMetaType>
#include <QString>
#include <memory>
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
    // item. The loaders fill the other fields afterwards.
    static TExplorerObject *Create(TExplorerObjects &collection, SchemaNode *node);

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
    TExplorerObjects(const TExplorerObjects &) = delete;
    TExplorerObjects &operator=(const TExplorerObjects &) = delete;

    int count() const { return m_count; }
    TExplorerObject *at(int index) { return &m_chunks.at(std::size_t(index / ChunkSize))[index % ChunkSize]; }
    // Frees every item.
    void clear()
    {
        m_chunks.clear();
        m_count = 0;
    }

private:
    friend class TExplorerObject;
    TExplorerObject &append();

    // Items live in chunks that never move (nodes point at them), allocated a few
    // hundred at a time, since one folder may list thousands of objects.
    static constexpr int ChunkSize = 256;
    std::vector<std::unique_ptr<TExplorerObject[]>> m_chunks;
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
