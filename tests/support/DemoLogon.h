#pragma once
#include <QString>
#include <QStringList>

namespace vdb {
class DataSet;
class Session;
}
namespace vandrel {
class LogonController;
class LogonDialog;
}

// Logging on to the demo database, waiting for a background statement, and the one long
// statement the tests break.
namespace vandrel::testing {

inline const QString DemoDatabase = QStringLiteral("demo");

// Fills the logon dialog's fields as a user would and presses OK; when that logon fails,
// presses Cancel. Returns whether it logged on. For a logon prompt:
//   window.connection().setLogonPrompt([](LogonDialog &d) { return answerLogon(d, "APPS"); });
bool answerLogon(LogonDialog &dialog, const QString &user, const QString &database = DemoDatabase,
                 const QString &password = QStringLiteral("demo1"));

// Makes the controller's next logons answer the dialog that way, and logs on once now.
bool logOnThroughDialog(LogonController &connection, const QString &user, const QString &database = DemoDatabase,
                        const QString &password = QStringLiteral("demo1"));

// Connects a session straight to the demo database (no dialog).
void connectToDemo(vdb::Session &session, const QString &user = QStringLiteral("APPS"));

// Waits until no background statement runs on the data set (its completion handler has
// run); false when one still runs after the time.
bool waitUntilDone(vdb::DataSet *dataSet, int timeoutMs = 30000);

// A statement that keeps the demo database busy for minutes before its one row (a count
// of a billion generated rows), unless it is broken off: line by line, and as one text.
QStringList longStatement();
QString longStatementText();

} // namespace vandrel::testing
