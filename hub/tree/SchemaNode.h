#pragma once
#include <QTreeWidgetItem>
#include <cstddef>

namespace hub {

class TExplorerObject;

// A node of the schema tree. It keeps what the tree adds to a node (see TreeRoles.h) in
// plain members instead of the item's list of role values, and gives its picture from
// the picture index, so that a folder of thousands of objects loads in little more
// time than its query takes. Read and written through data() and setData() like any
// tree item.
class SchemaNode : public QTreeWidgetItem {
public:
    static constexpr int NodeType = QTreeWidgetItem::UserType + 1;

    explicit SchemaNode(const QString &text, int image = 0);

    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant &value) override;
    QTreeWidgetItem *clone() const override;

    // The node's item, set as setData(0, ExplorerObjectRole, ...) would.
    void setExplorerObject(TExplorerObject *object);

    // Nodes come from a free list of their own (GUI thread only, like every tree item):
    // a folder of thousands of objects then costs no allocation per node once the tree
    // has held that many before.
    static void *operator new(std::size_t size);
    static void operator delete(void *node, std::size_t size);

private:
    QString m_text;
    TExplorerObject *m_object = nullptr;
    int m_image = 0;
    int m_state = -1;
};

} // namespace hub
