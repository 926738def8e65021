#pragma once
#include <QString>

// The query thread's two error sounds, played whatever the host's sound option says.
inline const QString OracleErrorSound = QStringLiteral("wav\\Help.Wav");
inline const QString OtherErrorSound = QStringLiteral("wav\\Sigh.Wav");

// Plays one of them without waiting (from any thread).
void playErrorSound(const QString &path);
