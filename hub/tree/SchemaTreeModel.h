#pragma once
#include "SchemaNode.h"

#include <QAbstractItemModel>
#include <memory>
#include <vector>

namespace hub {

// The schema tree's nodes as an item model of one column, for a QTreeView. The model
// owns the nodes (an invisible root holds the root folders) and is the only way they
// change, so that the views hear of every change.
//
// Each index points at its node; a node knows its position under its parent, so the
// parent of an index is found without a search, however many siblings it has. Roles:
// the text (display and edit), the picture (decoration, from TreePictures), and the
// roles of TreeRoles.h.
class SchemaTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    using NodeList = std::vector<std::unique_ptr<SchemaNode>>;

    explicit SchemaTreeModel(QObject *parent = nullptr);
    ~SchemaTreeModel() override;

    // The node of an index (null for the invalid index) and the index of a node (the
    // invalid index for null and for the invisible root).
    SchemaNode *node(const QModelIndex &index) const;
    QModelIndex indexOf(const SchemaNode *node) const;
    // The root folders.
    int topLevelCount() const { return m_root->childCount(); }
    SchemaNode *topLevelNode(int row) const { return m_root->child(row); }

    // Adds one node at the end of the parent's children (null: a root folder).
    SchemaNode *addNode(SchemaNode *parent, const QString &text, int image = 0);
    // Adds the nodes at the end of the parent's children (null: root folders), in one
    // insertion however many there are.
    void appendNodes(SchemaNode *parent, NodeList nodes) { takeNodes(parent, nodes); }
    // The same, taking the nodes out of a list that keeps its room for the next ones.
    void takeNodes(SchemaNode *parent, NodeList &nodes);
    // Frees the node's children.
    void removeChildren(SchemaNode *node);
    // Frees every node.
    void clear();

    void setImageIndex(SchemaNode *node, int image);
    void setStateIndex(SchemaNode *node, int state);
    // Marks the node as to be loaded on its first expansion (it shows an expand button
    // without children), or clears the mark.
    void setLoadPending(SchemaNode *node, bool pending);

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    SchemaNode *nodeOrRoot(const QModelIndex &index) const;
    SchemaNode *nodeOrRoot(SchemaNode *node) const { return node ? node : m_root.get(); }
    void changed(SchemaNode *node, int role);

    std::unique_ptr<SchemaNode> m_root;
};

} // namespace hub
