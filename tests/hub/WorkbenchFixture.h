#pragma once
#include "support/ProgramFixture.h"

#include <QString>

namespace hub {
class TfrmMainForm;
}

// What every workbench test case starts from: the program fixture under "SQL Vandrel"
// (a settings file of its own, messages, sounds and program starts recorded), and the
// option record back at its built-in values.
class WorkbenchFixture : public vandrel::testing::ProgramFixture {
public:
    WorkbenchFixture();

    // Logs the window on through its logon dialog, filling the fields as a user would and
    // pressing OK (no modal dialog).
    static bool logOn(hub::TfrmMainForm &window, const QString &user, const QString &database = QStringLiteral("demo"),
                      const QString &password = QStringLiteral("demo1"));
};
