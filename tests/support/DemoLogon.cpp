/*
 * Helpers for tests on the demo database: filling the logon dialog as a user would, installing
 * that answer as a controller's logon prompt, connecting a session directly, polling until no
 * TSQLThread runs on a data set, and a recursive count that runs long enough to be broken.
 */
#include "DemoLogon.h"

#include "db/Session.h"
#include "dbwidgets/LogonDialog.h"
#include "shell/LogonController.h"
#include "sqlthread/SQLThread.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

namespace vandrel::testing {

bool answerLogon(LogonDialog &dialog, const QString &user, const QString &database, const QString &password)
{
    dialog.usernameEdit()->setText(user);
    dialog.passwordEdit()->setText(password);
    dialog.databaseCombo()->setEditText(database);
    // On a failed logon the dialog is rejected, so it closes as with Cancel.
    if (dialog.attemptLogon())
        return true;
    dialog.reject();
    return false;
}

bool logOnThroughDialog(LogonController &connection, const QString &user, const QString &database,
                        const QString &password)
{
    connection.setLogonPrompt(
        [=](LogonDialog &dialog) { return answerLogon(dialog, user, database, password); });
    return connection.logOn();
}

void connectToDemo(vdb::Session &session, const QString &user)
{
    session.connectAs({user, QStringLiteral("demo1"), DemoDatabase});
}

bool waitUntilDone(vdb::DataSet *dataSet, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // qWait processes events, so the queued completion that ends the run can arrive.
    while (TSQLThread::runningOn(dataSet) && clock.elapsed() < timeoutMs)
        QTest::qWait(10);
    return !TSQLThread::runningOn(dataSet);
}

QStringList longStatement()
{
    // Counts from 1 to a billion one step at a time, so it returns its single row only after a
    // long run.
    return {QStringLiteral("with recursive counter(n) as"),
            QStringLiteral("  (select 1 union all select n + 1 from counter where n < 1000000000)"),
            QStringLiteral("select count(*) as ROWS_COUNTED from counter")};
}

QString longStatementText() { return longStatement().join(u'\n'); }

} // namespace vandrel::testing
