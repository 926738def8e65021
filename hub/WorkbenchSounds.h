#pragma once
#include "sound/PlaySound.h"
#include "sound/SoundNames.h"

#include <QString>

// The workbench's sound effects and their gates. Every sound of the window goes through
// here; the file names are the programs' own (sound/SoundNames.h).
namespace hub {

using vandrel::HelpSound;
using vandrel::SighSound;
using vandrel::TickSound;
using vandrel::TypeSound;
using vandrel::WhooshSound;

using vandrel::playSoundIf;

// The common cases, gated by the option record: clicks and tree sounds by SoundEffects,
// key clicks by KeyClick.
void playClick();
void playKeyClick();
void playWhoosh();

} // namespace hub
