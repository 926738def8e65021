#pragma once
#include <QString>

// Plays one of the programs' sound files ("wav\Tick.Wav", ...) and returns at once.
// The path is resolved like every data path (current folder first, then the data
// folder; "\" as separator; any case). Each call plays its own path; a new sound
// interrupts the one playing; a missing file gives the system's default sound.
// Callable from any thread: playback itself always happens in the GUI thread.
void PlaySoundAsync(const QString &path);

namespace vandrel {
// Plays the sound when the gate (a program's sound option) is set.
void playSoundIf(bool gate, const QString &path);
} // namespace vandrel
