#pragma once
#include "process/ProcessLauncher.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace vdb {
struct LogonValues;
}

// How one program of the suite starts another with its logon: the executable beside the
// running one; the arguments user name, an empty password and database (an empty value
// keeps its place), then any further arguments (the query editor's SQL file); the
// password only in the started program's VANDREL_PASSWORD, when there is one.
namespace vandrel {

// The suite's programs as they are named beside each other.
inline const QString QueryEditorProgram = QStringLiteral("Query_Vandrel");
inline const QString ReportingProgram = QStringLiteral("RepVandrel");
inline const QString JoinBuilderProgram = QStringLiteral("JoinVandrel");
inline const QString ReportRunnerProgram = QStringLiteral("Rundock");

// The path of a program beside the running one (with ".exe" on Windows).
QString programBesideUs(const QString &name);

ProgramStart suiteProgramStart(const QString &name, const vdb::LogonValues &logon,
                               const QStringList &moreArguments = {});

// Starts the program through the launcher in force. A start that fails is shown in a
// plain message naming the program (the system says nothing of it); returns whether it
// started.
bool startProgramOrSay(QWidget *parent, const ProgramStart &start);

} // namespace vandrel
