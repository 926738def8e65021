#pragma once
#include <QString>

namespace vandrel {

// True when the file is a complete RIFF wave file in a format the player decodes
// (PCM of 8, 16, 24 or 32 bits, or 32-bit float): a regular file whose header and
// chunks are whole and whose data chunk lies inside the file.
//
// The player checks this before it hands a file to QSoundEffect: Qt's sample loader
// waits for ever on a file that ends too early (an empty or truncated wave file), and
// the next change of sound then blocks the GUI thread until that load ends.
bool isPlayableWaveFile(const QString &path);

} // namespace vandrel
