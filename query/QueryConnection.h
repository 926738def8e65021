#pragma once
#include <QString>
#include <functional>

class QPushButton;

namespace vdb {
class DataSet;
class Session;
struct LogonValues;
}
namespace vandrel {
class LogonDialog;
}

// The query editor's connection: the logon dialog over its session, the captions and the
// Connect button's look that tell whether (and how) the window is connected, and the
// session date format that the Connect button sets.
namespace query {

// The statement the Connect button runs after a logon: dates as month, day, four-digit
// year and a 24-hour time, for this database session only (Execute SQL reconnects).
inline const QString DateFormatStatement = QStringLiteral("Alter Session Set NLS_DATE_FORMAT='MM/DD/YYYY HH24:MI:SS'");

QString connectedCaption(const vdb::LogonValues &logon);
QString notConnectedCaption();

// The Connect button: "Connect" in bold yellow Arial on red, "Connected" on green.
void showConnectButton(QPushButton *button, bool connected);

// How the logon dialog is put to the user; by default it is shown modally. Tests fill its
// fields and press its OK without showing it.
using LogonPrompt = std::function<bool(vandrel::LogonDialog &dialog)>;
void setLogonPrompt(LogonPrompt prompt);

// Shows the logon dialog pre-filled from the session's logon values (the password only
// when the session holds one from this run); the dialog connects the session and allows
// its retries. Returns whether the session is connected afterwards.
bool showLogon(vandrel::LogonDialog &dialog, const vdb::Session &session);

// Runs the date-format statement through the data set (given it as its SQL, opened, which
// runs it, and closed again). Database errors are raised.
void setSessionDateFormat(vdb::DataSet &dataSet);

} // namespace query
