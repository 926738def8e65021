#include "sound/QtSoundPlayer.h"

#include "sound/WaveCheck.h"

#include <QApplication>
#include <QSoundEffect>
#include <QUrl>

namespace vandrel {

QtSoundPlayer::QtSoundPlayer(QObject *parent) : QObject(parent) {}

QtSoundPlayer::~QtSoundPlayer() = default;

void QtSoundPlayer::play(const QString &path)
{
    if (!QCoreApplication::instance())
        return; // no application, no audio back end: stay silent
    if (!isPlayableWaveFile(path)) {
        playDefaultSound();
        return;
    }
    if (!m_effect) {
        m_effect = new QSoundEffect(this);
        connect(m_effect, &QSoundEffect::statusChanged, this, &QtSoundPlayer::onStatusChanged);
    }
    // One sound at a time, as the programs expect: the new one interrupts the last.
    m_effect->stop();
    const QUrl source = QUrl::fromLocalFile(path);
    if (m_effect->source() != source)
        m_effect->setSource(source); // loads in the background; the play starts once loaded
    m_effect->play();
}

void QtSoundPlayer::playDefaultSound()
{
    // Only a GUI application has a platform that can beep.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        QApplication::beep();
}

void QtSoundPlayer::onStatusChanged()
{
    if (m_effect->status() == QSoundEffect::Error)
        playDefaultSound();
}

} // namespace vandrel

#include "moc_QtSoundPlayer.cpp"
