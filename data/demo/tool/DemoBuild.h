#pragma once
#include "BenchOwner.h"

#include <QString>

namespace demo {

struct BuildOptions {
    QString scriptsDir;    // one folder per owner, holding its *.sql scripts
    QString crossOwnerDir; // scripts run with every owner attached (may be empty)
    QString outputDir;     // receives one <OWNER>.db per owner
    BenchOwnerSize bench;  // the generated owner BIG, when wanted
};

// Builds the whole schema space into a temporary folder beside the output folder and
// moves the owner files in only when every step has succeeded, so a failed build
// leaves the previous database untouched and no half-built one. Raises BuildError.
void buildDemoDatabase(const BuildOptions &options);

} // namespace demo
