/*
 * Drives LogonDialog against a Session whose connection factory is a TestDatabase, which refuses
 * the user name BAD and records every logon it is handed, while a RecordingMessageService collects
 * what the dialog shows. init builds a fresh session, database and message service for each test,
 * and cleanup drops the session before detaching the service. Each test opens the dialog through
 * executeWhileShown, which runs execute() and acts on the dialog from inside its modal loop once
 * it is visible. The tests cover prefilling from the session, the retry count, cancelling, masking
 * of the password in refusal texts and logon without the dialog.
 */
#include "widgets/Messages.h"
#include "db/Backend.h"
#include "db/Session.h"
#include "dbwidgets/LogonDialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <QTest>

#include <functional>
#include <memory>

using vandrel::LogonDialog;

namespace {

// A connection that is never used for statements: these tests only log on.
class IdleConnection : public vdb::Connection {
public:
    // Any attempt to run a statement throws a DatabaseError, so a logon test that reached for one
    // would not pass silently.
    std::unique_ptr<vdb::Statement> prepare(const QString &) override
    {
        throw vdb::DatabaseError(QStringLiteral("no statements in the logon tests"));
    }
    // The remaining overrides do nothing and report no open transaction; only the existence of a
    // connection matters in these tests.
    void interrupt() override {}
    bool inTransaction() override { return false; }
    void commit() override {}
    void rollback() override {}
    void setSqlTrace(bool) override {}
    void setOptimizerGoal(int) override {}
    QString backendName() const override { return QStringLiteral("Test"); }
};

// A database that refuses the user name "BAD" (any case) and records every logon tried.
struct TestDatabase {
    // Every LogonValues handed to the factory, refused or not, in order; tests compare its size
    // with the number of logons the dialog should have tried.
    QList<vdb::LogonValues> tried;
    // The refusal text; "{user}" stands for the user, "{password}" for the password (as a
    // driver that echoes its connection string would show it).
    QString refusal = QStringLiteral("User \"{user}\" is not known to the test database.");

    // Builds the refusal for one logon, e.g. with the default text and user BAD it gives User
    // "BAD" is not known to the test database.; tests call it too, to build the messages they
    // expect.
    QString refusalFor(const QString &username, const QString &password) const
    {
        return QString(refusal).replace(QLatin1String("{user}"), username).replace(QLatin1String("{password}"), password);
    }

    vdb::ConnectionFactory factory()
    {
        // The factory captures this, so it reads tried and refusal from this very object; init
        // assigns m_database in place before calling factory(), so the captured pointer stays
        // valid while the session lives.
        return [this](const vdb::LogonValues &logon) -> std::unique_ptr<vdb::Connection> {
            tried << logon;
            // Case-insensitive, so BAD, bad and Bad are all refused; the retries rows rely on bad
            // being refused too.
            if (logon.username.compare(QStringLiteral("BAD"), Qt::CaseInsensitive) == 0)
                throw vdb::DatabaseError(refusalFor(logon.username, logon.password), 1017);
            return std::make_unique<IdleConnection>();
        };
    }
};

// Types a logon into the three fields as a user would; the password defaults to pw, which is why
// the expected refusals are built with pw.
void fill(LogonDialog &dialog, const QString &username, const QString &password = QStringLiteral("pw"),
          const QString &database = QStringLiteral("demo"))
{
    dialog.usernameEdit()->setText(username);
    dialog.passwordEdit()->setText(password);
    dialog.databaseCombo()->setEditText(database);
}

// Runs execute() and, once the dialog is on screen, calls whileShown (which must close it
// one way or another). Returns execute()'s result; *shown tells whether the dialog opened.
bool executeWhileShown(LogonDialog &dialog, const std::function<void()> &whileShown, bool *shown = nullptr)
{
    bool opened = false;
    // A zero-interval timer fires from the event loop that execute() runs, so the callback reaches
    // the dialog while execute() is still blocked; it keeps firing until the dialog is visible,
    // since the first timeouts may come before it is shown.
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, &dialog, [&] {
        if (!dialog.isVisible())
            return;
        // Stopped first so whileShown runs only once, even if it spins the event loop itself.
        timer.stop();
        opened = true;
        whileShown();
        // A failing QCOMPARE inside whileShown returns from that lambda only; rejecting here ends
        // execute() so the failure is reported instead of the test hanging.
        if (dialog.isVisible())
            dialog.reject(); // never leave a modal dialog hanging in a test
    });
    timer.start();
    // If execute() connects without showing the dialog, the timer never finds it visible and
    // opened stays false; the timer is destroyed on return.
    const bool connected = dialog.execute();
    if (shown)
        *shown = opened;
    return connected;
}

} // namespace

class TestLogon : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void prefillsFromSession_data();
    void prefillsFromSession();
    void retries_data();
    void retries();
    void cancelLeavesSessionAsItWas();
    void refusedPasswordIsNeitherShownNorKept();
    void refusalMessageMasksOnlyTheConnectionText_data();
    void refusalMessageMasksOnlyTheConnectionText();
    void automaticLogon_data();
    void automaticLogon();

private:
    vandrel::RecordingMessageService m_messages;
    TestDatabase m_database;
    std::unique_ptr<vdb::Session> m_session;
};

void TestLogon::init()
{
    // Messages and database are reset before the new session is built, so recorded logons and
    // texts from an earlier test never carry over.
    m_messages = {};
    m_database = {};
    vandrel::setMessageService(&m_messages);
    m_session = std::make_unique<vdb::Session>();
    m_session->setConnectionFactory(m_database.factory());
}

void TestLogon::cleanup()
{
    // The session goes first, while the message service it may report to is still installed.
    m_session.reset();
    vandrel::setMessageService(nullptr);
}

void TestLogon::prefillsFromSession_data()
{
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("database");
    // Each row's stored values, including an empty password or none at all, are expected back in
    // the fields unchanged.
    QTest::newRow("nothing stored") << QString() << QString() << QString();
    QTest::newRow("stored user and database") << "SCOTT" << QString() << "demo";
    QTest::newRow("password held from this run") << "APPS" << "apps-pw" << "ORCL";
}

void TestLogon::prefillsFromSession()
{
    QFETCH(QString, username);
    QFETCH(QString, password);
    QFETCH(QString, database);
    m_session->setLogon({username, password, database});

    LogonDialog dialog(m_session.get());
    executeWhileShown(dialog, [&] {
        QCOMPARE(dialog.usernameEdit()->text(), username);
        QCOMPARE(dialog.passwordEdit()->text(), password);
        // Whatever the password, the field masks it.
        QCOMPARE(dialog.passwordEdit()->echoMode(), QLineEdit::Password);
        QCOMPARE(dialog.databaseCombo()->currentText(), database);
        QVERIFY2(dialog.databaseCombo()->findText(QStringLiteral("demo")) >= 0, "the demo database is offered");
    });
    // The dialog was closed by the reject in executeWhileShown, so no logon may have been tried.
    QVERIFY(m_database.tried.isEmpty());
}

void TestLogon::retries_data()
{
    QTest::addColumn<int>("retries");
    QTest::addColumn<QStringList>("users");  // typed one after the other while the dialog is open
    QTest::addColumn<int>("tries");          // logons tried before the dialog closed
    QTest::addColumn<bool>("connected");
    // With 2 retries the dialog allows 1 + 2 = 3 tries: BAD, bad, SCOTT connects on the third; BAD
    // three times closes the dialog on the third refusal, so SCOTT is never typed; with 0 retries
    // one refusal ends it.
    QTest::newRow("first try") << 2 << QStringList{"APPS"} << 1 << true;
    QTest::newRow("last retry") << 2 << QStringList{"BAD", "bad", "SCOTT"} << 3 << true;
    QTest::newRow("retries used up") << 2 << QStringList{"BAD", "BAD", "BAD", "SCOTT"} << 3 << false;
    QTest::newRow("no retries") << 0 << QStringList{"BAD", "SCOTT"} << 1 << false;
}

void TestLogon::retries()
{
    QFETCH(int, retries);
    QFETCH(QStringList, users);
    QFETCH(int, tries);
    QFETCH(bool, connected);

    LogonDialog dialog(m_session.get());
    dialog.setRetries(retries);
    const bool result = executeWhileShown(dialog, [&] {
        for (const QString &user : users) {
            // A refusal that used the last try closes the dialog; the loop stops rather than
            // typing into a closed dialog.
            if (!dialog.isVisible())
                break;
            fill(dialog, user);
            dialog.attemptLogon();
        }
    });

    QCOMPARE(result, connected);
    QCOMPARE(m_session->isConnected(), connected);
    QCOMPARE(dialog.result(), connected ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(m_database.tried.size(), tries);
    // Failures count every try when the dialog gave up and all but the last when it connected: 3
    // tries ending connected give 2.
    QCOMPARE(dialog.failedAttempts(), connected ? tries - 1 : tries);

    // Every refusal showed the database's own message, as an error.
    QStringList expected;
    // One expected message per failure, built from the user typed for that try and the pw that
    // fill types.
    for (int i = 0; i < dialog.failedAttempts(); ++i)
        expected << m_database.refusalFor(users.at(i), QStringLiteral("pw"));
    QCOMPARE(m_messages.texts(), expected);
    for (const auto &shown : m_messages.shown)
        QCOMPARE(shown.kind, vandrel::MessageService::Kind::Error);
    // The session keeps the user of the last, successful, try.
    if (connected)
        QCOMPARE(m_session->username(), users.at(tries - 1));
}

void TestLogon::cancelLeavesSessionAsItWas()
{
    m_session->setLogon({QStringLiteral("SCOTT"), QString(), QStringLiteral("demo")});
    LogonDialog dialog(m_session.get());
    const bool result = executeWhileShown(dialog, [&] {
        // Typed values that are then rejected must not reach the session: nothing is tried, SCOTT,
        // the empty password and demo stay, and no message is shown.
        fill(dialog, QStringLiteral("APPS"), QStringLiteral("typed"), QStringLiteral("other"));
        dialog.reject();
    });

    QVERIFY(!result);
    QVERIFY(!m_session->isConnected());
    QVERIFY(m_database.tried.isEmpty());
    QCOMPARE(m_session->username(), QStringLiteral("SCOTT"));
    QCOMPARE(m_session->password(), QString());
    QCOMPARE(m_session->database(), QStringLiteral("demo"));
    QVERIFY(m_messages.shown.isEmpty());
}

void TestLogon::refusedPasswordIsNeitherShownNorKept()
{
    // A driver that echoes the connection string, password and all, in its message.
    m_database.refusal = QStringLiteral("Connect failed for UID={user};PWD={password}");
    LogonDialog dialog(m_session.get());
    dialog.setRetries(0);
    executeWhileShown(dialog, [&] {
        // The refusal carries tiger-secret through {password}; the shown text must replace it with
        // eight asterisks, and the session keeps the user but not the refused password.
        fill(dialog, QStringLiteral("BAD"), QStringLiteral("tiger-secret"));
        dialog.attemptLogon();
    });

    QCOMPARE(m_messages.texts(), QStringList{QStringLiteral("Connect failed for UID=BAD;PWD=********")});
    QVERIFY(m_session->password().isEmpty());
    QCOMPARE(m_session->username(), QStringLiteral("BAD"));
}

// Only the connection text the program built hides the password; a message without
// one is the database's own and stays whole, whatever word the password is.
void TestLogon::refusalMessageMasksOnlyTheConnectionText_data()
{
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("shown");
    QTest::newRow("no connection text, the password a word of it")
        << "User {user} is not an owner of the demo database." << "demo"
        << "User BAD is not an owner of the demo database.";
    // demo is masked only as the value after PWD=, not where the same word appears earlier in the
    // message.
    QTest::newRow("connection text and the same word elsewhere")
        << "Connect to the demo database failed: UID={user};PWD={password}" << "demo"
        << "Connect to the demo database failed: UID=BAD;PWD=********";
    // The brace-quoted value is masked inside its braces, semicolon included, so no tail of
    // Se;cret is left behind.
    QTest::newRow("brace-quoted in the connection text")
        << "[driver] DSN=demo;UID={user};PWD={{password}};" << "Se;cret"
        << "[driver] DSN=demo;UID=BAD;PWD={********};";
    // A two-letter password still becomes eight asterisks, so the mask does not give away the
    // password's length.
    QTest::newRow("a short password") << "Wrong PWD=ab for {user}" << "ab" << "Wrong PWD=******** for BAD";
}

void TestLogon::refusalMessageMasksOnlyTheConnectionText()
{
    QFETCH(QString, refusal);
    QFETCH(QString, password);
    QFETCH(QString, shown);
    m_database.refusal = refusal;
    LogonDialog dialog(m_session.get());
    // No retries, so the single refusal closes the dialog and exactly one message is recorded.
    dialog.setRetries(0);
    executeWhileShown(dialog, [&] {
        fill(dialog, QStringLiteral("BAD"), password);
        dialog.attemptLogon();
    });
    QCOMPARE(m_messages.texts(), QStringList{shown});
}

void TestLogon::automaticLogon_data()
{
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("dialogShown");
    QTest::addColumn<int>("messages");
    // Automatic logon with user and password set connects inside execute() with no dialog; a
    // refusal shows one message and then the dialog; a missing password opens the dialog with no
    // message.
    QTest::newRow("user and password set: no dialog") << "APPS" << "pw" << false << 0;
    QTest::newRow("refused: the dialog offers the retries") << "BAD" << "pw" << true << 1;
    QTest::newRow("no password: the dialog asks") << "APPS" << QString() << true << 0;
}

void TestLogon::automaticLogon()
{
    QFETCH(QString, username);
    QFETCH(QString, password);
    QFETCH(bool, dialogShown);
    QFETCH(int, messages);
    m_session->setLogon({username, password, QStringLiteral("demo")});

    LogonDialog dialog(m_session.get());
    dialog.setAutomatic(true);
    dialog.setRetries(2);
    bool shown = false;
    const bool result = executeWhileShown(
        dialog,
        [&] {
            // A refused password is not offered again; the user types one.
            if (username == QLatin1String("BAD"))
                QVERIFY(dialog.passwordEdit()->text().isEmpty());
            // Only reached when the dialog opens; SCOTT is accepted, so every row ends connected.
            fill(dialog, QStringLiteral("SCOTT"));
            dialog.attemptLogon();
        },
        &shown);

    QVERIFY(result);
    QCOMPARE(shown, dialogShown);
    QCOMPARE(m_messages.shown.size(), messages);
}

QTEST_MAIN(TestLogon)
#include "test_logon.moc"
