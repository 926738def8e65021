// Step 4: the generated statement's own actions: filter its conditions, explain its plan,
// save it to a file, and run it in the query editor.
#include "JoinForm.h"
#include "widgets/WindowPlacement.h"

#include "ExplainForm.h"
#include "JoinStatements.h"
#include "SqlSaveDialog.h"
#include "ui_JoinForm.h"

#include "db/DataSet.h"
#include "db/Session.h"
#include "editor/MemoEditor.h"
#include "filter/OraFilter.h"
#include "process/ProcessLauncher.h"
#include "shell/ProgramCommandLine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace join {

namespace {
// The query editor, started from beside the running program.
const QString QueryEditorProgram = QStringLiteral("Query_Vandrel");
} // namespace

void TJoinForm::setUpQueryPage()
{
    vandrel::MemoEditor *memo = m_ui->QueryMemo;
    // The editor indents automatically and has a tab stop every 8 columns (9 and 17
    // counted from 1).
    memo->setLexerByName(QStringLiteral("SQL"));
    SaveDialog1 = new SqlSaveDialog(this);
    TempDataset = new vdb::DataSet(this);
    TempDataset->setObjectName(QStringLiteral("TempDataset"));
    TempDataset->setSession(Session);
    for (QWidget *button : {static_cast<QWidget *>(m_ui->btnFilterQuery), static_cast<QWidget *>(m_ui->btnExplain),
                            static_cast<QWidget *>(m_ui->btnSaveQuery), static_cast<QWidget *>(m_ui->btnRunQuery)})
        button->setEnabled(true);
}

void TJoinForm::btnSaveQueryClick()
{
    if (SaveDialog1->execute(this))
        m_ui->QueryMemo->saveToFile(SaveDialog1->fileName()); // false, nothing written, when declined
}

void TJoinForm::btnRunQueryClick()
{
    QString file = SaveDialog1->fileName();
    if (file.isEmpty()) {
        file = RunQueryFile;
        // A fresh folder has no "Sql" yet; the default file needs it.
        QDir().mkpath(QFileInfo(file).path());
    }
    if (!m_ui->QueryMemo->saveToFile(file))
        return;

    // The logon as three arguments and the file as the fourth, each one argument however
    // many blanks it holds, an empty one kept in its place. The password travels in the
    // environment, never on the command line.
    const vdb::LogonValues logon = Session->logon();
    vandrel::ProgramStart editor;
    editor.program = QDir(QCoreApplication::applicationDirPath()).filePath(QueryEditorProgram);
    editor.arguments = {logon.username, QString(), logon.database, file};
    if (!logon.password.isEmpty())
        editor.environment.insert(QString::fromLatin1(vandrel::PasswordVariable), logon.password);
    vandrel::processLauncher().start(editor);
}

void TJoinForm::btnFilterQueryClick()
{
    TempDataset->close();
    TempDataset->clearSql();
    TempDataset->setSql(m_ui->QueryMemo->lines());
    QString newSql;
    if (vfilter::FilterOracleDataSet(*TempDataset, newSql, false)) {
        m_ui->QueryMemo->clear();
        m_ui->QueryMemo->setText(newSql);
    }
}

void TJoinForm::btnExplainClick()
{
    if (!frmExplain) {
        frmExplain = new TfrmExplain(this);
        vandrel::placeWindow(frmExplain, this);
    }
    frmExplain->show();
    frmExplain->raise();
    frmExplain->activateWindow();
    frmExplain->explain(*Session, m_ui->QueryMemo->lines());
}

} // namespace join
