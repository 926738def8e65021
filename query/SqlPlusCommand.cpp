/*
 * Saves the editor's text as UTF-8 and starts SQL*Plus on it. The one slot writes the file, names
 * the editor after it, then starts SQL*Plus with the session's logon and the file's absolute path
 * if an executable is set, or shows a message if not. Anything it throws goes to the constructor's
 * error handler.
 */
#include "SqlPlusCommand.h"

#include "QuerySettings.h"
#include "ReportedFailure.h"
#include "db/Session.h"
#include "editor/MemoEditor.h"
#include "launch/SqlPlusStart.h"
#include "options/OptionsRec.h"
#include "widgets/Messages.h"

#include <QFileInfo>

namespace query {

const QString SqlPlusCommand::DefaultFileName = QStringLiteral("Query_Vandrel.sql");
const QString SqlPlusCommand::MissingExecutableText =
    QStringLiteral("SQL*Plus Executable is not set. Use the OPTIONS menu to set the SQL*PLUS Executable. "
                   "Example: /opt/oracle/instantclient/sqlplus");

SqlPlusCommand::SqlPlusCommand(vandrel::MemoEditor *editor, vdb::Session *session, QWidget *window,
                               ErrorHandler handleError)
    : QObject(window), m_editor(editor), m_session(session), m_window(window), m_handleError(std::move(handleError))
{
}

void SqlPlusCommand::btnSQLplusClick()
{
    runReported(m_handleError, [this] {
        // Saving names an unnamed text but leaves its modified mark and the caption alone.
        const QString file = m_editor->fileName().isEmpty() ? DefaultFileName : m_editor->fileName();
        // SQL*Plus reads its script as UTF-8, whatever the file was read in.
        m_editor->writeAsUtf8(file);
        // The file is named before the executable check, so a run stopped there still leaves later
        // runs writing the same file.
        m_editor->setFileName(file);

        if (Options.SQLExeFile.isEmpty()) {
            vandrel::showErrorMessage(m_window, MissingExecutableText);
            return;
        }
        // The path is made absolute, so the relative default name still points at the file just
        // written in the current folder.
        vandrel::startSqlPlusOrSay(m_window, vandrel::readTerminalSetting(QuerySettingsKey), Options.SQLExeFile,
                                   m_session->logon(), QFileInfo(file).absoluteFilePath());
    });
}

} // namespace query

#include "moc_SqlPlusCommand.cpp"
