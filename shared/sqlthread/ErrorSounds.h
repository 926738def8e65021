#pragma once
#include "sound/SoundNames.h"

#include <QString>

// The query thread's two error sounds, played whatever the host's sound option says.
inline const QString &OracleErrorSound = vandrel::HelpSound;
inline const QString &OtherErrorSound = vandrel::SighSound;

// Plays one of them without waiting (from any thread).
void playErrorSound(const QString &path);
