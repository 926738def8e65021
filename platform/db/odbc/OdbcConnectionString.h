#pragma once
#include "db/Types.h"

// The connection string handed to SQLDriverConnect for a set of logon values.
namespace vdb::odbc {

// An alias without "=" is a data source name: "DSN=<alias>;UID=<user>;PWD=<password>".
// An alias with "=" is a connection string of its own; UID and PWD are appended when it
// does not name them. Values that could end or extend the string (";", braces, "=",
// outer blanks) are wrapped in braces, so a user name or password is never read as
// further keywords.
QString connectionString(const LogonValues &logon);

// The password attribute ("PWD=" and the value as written) that connectionString adds
// for the logon values; empty when it adds none (no password, or the alias names its own).
QString passwordAttribute(const LogonValues &logon);

// The logon values with the password a connection-string alias carries ("PWD=" or
// "PASSWORD=") taken out of the alias and made the password: the alias is shown in
// captions and stored in the settings, the password never is. The connection string
// built from the result connects as the alias did (its password wins over a typed one).
LogonValues withPasswordApart(const LogonValues &logon);

// The value written for one keyword, braced when it needs to be.
QString connectionValue(const QString &value);

// True when the connection string sets the keyword (matched without regard to case).
bool hasConnectionKeyword(const QString &connectionString, const QString &keyword);

} // namespace vdb::odbc
