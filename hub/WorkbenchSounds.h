#pragma once
#include <QString>

// The workbench's sound effects and their gates. Every sound of the window goes through
// here, so the file names stay in one place.
namespace hub {

inline const QString TickSound = QStringLiteral("wav\\Tick.Wav");     // a click
inline const QString TypeSound = QStringLiteral("wav\\Type.Wav");     // a key press
inline const QString WhooshSound = QStringLiteral("wav\\Whoosh.Wav"); // a tree branch opens or closes
inline const QString HelpSound = QStringLiteral("wav\\Help.Wav");     // a database error is reported
inline const QString SighSound = QStringLiteral("wav\\Sigh.Wav");     // any other error is reported

// Plays the sound when the gate is set.
void playSoundIf(bool gate, const QString &sound);

// The common cases, gated by the option record: clicks and tree sounds by SoundEffects,
// key clicks by KeyClick.
void playClick();
void playKeyClick();
void playWhoosh();

} // namespace hub
