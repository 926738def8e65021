#pragma once
#include <QString>

class QPushButton;

namespace vdb {
class DataSet;
}

// The query editor's Connect button, which tells whether the window is connected, and the
// session date format that it sets after a logon.
namespace query {

// The statement the Connect button runs after a logon: dates as month, day, four-digit
// year and a 24-hour time, for this database session only (Execute SQL reconnects).
inline const QString DateFormatStatement = QStringLiteral("Alter Session Set NLS_DATE_FORMAT='MM/DD/YYYY HH24:MI:SS'");

// The Connect button: "Connect" in bold yellow Arial on red, "Connected" on green.
void showConnectButton(QPushButton *button, bool connected);

// Runs the date-format statement through the data set (given it as its SQL, opened, which
// runs it, and closed again). Database errors are raised.
void setSessionDateFormat(vdb::DataSet &dataSet);

} // namespace query
