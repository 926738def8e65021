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

#include <QTreeWidgetItem>
#include <utility>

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

private:
    vdb::DataSet &m_query;
    int m_row = -1;
};

// The children a loader makes, added to N together when the loader ends, also when its
// query fails half-way (the rows read before the failure stay).
class SchemaTree::ChildBatch {
public:
    explicit ChildBatch(QTreeWidgetItem *parent) : m_parent(parent) {}
    ~ChildBatch()
    {
        if (!m_nodes.isEmpty())
            m_parent->addChildren(m_nodes);
    }
    ChildBatch(const ChildBatch &) = delete;
    ChildBatch &operator=(const ChildBatch &) = delete;

    void add(QTreeWidgetItem *node) { m_nodes.append(node); }

private:
    QTreeWidgetItem *m_parent;
    QList<QTreeWidgetItem *> m_nodes;
};

TExplorerObject *SchemaTree::newObject(QTreeWidgetItem *node, const QString &type, const QString &owner,
                                       const QString &name, TExplorerObject *parentObject)
{
    TExplorerObject *item = TExplorerObject::Create(m_objects, node);
    item->ObjectType = type;
    item->Owner = owner;
    item->ObjectName = name;
    item->ParentObject = parentObject;
    return item;
}

void SchemaTree::markStatus(QTreeWidgetItem *node, const QString &status)
{
    if (status != QLatin1String("VALID"))
        setStateIndex(node, InvalidStateImage);
}

void SchemaTree::addObjectNodes(QTreeWidgetItem *N, OpenQuery &query, const QString &objectType, bool expandable)
{
    const int text = query.column("synonym_name");
    const int name = query.column("object_name");
    const int objectOwner = query.column("object_owner");
    const int status = query.column("status");
    const int image = treeImageIndex(objectType);
    ChildBatch children(N);
    while (query.next()) {
        QTreeWidgetItem *node = newNode(query.text(text), image);
        newObject(node, objectType, query.text(objectOwner), query.text(name), nullptr);
        if (expandable)
            markUnloaded(node);
        markStatus(node, query.text(status));
        children.add(node);
    }
}

void SchemaTree::GetObjects(QTreeWidgetItem *N, const QString &objectType, bool expandable)
{
    OpenQuery query(ObjectQuery, {{"owner", owner()}, {"object_type", objectType}});
    addObjectNodes(N, query, objectType, expandable);
}

void SchemaTree::GetSnapshots(QTreeWidgetItem *N)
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

void SchemaTree::GetConstraints(QTreeWidgetItem *N, const QString &constraintType)
{
    TExplorerObject *table = parentObjectOf(N);
    const bool foreignKeys = constraintType == QLatin1String("R");
    const QString type = constraintObjectType(constraintType);
    OpenQuery query(foreignKeys ? ForeignKeyQuery : ConstraintQuery,
                    {{"table_name", table->ObjectName}, {"owner", table->Owner}, {"constraint_type", constraintType}});
    const int name = query.column("constraint_name");
    const int referencedTable = foreignKeys ? query.column("r_table_name") : -1;
    const int image = treeImageIndex(type);
    ChildBatch children(N);
    while (query.next()) {
        const QString constraintName = query.text(name);
        QTreeWidgetItem *node = newNode(
            foreignKeys ? constraintWithTableText(query.text(referencedTable), constraintName) : constraintName, image);
        newObject(node, type, table->Owner, constraintName, table);
        markUnloaded(node);
        children.add(node);
    }
}

void SchemaTree::GetConsColumns(QTreeWidgetItem *N)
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
    ChildBatch children(N);
    while (query.next()) {
        const QString columnName = query.text(column);
        QTreeWidgetItem *node = newNode(columnName, image);
        newObject(node, type, table->Owner, columnName, table);
        children.add(node);
    }
}

void SchemaTree::GetTriggers(QTreeWidgetItem *N)
{
    static const QString type = QStringLiteral("TRIGGER");
    TExplorerObject *table = parentObjectOf(N);
    OpenQuery query(TriggerQuery, {{"table_name", table->ObjectName}, {"table_owner", table->Owner}});
    const int triggerOwner = query.column("trigger_owner");
    const int name = query.column("trigger_name");
    const int image = treeImageIndex(type);
    ChildBatch children(N);
    while (query.next()) {
        const QString triggerName = query.text(name);
        QTreeWidgetItem *node = newNode(triggerName, image);
        newObject(node, type, query.text(triggerOwner), triggerName, table);
        markUnloaded(node);
        children.add(node);
    }
}

void SchemaTree::GetArguments(QTreeWidgetItem *N, const QString &unitType)
{
    static const QString type = QStringLiteral("PACKAGE PROCEDURE");
    TExplorerObject *unit = parentObjectOf(N);
    const bool packaged = unitType == QLatin1String("PACKAGE") || unitType == QLatin1String("PACKAGE BODY");
    // A stand-alone unit is the object itself; a packaged unit's item names its package,
    // and the unit's own name is the text of its node.
    std::unique_ptr<OpenQuery> query;
    if (packaged)
        query = std::make_unique<OpenQuery>(PkArgQuery, std::initializer_list<std::pair<const char *, QString>>{
                                                            {"OBJECT_NAME", N->parent()->text(0)},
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
    ChildBatch children(N);
    while (query->next()) {
        QTreeWidgetItem *node =
            newNode(argumentText(query->text(position), query->text(name), query->text(mode), query->text(dataType)), image);
        newObject(node, type, unit->Owner, unit->ObjectName, parentObject);
        children.add(node);
    }
}

void SchemaTree::GetPkObjects(QTreeWidgetItem *N)
{
    static const QString type = QStringLiteral("PACKAGE PROCEDURE");
    TExplorerObject *package = parentObjectOf(N);
    OpenQuery query(PkObjectQuery, {{"PACKAGE_NAME", package->ObjectName}, {"OWNER", package->Owner}});
    const int name = query.column("Object_Name");
    const int image = treeImageIndex(type);
    ChildBatch children(N);
    while (query.next()) {
        QTreeWidgetItem *node = newNode(query.text(name), image);
        newObject(node, type, package->Owner, package->ObjectName, nullptr);
        markUnloaded(node);
        children.add(node);
    }
}

void SchemaTree::addDependencyNodes(QTreeWidgetItem *N, OpenQuery &query, const char *typeColumn,
                                    const char *ownerColumn, const char *nameColumn)
{
    const int type = query.column(typeColumn);
    const int dependencyOwner = query.column(ownerColumn);
    const int name = query.column(nameColumn);
    const QString user = logonUser();
    ChildBatch children(N);
    while (query.next()) {
        const QString dependencyType = query.text(type);
        QTreeWidgetItem *node = newNode(dependencyText(dependencyType, query.text(dependencyOwner), query.text(name), user),
                                        treeImageIndex(dependencyType));
        newObject(node, dependencyType, query.text(dependencyOwner), query.text(name), nullptr);
        children.add(node);
    }
}

void SchemaTree::GetReferences(QTreeWidgetItem *N)
{
    TExplorerObject *object = parentObjectOf(N);
    OpenQuery query(ReferencesQuery, {{"name", object->ObjectName}, {"owner", object->Owner}, {"type", object->ObjectType}});
    addDependencyNodes(N, query, "referenced_type", "referenced_owner", "referenced_name");
}

void SchemaTree::GetReferencedBy(QTreeWidgetItem *N)
{
    TExplorerObject *object = parentObjectOf(N);
    OpenQuery query(ReferencedByQuery, {{"referenced_name", object->ObjectName},
                                        {"referenced_owner", object->Owner},
                                        {"referenced_type", object->ObjectType}});
    addDependencyNodes(N, query, "type", "owner", "name");
}

void SchemaTree::GetIndexes(QTreeWidgetItem *N)
{
    static const QString type = QStringLiteral("INDEX");
    // Under a table: that table's indexes; the root folder: every index on the owner's tables.
    TExplorerObject *table = N->parent() ? parentObjectOf(N) : nullptr;
    OpenQuery query(IndexQuery, {{"table_name", table ? table->ObjectName : QStringLiteral("%")},
                                 {"table_owner", table ? table->Owner : owner()}});
    const int indexOwner = query.column("owner");
    const int name = query.column("index_name");
    const int image = treeImageIndex(type);
    ChildBatch children(N);
    while (query.next()) {
        const QString indexName = query.text(name);
        QTreeWidgetItem *node = newNode(indexName, image);
        newObject(node, type, query.text(indexOwner), indexName, table);
        markUnloaded(node);
        children.add(node);
    }
}

void SchemaTree::GetIndColumns(QTreeWidgetItem *N)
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
    ChildBatch children(N);
    while (query.next()) {
        const QString columnName = query.text(column);
        QTreeWidgetItem *node = newNode(columnName, image);
        newObject(node, type, index->Owner, columnName, table);
        children.add(node);
    }
}

void SchemaTree::GetFKReferences(QTreeWidgetItem *N)
{
    TExplorerObject *table = parentObjectOf(N);
    OpenQuery query(FKReferenceQuery, {{"r_table_name", table->ObjectName}, {"r_owner", table->Owner}});
    const int tableName = query.column("table_name");
    const int name = query.column("constraint_name");
    const int image = treeImageIndex(QStringLiteral("Primary Key"));
    ChildBatch children(N);
    while (query.next()) {
        // An entry only: a referencing constraint carries no item.
        QTreeWidgetItem *node = newNode(constraintWithTableText(query.text(tableName), query.text(name)), image);
        children.add(node);
    }
}

} // namespace hub
