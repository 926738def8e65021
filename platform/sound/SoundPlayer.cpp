/*
 * Sends every sound call to one player: a test's installed one, or else a single QtSoundPlayer
 * made on first use in the application's thread.
 */
#include "sound/SoundPlayer.h"

#include "sound/QtSoundPlayer.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMutexLocker>
#include <QPointer>

namespace vandrel {

namespace {

SoundPlayer *installedPlayer = nullptr;

SoundPlayer &realPlayer()
{
    // One player for the program, living in the GUI thread and ending with the
    // application, so its effect object never outlives the audio back end.
    static QPointer<QtSoundPlayer> player;
    // The QPointer turns null when the application deletes its child player, so a later call
    // builds a fresh one.
    if (!player) {
        player = new QtSoundPlayer;
        if (QCoreApplication *app = QCoreApplication::instance()) {
            // Moved before parenting, since Qt requires parent and child to live in one thread.
            player->moveToThread(app->thread());
            player->setParent(app);
        }
    }
    return *player;
}

} // namespace

SoundPlayer &soundPlayer()
{
    return installedPlayer ? *installedPlayer : realPlayer();
}

void setSoundPlayer(SoundPlayer *player)
{
    installedPlayer = player;
}

void RecordingSoundPlayer::play(const QString &path)
{
    QMutexLocker lock(&m_mutex);
    // Both lists grow under one lock, which keeps callThreads in call order.
    m_played.append(path);
    m_callThreads.append(QThread::currentThread());
}

void RecordingSoundPlayer::playDefaultSound()
{
    QMutexLocker lock(&m_mutex);
    ++m_defaultSounds;
    m_callThreads.append(QThread::currentThread());
}

QStringList RecordingSoundPlayer::played() const
{
    QMutexLocker lock(&m_mutex);
    return m_played;
}

QStringList RecordingSoundPlayer::playedFileNames() const
{
    QStringList names;
    // played() copies the list under the lock; locking here as well would deadlock the
    // non-recursive mutex.
    for (const QString &path : played())
        names.append(QFileInfo(path).fileName());
    return names;
}

int RecordingSoundPlayer::defaultSounds() const
{
    QMutexLocker lock(&m_mutex);
    return m_defaultSounds;
}

QList<QThread *> RecordingSoundPlayer::callThreads() const
{
    QMutexLocker lock(&m_mutex);
    return m_callThreads;
}

void RecordingSoundPlayer::clear()
{
    QMutexLocker lock(&m_mutex);
    m_played.clear();
    m_defaultSounds = 0;
    m_callThreads.clear();
}

} // namespace vandrel
