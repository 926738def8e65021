#pragma once
#include <QString>

namespace vandrel::testing {

// Copies the owner files of the built demo database into the folder, so a test can
// change data and log on to the copy (its path is the database alias) without touching
// the demo every other test reads. Returns false when a file could not be copied.
bool copyDemoDatabase(const QString &folder);

} // namespace vandrel::testing
