#pragma once
#include "core/Messages.h"
#include "process/RecordingProcessLauncher.h"
#include "sound/SoundPlayer.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace vandrel::testing {

// What every test of a program's window starts from: a settings file of its own (empty:
// a first run), message boxes, sounds and program starts recorded instead of shown,
// played and started. A program's fixture derives from it and also resets the program's
// own state (its option record).
class ProgramFixture {
public:
    // settingsKey: the program's sub-key, which the store and read helpers use.
    explicit ProgramFixture(const QString &settingsKey);
    virtual ~ProgramFixture();
    ProgramFixture(const ProgramFixture &) = delete;
    ProgramFixture &operator=(const ProgramFixture &) = delete;

    QString settingsFile() const { return m_settingsFile; }

    // Values under the program's key, written as the program would (before the window
    // opens), and what the key holds now.
    void storeInt(const QString &name, int value);
    void storeString(const QString &name, const QString &value);
    int storedInt(const QString &name, int missing = -12345);
    QString storedString(const QString &name, const QString &missing = QStringLiteral("<missing>"));

    RecordingMessageService messages;
    RecordingSoundPlayer sounds;
    RecordingProcessLauncher processes;

    // The sounds played, as their file names ("Tick.Wav"); a missing file counts as
    // "<default>".
    QStringList soundNames() const;

private:
    QString m_settingsKey;
    QTemporaryDir m_folder;
    QString m_settingsFile;
    QByteArray m_previousSettingsFile;
};

} // namespace vandrel::testing
