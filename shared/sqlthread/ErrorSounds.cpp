/*
 * Plays an error sound with no sound-option gate, unlike playSoundIf.
 */
#include "sqlthread/ErrorSounds.h"

#include "sound/PlaySound.h"

void playErrorSound(const QString &path)
{
    PlaySoundAsync(path);
}
