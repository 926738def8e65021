#pragma once
#include "ProgramProfile.h"

// The six programs' start-up profiles, side by side in ProgramProfiles.cpp.
namespace vandrel {

const ProgramProfile &workbenchProfile();        // SQL_Vandrel
const ProgramProfile &queryEditorProfile();      // Query_Vandrel
const ProgramProfile &joinBuilderProfile();      // JoinVandrel
const ProgramProfile &reportingBrowserProfile(); // RepVandrel
const ProgramProfile &reportRunnerProfile();     // Rundock
const ProgramProfile &installerProfile();        // Vandrel_Administrator

} // namespace vandrel
