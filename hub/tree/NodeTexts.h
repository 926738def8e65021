#pragma once
#include <QString>

// The texts of the nodes the folder loaders add, besides plain names.
namespace hub {

// owner + "." when the owner is not the logged-on user (compared without regard to
// case), empty otherwise, so the user's own objects show without a prefix.
QString OwnerPrefix(const QString &owner, const QString &logonUser);

// An argument entry: the position right-aligned in two characters, " - ", then name,
// mode and data type separated by single blanks (" 1 - P_ID IN NUMBER"; a function's
// return value reads " 0 -  IN OUT NUMBER").
QString argumentText(const QString &position, const QString &name, const QString &mode, const QString &dataType);

// A foreign key or a referencing constraint: the table, two blanks and the constraint
// name in parentheses ("DEPT  (FK_DEPTNO)").
QString constraintWithTableText(const QString &tableName, const QString &constraintName);

// A dependency: the type, a blank, the owner's prefix and the name ("TABLE SYS.DUAL").
QString dependencyText(const QString &type, const QString &owner, const QString &name, const QString &logonUser);

} // namespace hub
