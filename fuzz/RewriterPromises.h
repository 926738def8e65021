#pragma once
#include <QString>

#include <functional>

// What the SQLite backend's statement rewriter promises for any text, checked by the
// fuzz target and by the test that replays the inputs it found:
// - it returns or raises the database error, and nothing else happens (no crash);
// - a statement without any of the Oracle forms it rewrites comes out unchanged (a
//   statement holding a NUL character never reaches it: the data set refuses it);
// - every offset of the rewritten text leads back into the user's text.
// Returns what broke, empty when every promise holds.
namespace vdb::sqlite::fuzzing {

// reached is told the name of each promise the text reaches (the fuzz target counts them).
QString checkRewriterPromises(const QString &sql, const std::function<void(const char *)> &reached = [](const char *) {});

} // namespace vdb::sqlite::fuzzing
