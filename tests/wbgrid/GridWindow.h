#pragma once
#include "db/DataSet.h"
#include "support/DemoLogon.h"

#include <QStringList>
#include <memory>

namespace hub {
class TfrmMainForm;
}

// A workbench window logged on to the demo database (as APPS unless told), and a grid
// request followed until its completion handler has run.
std::unique_ptr<hub::TfrmMainForm> openConnectedWindow(const QString &user = QStringLiteral("APPS"));

// Starts the request through the window's grid and waits for ThreadDone; false when it
// did not start or did not finish in time.
bool runGridQueryAndWait(hub::TfrmMainForm &window, const QStringList &lines,
                         const QList<vdb::Variable> &variables = {}, int timeoutMs = 30000);

using vandrel::testing::longStatement;
