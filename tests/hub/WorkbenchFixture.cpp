/*
 * Builds the fixture for workbench tests and logs a main window on by answering its logon prompt
 * with the given values, reporting the session's connected state.
 */
#include "WorkbenchFixture.h"

#include "MainForm.h"
#include "WorkbenchSettings.h"
#include "db/Session.h"
#include "options/OptionsRec.h"
#include "shell/LogonController.h"
#include "support/DemoLogon.h"

WorkbenchFixture::WorkbenchFixture() : ProgramFixture(hub::WorkbenchSettingsKey) { hub::Options = hub::OptionsRec(); }

bool WorkbenchFixture::logOn(hub::TfrmMainForm &window, const QString &user, const QString &database,
                             const QString &password)
{
    // The prompt captures the strings by value, so it keeps its own copies after logOn returns;
    // success is read from the session, not from the prompt's answer.
    window.connection().setLogonPrompt([=](vandrel::LogonDialog &dialog) {
        return vandrel::testing::answerLogon(dialog, user, database, password);
    });
    window.BtnConnectClick();
    return window.MainSession1->isConnected();
}
