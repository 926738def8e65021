// The folder loaders of the schema tree: each runs one dictionary query for the
// expanded node N and adds a child per row, in the query's order. Each new node gets the
// picture SetTreeImage gives its text; for a whole folder of one kind the picture is
// looked up once, and no loader's text is a leaf folder's.

#include "SchemaTree.h"

#include "NodeTexts.h"
#include "TreeImageRules.h"
#include "TreeRoles.h"

#include "core/Errors.h"
#include "db/DataSet.h"

#include <utility>
#include <vector>

namespace hub {

// One run of a loader's query: binds the variables, opens it, walks its rows (fetching
// a buffer at a time) and closes it again however the loader ends.
class SchemaTree::OpenQuery {
public:
    OpenQuery(vdb::DataSet *query, std::initializer_list<std::pair<const char *, QString>> binds) : m_query(*query)
    {
        m_query.close();
        for (const auto &[name, value] : binds)
            m_query.setVariable(QString::fromLatin1(name), value);
        m_query.open();
    }
    ~OpenQuery() { m_query.close(); }
    OpenQuery(const OpenQuery &) = delete;
    OpenQuery &operator=(const OpenQuery &) = delete;

    // A result column by name; raises when the query has no such column.
    int column(const char *name) const
    {
        const int index = m_query.fieldIndex(QLatin1String(name));
        if (index < 0)
            throw vandrel::Error(QStringLiteral("The dictionary query gave no column %1.").arg(QLatin1String(name)));
        return index;
    }
    // Moves to the next row; false after the last.
    bool next()
    {
        ++m_row;
        if (m_row >= m_query.recordCount() && !m_query.allFetched())
            m_query.fetchMore();
        return m_row < m_query.recordCount();
    }
    // The current row's value as text (NULL reads as the empty string).
    QString text(int column) const { return m_query.text(m_row, column); }

    // The same, sharing the last row's string of the column when the text is the same,
    // so that a folder's nodes keep one copy of their common owner.
    QString repeatedText(int column)
    {
        QByteArrayView stored;
        if (!m_query.storedUtf8(m_row, column, stored) || !stored.data())
            return text(column);
        if (size_t(column) >= m_repeats.size())
            m_repeats.resize(size_t(column) + 1);
        Repeat &last = m_repeats[size_t(column)];
        if (!last.known || stored != QByteArrayView(last.bytes)) {
            last.bytes = stored.toByteArray();
            last.text = QString::fromUtf8(stored);
            last.known = true;
        }
        return last.text;
    }
    // The value of `column`, sharing `otherText` (the current value of `otherColumn`) when
    // both hold the same text.
    QString textLike(int column, int otherColumn, const QString &otherText) const
    {
        QByteArrayView mine, other;
        if (m_query.storedUtf8(m_row, column, mine) && m_query.storedUtf8(m_row, otherColumn, other) && mine.data()
            && other.data() && mine == other)
            return otherText;
        return text(column);
    }
    // True when the current row's value is the text.
    bool textIs(int column, QLatin1StringView expected) const
    {
        QByteArrayView stored;
        if (m_query.storedUtf8(m_row, column, stored))
            return stored.data() && stored == QByteArrayView(expected.data(), expected.size());
        return text(column) == expected;
    }

private:
    struct Repeat {
        QByteArray bytes;
        QString text;
        bool known = false;
    };

    vdb::DataSet &m_query;
    int m_row = -1;
    std::vector<Repeat> m_repeats;
};

// The children a loader makes, added to N together when the loader ends, also when its
// query fails half-way (the rows read before the failure stay). They gather in a list the
// tree keeps, which for a folder of thousands of nodes would otherwise grow afresh, by
// copies, at every load.
class SchemaTree::ChildBatch {
public:
    // The batch borrows the tree's list; a load that starts inside this one (none does
    // today) finds it taken and gathers in a new one.
    ChildBatch(SchemaTree &tree, SchemaNode *parent)
        : m_tree(tree), m_parent(parent), m_nodes(std::exchange(tree.m_batchRoom, {}))
    {
        m_nodes.clear();
    }
    ~ChildBatch()
    {
        m_tree.m_model->takeNodes(m_parent, m_nodes);
        m_tree.m_batchRoom = std::move(m_nodes); // empty, with its room
    }
    ChildBatch(const ChildBatch &) = delete;
    ChildBatch &operator=(const ChildBatch &) = delete;

    // A new node with its text and picture, added with the others at the end.
    SchemaNode *add(QString text, int image)
    {
        m_nodes.push_back(newNode(std::move(text), image));
        return m_nodes.back().get();
    }

private:
    SchemaTree &m_tree;
    SchemaNode *m_parent;
    SchemaTreeModel::NodeList m_nodes;
};

TExplorerObject *SchemaTree::newObject(SchemaNode *node, const QString &type, QString owner, QString name,
                                       TExplorerObject *parentObject)
{
    return TExplorerObject::Create(m_objects, node, type, std::move(owner), std::move(name), parentObject);
}

void SchemaTree::markStatus(SchemaNode *node, bool valid)
{
    if (!valid)
        setStateIndex(node, InvalidStateImage);
}

void SchemaTree::addObjectNodes(SchemaNode *N, OpenQuery &query, const QString &objectType, bool expandable)
{
    const int text = query.column("synonym_name");
    const int name = query.column("object_name");
    const int objectOwner = query.column("object_owner");
    const int status = query.column("status");
    const int image = treeImageIndex(objectType);
    ChildBatch children(*this, N);
    while (query.next()) {
        // The node's text is mostly the object's name, and the owner is mostly the same
        // for every row: those strings are shared rather than made again per row. They
        // are moved, not copied, into place: each copy of a shared string is a locked
        // count, which for a folder of thousands of nodes costs as much as a fetch.
        QString nodeText = query.text(text);
        QString objectName = query.textLike(name, text, nodeText);
        SchemaNode *node = children.add(std::move(nodeText), image);
        newObject(node, objectType, query.repeatedText(objectOwner), std::move(objectName), nullptr);
        if (expandable)
            markUnloaded(node);
        markStatus(node, query.textIs(status, QLatin1StringView("VALID")));
    }
}

void SchemaTree::GetObjects(SchemaNode *N, const QString &objectType, bool expandable)
{
    OpenQuery query(ObjectQuery, {{"owner", owner()}, {"object_type", objectType}});
    addObjectNodes(N, query, objectType, expandable);
}

void SchemaTree::GetSnapshots(SchemaNode *N)
{
    static const QString type = QStringLiteral("SNAPSHOT");
    OpenQuery query(SnapShotQuery, {{"owner", owner()}});
    addObjectNodes(N, query, type, true);
}

namespace {

QString constraintObjectType(const QString &letter)
{
    if (letter == QLatin1String("C"))
        return QStringLiteral("CHECK CONSTRAINT");
    if (letter == QLatin1String("P"))
        return QStringLiteral("PRIMARY KEY");
    if (letter == QLatin1String("R"))
        return QStringLiteral("FOREIGN KEY");
    if (letter == QLatin1String("U"))
        return QStringLiteral("UNIQUE KEY");
    return QString();
}

} // namespace

void SchemaTree::GetConstraints(SchemaNode *N, const QString &constraintType)
{
    TExplorerObject *table = parentObjectOf(N);
    const bool foreignKeys = constraintType == QLatin1String("R");
    const QString type = constraintObjectType(constraintType);
    OpenQuery query(foreignKeys ? ForeignKeyQuery : ConstraintQuery,
                    {{"table_name", table->ObjectName}, {"owner", table->Owner}, {"constraint_type", constraintType}});
    const int name = query.column("constraint_name");
    const int referencedTable = foreignKeys ? query.column("r_table_name") : -1;
    const int image = treeImageIndex(type);
    ChildBatch children(*this, N);
    while (query.next()) {
        const QString constraintName = query.text(name);
        SchemaNode *node = children.add(
            foreignKeys ? constraintWithTableText(query.text(referencedTable), constraintName) : constraintName, image);
        newObject(node, type, table->Owner, constraintName, table);
        markUnloaded(node);
    }
}

void SchemaTree::GetConsColumns(SchemaNode *N)
{
    static const QString type = QStringLiteral("CONSTRAINT COLUMN");
    TExplorerObject *constraint = parentObjectOf(N);
    TExplorerObject *table = constraint->ParentObject;
    if (!table)
        throw vandrel::Error(QStringLiteral("The constraint %1 belongs to no table of the tree.").arg(constraint->ObjectName));
    OpenQuery query(ConsColumnsQuery, {{"table_name", table->ObjectName},
                                       {"owner", table->Owner},
                                       {"constraint_name", constraint->ObjectName}});
    const int column = query.column("column_name");
    const int image = treeImageIndex(type);
    ChildBatch children(*this, N);
    while (query.next()) {
        const QString columnName = query.text(column);
        SchemaNode *node = children.add(columnName, image);
        newObject(node, type, table->Owner, columnName, table);
    }
}

void SchemaTree::GetTriggers(SchemaNode *N)
{
    static const QString type = QStringLiteral("TRIGGER");
    TExplorerObject *table = parentObjectOf(N);
    OpenQuery query(TriggerQuery, {{"table_name", table->ObjectName}, {"table_owner", table->Owner}});
    const int triggerOwner = query.column("trigger_owner");
    const int name = query.column("trigger_name");
    const int image = treeImageIndex(type);
    ChildBatch children(*this, N);
    while (query.next()) {
        const QString triggerName = query.text(name);
        SchemaNode *node = children.add(triggerName, image);
        newObject(node, type, query.text(triggerOwner), triggerName, table);
        markUnloaded(node);
    }
}

void SchemaTree::GetArguments(SchemaNode *N, const QString &unitType)
{
    static const QString type = QStringLiteral("PACKAGE PROCEDURE");
    TExplorerObject *unit = parentObjectOf(N);
    const bool packaged = unitType == QLatin1String("PACKAGE") || unitType == QLatin1String("PACKAGE BODY");
    // A stand-alone unit is the object itself; a packaged unit's item names its package,
    // and the unit's own name is the text of its node.
    std::unique_ptr<OpenQuery> query;
    if (packaged)
        query = std::make_unique<OpenQuery>(PkArgQuery, std::initializer_list<std::pair<const char *, QString>>{
                                                            {"OBJECT_NAME", N->parent()->text()},
                                                            {"OWNER", unit->Owner},
                                                            {"PACKAGE_NAME", unit->ObjectName}});
    else
        query = std::make_unique<OpenQuery>(ArgsQuery, std::initializer_list<std::pair<const char *, QString>>{
                                                           {"OBJECT_NAME", unit->ObjectName}, {"OWNER", unit->Owner}});
    TExplorerObject *parentObject = packaged ? unit->ParentObject : unit;
    const int position = query->column("Position");
    const int name = query->column("Argument_Name");
    const int mode = query->column("In_Out");
    const int dataType = query->column("Data_Type");
    const int image = treeImageIndex(QStringLiteral("INDEX COLUMN"));
    ChildBatch children(*this, N);
    while (query->next()) {
        SchemaNode *node =
            children.add(argumentText(query->text(position), query->text(name), query->text(mode), query->text(dataType)), image);
        newObject(node, type, unit->Owner, unit->ObjectName, parentObject);
    }
}

void SchemaTree::GetPkObjects(SchemaNode *N)
{
    static const QString type = QStringLiteral("PACKAGE PROCEDURE");
    TExplorerObject *package = parentObjectOf(N);
    OpenQuery query(PkObjectQuery, {{"PACKAGE_NAME", package->ObjectName}, {"OWNER", package->Owner}});
    const int name = query.column("Object_Name");
    const int image = treeImageIndex(type);
    ChildBatch children(*this, N);
    while (query.next()) {
        SchemaNode *node = children.add(query.text(name), image);
        newObject(node, type, package->Owner, package->ObjectName, nullptr);
        markUnloaded(node);
    }
}

void SchemaTree::addDependencyNodes(SchemaNode *N, OpenQuery &query, const char *typeColumn,
                                    const char *ownerColumn, const char *nameColumn)
{
    const int type = query.column(typeColumn);
    const int dependencyOwner = query.column(ownerColumn);
    const int name = query.column(nameColumn);
    const QString user = logonUser();
    ChildBatch children(*this, N);
    while (query.next()) {
        const QString dependencyType = query.text(type);
        SchemaNode *node = children.add(dependencyText(dependencyType, query.text(dependencyOwner), query.text(name), user),
                                        treeImageIndex(dependencyType));
        newObject(node, dependencyType, query.text(dependencyOwner), query.text(name), nullptr);
    }
}

void SchemaTree::GetReferences(SchemaNode *N)
{
    TExplorerObject *object = parentObjectOf(N);
    OpenQuery query(ReferencesQuery, {{"name", object->ObjectName}, {"owner", object->Owner}, {"type", object->ObjectType}});
    addDependencyNodes(N, query, "referenced_type", "referenced_owner", "referenced_name");
}

void SchemaTree::GetReferencedBy(SchemaNode *N)
{
    TExplorerObject *object = parentObjectOf(N);
    OpenQuery query(ReferencedByQuery, {{"referenced_name", object->ObjectName},
                                        {"referenced_owner", object->Owner},
                                        {"referenced_type", object->ObjectType}});
    addDependencyNodes(N, query, "type", "owner", "name");
}

void SchemaTree::GetIndexes(SchemaNode *N)
{
    static const QString type = QStringLiteral("INDEX");
    // Under a table: that table's indexes; the root folder: every index on the owner's tables.
    TExplorerObject *table = N->parent() ? parentObjectOf(N) : nullptr;
    OpenQuery query(IndexQuery, {{"table_name", table ? table->ObjectName : QStringLiteral("%")},
                                 {"table_owner", table ? table->Owner : owner()}});
    const int indexOwner = query.column("owner");
    const int name = query.column("index_name");
    const int image = treeImageIndex(type);
    ChildBatch children(*this, N);
    while (query.next()) {
        const QString indexName = query.text(name);
        SchemaNode *node = children.add(indexName, image);
        newObject(node, type, query.text(indexOwner), indexName, table);
        markUnloaded(node);
    }
}

void SchemaTree::GetIndColumns(SchemaNode *N)
{
    static const QString type = QStringLiteral("INDEX COLUMN");
    TExplorerObject *index = parentObjectOf(N);
    // An index under the root "Indexes" (its "Columns" folder at level 2) knows no table:
    // every table of the owner matches.
    const bool underRoot = nodePath(N).size() == 3;
    TExplorerObject *table = underRoot ? nullptr : index->ParentObject;
    if (!underRoot && !table)
        throw vandrel::Error(QStringLiteral("The index %1 belongs to no table of the tree.").arg(index->ObjectName));
    OpenQuery query(IndColumnsQuery, {{"index_name", index->ObjectName},
                                      {"index_owner", index->Owner},
                                      {"table_name", table ? table->ObjectName : QStringLiteral("%")},
                                      {"table_owner", table ? table->Owner : owner()}});
    const int column = query.column("column_name");
    const int image = treeImageIndex(type);
    ChildBatch children(*this, N);
    while (query.next()) {
        const QString columnName = query.text(column);
        SchemaNode *node = children.add(columnName, image);
        newObject(node, type, index->Owner, columnName, table);
    }
}

void SchemaTree::GetFKReferences(SchemaNode *N)
{
    TExplorerObject *table = parentObjectOf(N);
    OpenQuery query(FKReferenceQuery, {{"r_table_name", table->ObjectName}, {"r_owner", table->Owner}});
    const int tableName = query.column("table_name");
    const int name = query.column("constraint_name");
    const int image = treeImageIndex(QStringLiteral("Primary Key"));
    ChildBatch children(*this, N);
    while (query.next()) {
        // An entry only: a referencing constraint carries no item.
        children.add(constraintWithTableText(query.text(tableName), query.text(name)), image);
    }
}

} // namespace hub
