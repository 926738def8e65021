/*
 * Plays the window's three common sounds, each only when its own flag in the shared option record
 * is set.
 */
#include "WorkbenchSounds.h"

#include "options/OptionsRec.h"
#include "sound/PlaySound.h"

namespace hub {

void playClick() { playSoundIf(Options.SoundEffects, TickSound); }
void playKeyClick() { playSoundIf(Options.KeyClick, TypeSound); }
void playWhoosh() { playSoundIf(Options.SoundEffects, WhooshSound); }

} // namespace hub
