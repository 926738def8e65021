/*
 * Decides, from a schema tree node's path of texts, what its first expansion does. A table of root
 * folders keyed by the level-0 text gives each root's own load and the sub-folders of its objects;
 * deeper paths go through the sub-folder named at level 2, with tables and package objects handled
 * by rules of their own. A path whose root or sub-folder is not in the table yields Nothing. The
 * describe function turns any result into text for messages and tests.
 */
#include "ExpansionDispatch.h"

#include <QHash>

namespace hub {

namespace {

// A Folders action carries only the sub-folder texts, with an empty argument.
ExpandAction folders(const QStringList &texts) { return {ExpandAction::Folders, texts, {}}; }
// A loader action carries no folders; the argument is empty unless the loader needs an object
// type, constraint letter or unit type.
ExpandAction load(ExpandAction::Kind kind, const QString &argument = {}) { return {kind, {}, argument}; }

// One root folder: what its own expansion loads, the folders of an object under it,
// and the unit type its "Arguments" folders pass on (empty where there are none). The
// object types are literals, which every item of a folder shares without counting
// references.
struct RootRule {
    // The action for the root folder itself, at depth 0.
    ExpandAction root;
    // The sub-folders added below each object of this root, at depth 1; a level-2 text outside
    // this list expands to Nothing.
    QStringList objectFolders;
    // Passed as the argument of an Arguments load, for example "FUNCTION" for {"Functions", "F1",
    // "Arguments"}.
    QString unitType;
};

// Built once on first use and shared by every later lookup.
const QHash<QString, RootRule> &rootRules()
{
    static const QHash<QString, RootRule> rules{
        {"Tables", {load(ExpandAction::Objects, QStringLiteral("TABLE")), tableFolders(), {}}},
        {"Views", {load(ExpandAction::Objects, QStringLiteral("VIEW")), {"View Data", "References", "Referenced By"}, {}}},
        {"Sequences", {load(ExpandAction::Objects, QStringLiteral("SEQUENCE")), {"Referenced By"}, {}}},
        {"Snapshots", {load(ExpandAction::Snapshots), {"Snapshot Data", "References", "Referenced By"}, {}}},
        {"Functions", {load(ExpandAction::Objects, QStringLiteral("FUNCTION")), {"Arguments", "References", "Referenced By"}, "FUNCTION"}},
        {"Procedures", {load(ExpandAction::Objects, QStringLiteral("PROCEDURE")), {"Arguments", "References", "Referenced By"}, "PROCEDURE"}},
        {"Packages", {load(ExpandAction::Objects, QStringLiteral("PACKAGE")), {"Objects", "References", "Referenced By"}, "PACKAGE"}},
        {"Package Bodies",
         {load(ExpandAction::Objects, QStringLiteral("PACKAGE BODY")), {"Objects", "References", "Referenced By"}, "PACKAGE BODY"}},
        {"Triggers", {load(ExpandAction::Objects, QStringLiteral("TRIGGER")), {"References", "Referenced By"}, {}}},
        {"Indexes", {load(ExpandAction::Indexes), {"Index Script", "Columns"}, {}}},
        {"Types", {load(ExpandAction::Objects, QStringLiteral("TYPE")), {"References", "Referenced By"}, {}}},
        {"Type Bodies", {load(ExpandAction::Objects, QStringLiteral("TYPE BODY")), {"References"}, {}}},
    };
    // The same static table is returned on every call, so expansionFor can compare iterators from
    // two calls.
    return rules;
}

// Below a table (level 2 names the table's sub-folder): the folder itself, an item of
// it, and the item's sub-folder.
ExpandAction tableRule(const QStringList &path)
{
    // Depth is at least 2 here, since expansionFor calls this only past depth 1, so path.at(2)
    // always exists.
    const int depth = int(path.size()) - 1;
    const QString &folder = path.at(2);
    // Each key folder loads constraints with its own letter as the argument, and its items share
    // one three-level shape.
    static const QHash<QString, QString> constraintTypes{{"Primary Key", "P"}, {"Unique Keys", "U"}, {"Foreign Keys", "R"}};

    if (constraintTypes.contains(folder)) {
        if (depth == 2)
            return load(ExpandAction::Constraints, constraintTypes.value(folder));
        if (depth == 3)
            return folders({"Columns"});
        // At depth 4 the path has five entries, so path.at(4) is the node's own text; any other
        // sub-folder of an item expands to Nothing.
        if (depth == 4 && path.at(4) == QLatin1String("Columns"))
            return load(ExpandAction::ConsColumns);
        return {};
    }
    if (folder == QLatin1String("Triggers")) {
        if (depth == 2)
            return load(ExpandAction::Triggers);
        if (depth == 3)
            return folders({"References"});
        if (depth == 4 && path.at(4) == QLatin1String("References"))
            return load(ExpandAction::References);
        return {};
    }
    if (folder == QLatin1String("Indexes")) {
        if (depth == 2)
            return load(ExpandAction::Indexes);
        if (depth == 3)
            return folders({"Index Script", "Columns"});
        // For example {"Tables", "EMP", "Indexes", "EMP_PK", "Columns"}: depth 4, folder
        // "Indexes", last text "Columns", so the index's columns load.
        if (depth == 4 && path.at(4) == QLatin1String("Columns"))
            return load(ExpandAction::IndColumns);
        return {};
    }
    // These two folders load on their own expansion only; their items expand to Nothing.
    if (depth == 2 && folder == QLatin1String("Foreign Key References"))
        return load(ExpandAction::FKReferences);
    if (depth == 2 && folder == QLatin1String("Referenced By"))
        return load(ExpandAction::ReferencedBy);
    // The other table sub-folders, such as "Table Data" or "Statistics", expand to Nothing.
    return {};
}

// Below a package or package body: its "Objects" folder, a program unit in it, and the
// unit's "Arguments" folder.
ExpandAction packageObjectsRule(const QStringList &path, const QString &unitType)
{
    // The caller has checked that level 2 is "Objects", so depth 2 is that folder itself.
    const int depth = int(path.size()) - 1;
    if (depth == 2)
        return load(ExpandAction::PkObjects);
    if (depth == 3)
        return folders({"Arguments"});
    if (depth == 4 && path.at(4) == QLatin1String("Arguments"))
        return load(ExpandAction::Arguments, unitType);
    return {};
}

} // namespace

// Shared by the "Tables" rule as its object folders and by any caller that needs the table's
// sub-folders in order.
const QStringList &tableFolders()
{
    static const QStringList texts{
        "Table Data",
        "Table Definition",
        "Table Script",
        "Application Table Description",
        "Application Columns",
        "Application Table Joins",
        "Descriptive Flexfields",
        "Statistics",
        "Constraints",
        "Triggers",
        "Indexes",
        "Primary Key",
        "Unique Keys",
        "Foreign Keys",
        "Foreign Key References",
        "Referenced By",
    };
    return texts;
}

// Depth 0 is the root folder, depth 1 one of its objects, and depth 2 or more a sub-folder or what
// lies below it.
ExpandAction expansionFor(const QStringList &path)
{
    if (path.isEmpty())
        return {};
    // An unknown root text, at any depth, expands to Nothing.
    const auto rule = rootRules().constFind(path.first());
    if (rule == rootRules().constEnd())
        return {};
    const int depth = int(path.size()) - 1;
    if (depth == 0)
        return rule->root;
    if (depth == 1)
        return folders(rule->objectFolders);

    // Depth 2 and below: the rule of the sub-folder named at level 2, where the root
    // has such a sub-folder.
    const QString &level2 = path.at(2);
    // For example {"Views", "V", "Table Data"} expands to Nothing, because a view's object folders
    // do not include "Table Data".
    if (!rule->objectFolders.contains(level2))
        return {};
    if (path.first() == QLatin1String("Tables"))
        return tableRule(path);
    // Only the package roots list "Objects", so only they reach this rule.
    if (level2 == QLatin1String("Objects"))
        return packageObjectsRule(path, rule->unitType);
    if (level2 == QLatin1String("References"))
        return load(ExpandAction::References);
    if (level2 == QLatin1String("Referenced By"))
        return load(ExpandAction::ReferencedBy);
    if (level2 == QLatin1String("Arguments"))
        return load(ExpandAction::Arguments, rule->unitType);
    // Only the "Indexes" root lists "Columns", so this loads an index's columns; its "Index
    // Script" falls through to Nothing.
    if (level2 == QLatin1String("Columns"))
        return load(ExpandAction::IndColumns);
    return {};
}

QString describe(const ExpandAction &action)
{
    // The names follow the order of ExpandAction::Kind, so the kind's value indexes its name.
    static const char *const names[] = {"nothing",        "folders",        "GetObjects",    "GetSnapshots",
                                        "GetConstraints", "GetConsColumns", "GetTriggers",   "GetReferences",
                                        "GetReferencedBy", "GetIndexes",    "GetIndColumns", "GetFKReferences",
                                        "GetArguments",   "GetPkObjects"};
    QString text = QString::fromLatin1(names[action.kind]);
    // A Folders action lists its texts after a colon, as in "folders: Arguments, References".
    if (action.kind == ExpandAction::Folders)
        return text + QStringLiteral(": ") + action.folders.join(QStringLiteral(", "));
    // A loader's argument follows its name after one blank, as in "GetConstraints P"; an empty
    // argument adds nothing.
    if (!action.argument.isEmpty())
        text += QLatin1Char(' ') + action.argument;
    return text;
}

} // namespace hub
