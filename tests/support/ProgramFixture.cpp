/*
 * Gives each test its own settings file in a temporary folder, named by VANDREL_SETTINGS_FILE, and
 * installs recording services for messages, sounds and process starts. The destructor uninstalls
 * them and restores the variable. The store and read helpers open the program's key around each
 * single access: when it cannot be opened, writes are dropped and reads give the missing value.
 */
#include "ProgramFixture.h"

#include "settings/SettingsRoutines.h"

#include <QFileInfo>

namespace vandrel::testing {

ProgramFixture::ProgramFixture(const QString &settingsKey) : m_settingsKey(settingsKey)
{
    m_settingsFile = m_folder.filePath(QStringLiteral("settings.reg"));
    // Saved so the destructor can put back what the environment held before the test.
    m_previousSettingsFile = qgetenv("VANDREL_SETTINGS_FILE");
    qputenv("VANDREL_SETTINGS_FILE", m_settingsFile.toLocal8Bit());
    setMessageService(&messages);
    setSoundPlayer(&sounds);
    setProcessLauncher(&processes);
}

ProgramFixture::~ProgramFixture()
{
    // Cleared here because the recording members these pointers refer to are destroyed after this
    // body runs.
    setMessageService(nullptr);
    setSoundPlayer(nullptr);
    setProcessLauncher(nullptr);
    qputenv("VANDREL_SETTINGS_FILE", m_previousSettingsFile);
}

void ProgramFixture::storeInt(const QString &name, int value)
{
    if (OpenSettingsKey(m_settingsKey)) {
        WriteIntSetting(name, value);
        CloseSettingsKey();
    }
}

void ProgramFixture::storeString(const QString &name, const QString &value)
{
    if (OpenSettingsKey(m_settingsKey)) {
        WriteSetting(name, value);
        CloseSettingsKey();
    }
}

int ProgramFixture::storedInt(const QString &name, int missing)
{
    int value = missing;
    if (OpenSettingsKey(m_settingsKey)) {
        value = ReadIntSetting(name, missing);
        CloseSettingsKey();
    }
    return value;
}

QString ProgramFixture::storedString(const QString &name, const QString &missing)
{
    QString value = missing;
    if (OpenSettingsKey(m_settingsKey)) {
        // ReadSetting fills value, and missing is its default when the name is absent.
        ReadSetting(name, missing, value);
        CloseSettingsKey();
    }
    return value;
}

QStringList ProgramFixture::soundNames() const
{
    QStringList names;
    for (const QString &path : sounds.played())
        names << QFileInfo(path).fileName();
    // Defaults are appended after every file name, so the list does not keep the order of play
    // across the two kinds.
    for (int i = 0; i < sounds.defaultSounds(); ++i)
        names << QStringLiteral("<default>");
    return names;
}

} // namespace vandrel::testing
