#pragma once
#include <QString>
#include <QStringList>

// What the first expansion of a schema tree node does, decided from the path of node
// texts between its root folder (level 0) and the node itself (the last entry; the
// node's depth is the path's length - 1): add a fixed list of sub-folders, run one of
// the folder loaders, or nothing.
namespace hub {

struct ExpandAction {
    enum Kind {
        Nothing,
        Folders,       // folders: the sub-folders to add, in order
        Objects,       // GetObjects; argument: the object type
        Snapshots,     // GetSnapshots
        Constraints,   // GetConstraints; argument: the constraint type letter
        ConsColumns,   // GetConsColumns
        Triggers,      // GetTriggers
        References,    // GetReferences
        ReferencedBy,  // GetReferencedBy
        Indexes,       // GetIndexes
        IndColumns,    // GetIndColumns
        FKReferences,  // GetFKReferences
        Arguments,     // GetArguments; argument: the unit type
        PkObjects,     // GetPkObjects
    };
    Kind kind = Nothing;
    QStringList folders;
    QString argument;
};

// The sixteen sub-folders of a table, in order.
const QStringList &tableFolders();

ExpandAction expansionFor(const QStringList &path);

// A readable form of an action ("GetObjects TABLE", "folders: Arguments, References"),
// for messages and test output.
QString describe(const ExpandAction &action);

} // namespace hub
