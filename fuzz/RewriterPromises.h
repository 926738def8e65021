#pragma once
#include <QString>

#include <functional>

// What the SQLite backend's statement rewriter promises for any text, checked by the
// fuzz target and by the test that replays the inputs it found:
// - it returns or raises the database error with a position, and nothing else happens
//   (no crash; a statement holding a NUL character never reaches it: the data set
//   refuses it);
// - every offset of the rewritten text leads back into the user's text;
// - on two small tables (RewriterRows.h), a statement SQLite alone runs still runs
//   after the rewrite, on a connection with the backend's functions; where it holds none
//   of the forms the demo gives Oracle's meaning ("||", "/", date arithmetic, the
//   backend's functions), it returns the rows SQLite alone returns.
// Returns what broke, empty when every promise holds.
namespace vdb::sqlite::fuzzing {

// Told the name of each promise the text reaches (the fuzz target counts them).
using Reached = std::function<void(const char *)>;

QString checkRewriterPromises(const QString &sql, const Reached &reached = [](const char *) {});

// An Oracle form against the statement that means the same in SQLite, written by hand: the
// rewritten statement returns the same rows on the tables of RewriterRows.h. Returns what
// differs, empty when the rows agree.
QString compareWithHandWritten(const QString &oracle, const QString &handWritten);

} // namespace vdb::sqlite::fuzzing
