#include "WorkbenchFixture.h"

#include "MainForm.h"
#include "shell/LogonController.h"
#include "WorkbenchSettings.h"
#include "db/Session.h"
#include "dbwidgets/LogonDialog.h"
#include "options/OptionsRec.h"
#include "settings/SettingsRoutines.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>

WorkbenchFixture::WorkbenchFixture()
{
    m_settingsFile = m_folder.filePath(QStringLiteral("settings.reg"));
    m_previousSettingsFile = qgetenv("VANDREL_SETTINGS_FILE");
    qputenv("VANDREL_SETTINGS_FILE", m_settingsFile.toLocal8Bit());
    vandrel::setMessageService(&messages);
    vandrel::setSoundPlayer(&sounds);
    hub::Options = hub::OptionsRec();
}

WorkbenchFixture::~WorkbenchFixture()
{
    vandrel::setMessageService(nullptr);
    vandrel::setSoundPlayer(nullptr);
    qputenv("VANDREL_SETTINGS_FILE", m_previousSettingsFile);
}

void WorkbenchFixture::storeInt(const QString &name, int value)
{
    if (OpenSettingsKey(hub::WorkbenchSettingsKey)) {
        WriteIntSetting(name, value);
        CloseSettingsKey();
    }
}

void WorkbenchFixture::storeString(const QString &name, const QString &value)
{
    if (OpenSettingsKey(hub::WorkbenchSettingsKey)) {
        WriteSetting(name, value);
        CloseSettingsKey();
    }
}

int WorkbenchFixture::storedInt(const QString &name, int missing)
{
    int value = missing;
    if (OpenSettingsKey(hub::WorkbenchSettingsKey)) {
        value = ReadIntSetting(name, missing);
        CloseSettingsKey();
    }
    return value;
}

QString WorkbenchFixture::storedString(const QString &name, const QString &missing)
{
    QString value = missing;
    if (OpenSettingsKey(hub::WorkbenchSettingsKey)) {
        ReadSetting(name, missing, value);
        CloseSettingsKey();
    }
    return value;
}

bool WorkbenchFixture::logOn(hub::TfrmMainForm &window, const QString &user, const QString &database,
                             const QString &password)
{
    window.connection().setLogonPrompt([=](vandrel::LogonDialog &dialog) {
        dialog.usernameEdit()->setText(user);
        dialog.passwordEdit()->setText(password);
        dialog.databaseCombo()->setEditText(database);
        return dialog.attemptLogon();
    });
    window.BtnConnectClick();
    return window.MainSession1->isConnected();
}

QStringList WorkbenchFixture::soundNames() const
{
    QStringList names;
    for (const QString &path : sounds.played())
        names << QFileInfo(path).fileName();
    for (int i = 0; i < sounds.defaultSounds(); ++i)
        names << QStringLiteral("<default>");
    return names;
}
