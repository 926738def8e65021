#include "ProgramProfiles.h"

namespace vandrel {

// Captions are the programs' own texts, spaces and full stops included: the query editor
// writes no blank before its dash, and only the workbench and the query editor end the
// connected caption with a full stop.

const ProgramProfile &workbenchProfile()
{
    static const ProgramProfile profile = [] {
        ProgramProfile p;
        p.title = QStringLiteral("SQL Vandrel");
        p.settingsKey = p.writtenSettingsKey = QStringLiteral("SQL Vandrel");
        p.connectedCaption = QStringLiteral("SQL Vandrel - Connected to %1 as %2.");
        p.notConnectedCaption = QStringLiteral("SQL Vandrel - Not Connected");
        p.errorHandler = true;
        p.errorSounds = true;
        return p;
    }();
    return profile;
}

const ProgramProfile &queryEditorProfile()
{
    static const ProgramProfile profile = [] {
        ProgramProfile p;
        p.title = QStringLiteral("Query Vandrel");
        p.settingsKey = p.writtenSettingsKey = QStringLiteral("Query Vandrel");
        p.commandLine = CommandLineUse::LogonAndFile;
        p.connectedCaption = QStringLiteral("Query Vandrel- Connected to %1 as %2.");
        p.notConnectedCaption = QStringLiteral("Query Vandrel- Not Connected!");
        p.errorHandler = true;
        p.errorSounds = true;
        return p;
    }();
    return profile;
}

const ProgramProfile &joinBuilderProfile()
{
    static const ProgramProfile profile = [] {
        ProgramProfile p;
        p.title = QStringLiteral("Join Vandrel");
        // It starts from the reporting browser's last logon and never reads its own key.
        p.settingsKey = QStringLiteral("Reporting Vandrel");
        p.writtenSettingsKey = QStringLiteral("Join Vandrel");
        p.commandLine = CommandLineUse::Logon;
        p.connectedCaption = QStringLiteral("Join Vandrel - Connected to %1 as %2");
        p.notConnectedCaption = QStringLiteral("Join Vandrel - Not Connected");
        p.automaticLogon = true;
        return p;
    }();
    return profile;
}

const ProgramProfile &reportingBrowserProfile()
{
    static const ProgramProfile profile = [] {
        ProgramProfile p;
        p.title = QStringLiteral("Reporting Vandrel");
        p.settingsKey = p.writtenSettingsKey = QStringLiteral("Reporting Vandrel");
        p.commandLine = CommandLineUse::Logon;
        p.connectedCaption = QStringLiteral("Reporting Vandrel - Connected to %1 as %2");
        p.notConnectedCaption = QStringLiteral("Reporting Vandrel - Not Connected");
        p.automaticLogon = true;
        p.errorHandler = true; // its HandleExcepts plays no sound
        return p;
    }();
    return profile;
}

const ProgramProfile &reportRunnerProfile()
{
    static const ProgramProfile profile = [] {
        ProgramProfile p;
        // No title, no settings, no captions (the window has no caption bar) and no logon
        // dialog: it connects from its command line or not at all.
        p.commandLine = CommandLineUse::Logon;
        p.logonRetries = 0;
        return p;
    }();
    return profile;
}

const ProgramProfile &installerProfile()
{
    static const ProgramProfile profile = [] {
        ProgramProfile p;
        p.title = QStringLiteral("Vandrel Administrator");
        // The logon pre-fill always comes from "LOCAL"; the values are written back under
        // the key of the database logged on to.
        p.settingsKey = QStringLiteral("Vandrel Administrator\\Databases\\LOCAL");
        p.writtenSettingsKey = QStringLiteral("Vandrel Administrator\\Databases\\%1");
        p.connectedCaption = QStringLiteral("Vandrel Administrator - Connected to %1 as %2");
        p.automaticLogon = true;
        p.logonAtStart = true;
        return p;
    }();
    return profile;
}

} // namespace vandrel
