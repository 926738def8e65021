/*
 * Resolves a sound path and plays it in the GUI thread, posting the call there from any other
 * thread; a missing or unreadable file gives the default sound.
 */
#include "sound/PlaySound.h"

#include "core/DataPaths.h"
#include "sound/SoundPlayer.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>

namespace {

void playNow(const QString &resolvedPath)
{
    const QFileInfo file(resolvedPath);
    if (file.isFile() && file.isReadable())
        vandrel::soundPlayer().play(resolvedPath);
    else
        vandrel::soundPlayer().playDefaultSound();
}

} // namespace

void PlaySoundAsync(const QString &path)
{
    // The lambda holds its own copy of the resolved path, whatever the caller does next.
    const QString resolved = vandrel::resolveDataPath(path);
    QCoreApplication *app = QCoreApplication::instance();
    // Without an application object nothing could run a posted call, so the sound plays here.
    if (!app || QThread::currentThread() == app->thread()) {
        playNow(resolved);
        return;
    }
    QMetaObject::invokeMethod(app, [resolved] { playNow(resolved); }, Qt::QueuedConnection);
}

void vandrel::playSoundIf(bool gate, const QString &path)
{
    if (gate)
        PlaySoundAsync(path);
}
