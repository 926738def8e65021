#pragma once
#include "Pictures.h"

namespace vandrel {

// One row of the role table: the role, its name, and the file of the set it shows
// ("context/name", held under :/pictures/breeze/<context>/<size>/<name>.svg).
struct RoleFile {
    Role role;
    const char *name;
    const char *file;
};

// The role table, one row per role in the order of the enumeration.
const QList<RoleFile> &roleFiles();

} // namespace vandrel
