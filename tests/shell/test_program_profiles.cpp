// What the profiles make of each program's start: its captions, and what its error
// handler shows and plays.
#include "shell/ErrorReporter.h"
#include "shell/ProgramProfiles.h"

#include "core/Errors.h"
#include "widgets/Messages.h"
#include "db/Types.h"
#include "sound/SoundPlayer.h"

#include <QFileInfo>
#include <QTest>

namespace {
// Maps the test rows' program names to profile accessors. Any other name, "Vandrel_Administrator"
// included, falls through to installerProfile.
const vandrel::ProgramProfile &profileNamed(const QString &program)
{
    if (program == QLatin1String("SQL_Vandrel"))
        return vandrel::workbenchProfile();
    if (program == QLatin1String("Query_Vandrel"))
        return vandrel::queryEditorProfile();
    if (program == QLatin1String("JoinVandrel"))
        return vandrel::joinBuilderProfile();
    if (program == QLatin1String("RepVandrel"))
        return vandrel::reportingBrowserProfile();
    if (program == QLatin1String("Rundock"))
        return vandrel::reportRunnerProfile();
    return vandrel::installerProfile();
}
} // namespace

class TestProgramProfiles : public QObject {
    Q_OBJECT
    vandrel::RecordingMessageService m_messages;
    vandrel::RecordingSoundPlayer m_sounds;

private slots:
    // Installing recorders means report() shows and plays nothing for real. Clearing them drops
    // whatever an earlier test recorded.
    void init()
    {
        vandrel::setMessageService(&m_messages);
        vandrel::setSoundPlayer(&m_sounds);
        m_messages.shown.clear();
        m_sounds.clear();
    }
    // Resetting to nullptr leaves no global pointing at these members after the tests.
    void cleanup()
    {
        vandrel::setMessageService(nullptr);
        vandrel::setSoundPlayer(nullptr);
    }

    // The wordings differ in small ways: a blank before the dash, a trailing period or "!". They
    // are therefore compared exactly. The installer's not-connected caption is empty.
    void captions_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("connected");
        QTest::addColumn<QString>("notConnected");
        QTest::newRow("workbench") << "SQL_Vandrel" << "SQL Vandrel - Connected to ORCL as SCOTT."
                                   << "SQL Vandrel - Not Connected";
        QTest::newRow("query editor") << "Query_Vandrel" << "Query Vandrel- Connected to ORCL as SCOTT."
                                      << "Query Vandrel- Not Connected!";
        QTest::newRow("join builder") << "JoinVandrel" << "Join Vandrel - Connected to ORCL as SCOTT"
                                      << "Join Vandrel - Not Connected";
        QTest::newRow("reporting browser") << "RepVandrel" << "Reporting Vandrel - Connected to ORCL as SCOTT"
                                           << "Reporting Vandrel - Not Connected";
        QTest::newRow("installer") << "Vandrel_Administrator" << "Vandrel Administrator - Connected to ORCL as SCOTT"
                                   << "";
    }
    // The braced logon is username, password and database: SCOTT and ORCL appear in the caption,
    // the password does not.
    void captions()
    {
        QFETCH(QString, program);
        const vandrel::ProgramProfile &profile = profileNamed(program);
        QTEST(profile.connectedCaptionFor({QStringLiteral("SCOTT"), QStringLiteral("tiger"), QStringLiteral("ORCL")}),
              "connected");
        QTEST(profile.notConnectedCaption, "notConnected");
        // An alias that looks like a place holder is shown as typed.
        QVERIFY(profile.connectedCaptionFor({QStringLiteral("%1"), QString(), QStringLiteral("%2db")})
                    .contains(QLatin1String("Connected to %2db as %1")));
    }

    // kind 0 is a vdb::DatabaseError, 1 a vandrel::Error and 2 a std::runtime_error. A database
    // error gets a prefix of its own, and both other kinds share a second one. The sound depends
    // on the program and on soundEffects; the reporting browser plays none even with sounds on.
    void errorReports_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("soundEffects");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("sound");
        const QString oracle = QStringLiteral("Oracle Error: ORA-00942: table or view does not exist");
        const QString other = QStringLiteral("Non Oracle Error: The file cannot be read.");
        QTest::newRow("workbench, database error") << "SQL_Vandrel" << 0 << true << oracle << "Help.Wav";
        QTest::newRow("workbench, sounds off") << "SQL_Vandrel" << 0 << false << oracle << "";
        QTest::newRow("query editor, own error") << "Query_Vandrel" << 1 << true << other << "Sigh.Wav";
        QTest::newRow("query editor, library error") << "Query_Vandrel" << 2 << true << other << "Sigh.Wav";
        QTest::newRow("reporting browser plays none") << "RepVandrel" << 0 << true << oracle << "";
        QTest::newRow("reporting browser, own error") << "RepVandrel" << 1 << true << other << "";
    }
    // Each call passes a null parent. Exactly one message of Error kind must be shown. Only the
    // file name of each played path is compared, so the folder the sound comes from does not
    // matter.
    void errorReports()
    {
        QFETCH(QString, program);
        QFETCH(int, kind);
        QFETCH(bool, soundEffects);
        QFETCH(QString, sound);
        const vandrel::ErrorReporter reporter(profileNamed(program));
        switch (kind) {
        case 0: reporter.report(nullptr, vdb::DatabaseError(QStringLiteral("ORA-00942: table or view does not exist"), 942), soundEffects); break;
        case 1: reporter.report(nullptr, vandrel::Error(QStringLiteral("The file cannot be read.")), soundEffects); break;
        default: reporter.report(nullptr, std::runtime_error("The file cannot be read."), soundEffects); break;
        }
        QCOMPARE(m_messages.shown.size(), 1);
        QTEST(m_messages.shown[0].text, "text");
        QCOMPARE(m_messages.shown[0].kind, vandrel::MessageService::Kind::Error);
        QStringList played;
        for (const QString &path : m_sounds.played())
            played << QFileInfo(path).fileName();
        QCOMPARE(played, sound.isEmpty() ? QStringList{} : QStringList{sound});
    }
};

QTEST_MAIN(TestProgramProfiles)
#include "test_program_profiles.moc"
