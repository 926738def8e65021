#pragma once
#include <QStringList>

// The dictionary queries of the schema tree's folder loaders, line by line, each in one
// place. Every variable is declared as a string; the loaders bind them by these names.
namespace hub::TreeStatements {

// The objects of one type of the owner, with their status.
extern const QStringList ObjectQuery;
// The owner's snapshots; an error count other than 0 reads as INVALID.
extern const QStringList SnapShotQuery;
// A table's constraints of one type.
extern const QStringList ConstraintQuery;
// A table's foreign keys with the table of the key they refer to.
extern const QStringList ForeignKeyQuery;
// The columns of a constraint, in key order.
extern const QStringList ConsColumnsQuery;
// The triggers on a table.
extern const QStringList TriggerQuery;
// The arguments of a stand-alone function or procedure.
extern const QStringList ArgsQuery;
// The arguments of a program unit of a package.
extern const QStringList PkArgQuery;
// The program units of a package.
extern const QStringList PkObjectQuery;
// What an object refers to.
extern const QStringList ReferencesQuery;
// What refers to an object.
extern const QStringList ReferencedByQuery;
// The indexes on a table (the name may be a LIKE pattern).
extern const QStringList IndexQuery;
// The columns of an index, in key order.
extern const QStringList IndColumnsQuery;
// The foreign keys of other tables that refer to a table's primary or unique keys.
extern const QStringList FKReferenceQuery;

} // namespace hub::TreeStatements
