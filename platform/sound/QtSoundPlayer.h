#pragma once
#include "sound/SoundPlayer.h"

#include <QObject>
#include <QPointer>

class QSoundEffect;

namespace vandrel {

// The real player over one QSoundEffect, which loads and plays without blocking the
// caller. A file that is no complete wave file (checked first, see WaveCheck.h) or that
// the effect cannot load gives QApplication::beep(); a machine without an audio output
// stays silent.
class QtSoundPlayer : public QObject, public SoundPlayer {
    Q_OBJECT
public:
    explicit QtSoundPlayer(QObject *parent = nullptr);
    ~QtSoundPlayer() override;

    void play(const QString &path) override;
    void playDefaultSound() override;

private:
    void onStatusChanged();

    QSoundEffect *m_effect = nullptr; // created on first use, in the GUI thread
};

} // namespace vandrel
