#pragma once
#include <QString>

// The query editor's sound effects. Every sound of the window goes through here, so the
// file names stay in one place.
namespace query {

inline const QString BeepSound = QStringLiteral("wav\\Beep.Wav"); // a statement completed
inline const QString HelpSound = QStringLiteral("wav\\Help.Wav"); // a database error is reported
inline const QString SighSound = QStringLiteral("wav\\Sigh.Wav"); // any other error is reported

// Plays the sound when the gate is set.
void playSoundIf(bool gate, const QString &sound);

} // namespace query
