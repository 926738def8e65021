#pragma once
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>

namespace vandrel {

// Plays the programs' sound effects. Called in the GUI thread only (PlaySoundAsync
// brings calls from other threads there); a call returns at once, and a new sound
// stops the one playing.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Plays a wave file; a file that cannot be played gives the default sound instead.
    virtual void play(const QString &path) = 0;
    // The system's default sound, for a sound file that is missing.
    virtual void playDefaultSound() = 0;
};

// The player in force: the real one unless a test installed another.
SoundPlayer &soundPlayer();
// Installs a player (not owned); nullptr restores the real one.
void setSoundPlayer(SoundPlayer *player);

// A recorder for tests: keeps every path played and counts default sounds.
// Thread-safe, so a test may also look at it from other threads.
class RecordingSoundPlayer : public SoundPlayer {
public:
    void play(const QString &path) override;
    void playDefaultSound() override;

    QStringList played() const;
    // The file names alone ("Tick.Wav"), for checks that do not care where the data lives.
    QStringList playedFileNames() const;
    int defaultSounds() const;
    // The threads the calls arrived on, one per call in order (files and default sounds).
    QList<QThread *> callThreads() const;
    void clear();

private:
    mutable QMutex m_mutex;
    QStringList m_played;
    int m_defaultSounds = 0;
    QList<QThread *> m_callThreads;
};

} // namespace vandrel
