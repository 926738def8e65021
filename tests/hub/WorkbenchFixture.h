#pragma once
#include "widgets/Messages.h"
#include "sound/SoundPlayer.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace hub {
class TfrmMainForm;
}

// What every workbench test case starts from: a settings file of its own (empty: a first
// run), message boxes and sounds recorded instead of shown and played, and the option
// record back at its built-in values.
class WorkbenchFixture {
public:
    WorkbenchFixture();
    ~WorkbenchFixture();

    QString settingsFile() const { return m_settingsFile; }

    // Values under "SQL Vandrel", written as the program would (before the window opens).
    void storeInt(const QString &name, int value);
    void storeString(const QString &name, const QString &value);
    // What the key holds now.
    int storedInt(const QString &name, int missing = -12345);
    QString storedString(const QString &name, const QString &missing = QStringLiteral("<missing>"));

    // Logs the window on through its logon dialog, filling the fields as a user would and
    // pressing OK (no modal dialog).
    static bool logOn(hub::TfrmMainForm &window, const QString &user, const QString &database = QStringLiteral("demo"),
                      const QString &password = QStringLiteral("demo1"));

    vandrel::RecordingMessageService messages;
    vandrel::RecordingSoundPlayer sounds;

    // The sounds played, as their file names ("Tick.Wav"); a missing file counts as
    // "<default>".
    QStringList soundNames() const;

private:
    QTemporaryDir m_folder;
    QString m_settingsFile;
    QByteArray m_previousSettingsFile;
};
