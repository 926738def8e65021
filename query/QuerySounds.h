#pragma once
#include "sound/PlaySound.h"
#include "sound/SoundNames.h"

#include <QString>

// The query editor's sound effects. Every sound of the window goes through here; the file
// names are the programs' own (sound/SoundNames.h).
namespace query {

using vandrel::BeepSound;
using vandrel::HelpSound;
using vandrel::SighSound;

using vandrel::playSoundIf;

} // namespace query
