#pragma once
#include <QString>

namespace vandrel {

// A file written whole under a name of its own beside its target, which then takes the
// target's name (a print to a file): a write that stops part-way leaves the target as it
// was. Its mode follows one rule, the one QSaveFile follows for the files saved through
// it: a new file gets the mode any new file gets (read and write for all, less the
// umask), a file replaced keeps its own.

// Creates an empty file "<target>.<random>.part" beside the target, as any new file is
// created; returns its path, or raises vandrel::Error.
QString createPartFile(const QString &target);

// Gives the part the permissions of the target when there is one, then renames it to
// the target; raises vandrel::Error when it cannot (the part stays).
void replaceWithPart(const QString &part, const QString &target);

} // namespace vandrel
