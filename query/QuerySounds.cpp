/*
 * Plays a sound asynchronously only when its gate, such as sound effects, is set.
 */
#include "QuerySounds.h"

#include "sound/PlaySound.h"

namespace query {

void playSoundIf(bool gate, const QString &sound)
{
    if (gate)
        PlaySoundAsync(sound);
}

} // namespace query
