#pragma once
#include <QString>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace hub {

class TExplorerObject;

// A node of the schema tree: its text, its picture and state picture (indexes into the
// tree's pictures), the TExplorerObject it stands for (object nodes only) and its
// children, which it owns. Nodes are plain data, read by anyone; they change only
// through SchemaTreeModel, which tells the views.
//
// A node that can be expanded but was never loaded carries a pending load: it shows an
// expand button without children. Its first expansion clears the mark and loads it; from
// then on it shows a button only while it has children.
class SchemaNode {
public:
    explicit SchemaNode(QString text, int image = 0) : m_text(std::move(text)), m_image(image) {}
    ~SchemaNode() = default;
    SchemaNode(const SchemaNode &) = delete;
    SchemaNode &operator=(const SchemaNode &) = delete;

    const QString &text() const { return m_text; }
    int imageIndex() const { return m_image; }
    // The state picture's index, -1 for none.
    int stateIndex() const { return m_state; }
    TExplorerObject *explorerObject() const { return m_object; }

    // The parent node; null for a root folder and for a node not in a tree.
    SchemaNode *parent() const { return m_parent; }
    // The node's position among its parent's children.
    int row() const { return m_row; }
    int childCount() const { return int(m_children.size()); }
    // The child at a position; null when there is none.
    SchemaNode *child(int row) const
    {
        return row >= 0 && row < childCount() ? m_children[std::size_t(row)].get() : nullptr;
    }

    // Shows an expand button but was never loaded (it has no children yet).
    bool isUnloaded() const { return m_loadPending && m_children.empty(); }
    // Children loaded, or still to be loaded: the node shows an expand button.
    bool hasChildren() const { return !m_children.empty() || m_loadPending; }

    // Nodes come from a free list of their own (GUI thread only, like the models): a
    // folder of thousands of objects then costs no allocation per node once the tree
    // has held that many before.
    static void *operator new(std::size_t size);
    static void operator delete(void *node, std::size_t size);

private:
    friend class SchemaTreeModel;
    friend class TExplorerObject;

    QString m_text;
    TExplorerObject *m_object = nullptr;
    SchemaNode *m_parent = nullptr;
    std::vector<std::unique_ptr<SchemaNode>> m_children;
    int m_row = 0;
    int m_image = 0;
    int m_state = -1;
    bool m_loadPending = false;
};

} // namespace hub
