#pragma once
#include "export/ExcelObject.h"
#include "export/ExportObject.h"

#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

class QPlainTextEdit;
class QTimer;
class QWidget;
namespace vdb {
class DataSet;
class Session;
}
namespace vandrel {
class MemoEditor;

// What the export dialog needs from the window that owns it. Each host fills it from its
// main window; the two hosts' forms are made by queryEditorExportHost and
// workbenchExportHost below.
struct ExportHost {
    // The result grid's data set and its session.
    vdb::DataSet *dataSet = nullptr;
    vdb::Session *session = nullptr;
    // The clock stopped during an export (the host starts it again with its next statement).
    QTimer *timer = nullptr;
    // Turns the controls of the grid's data set (grid, navigator) off and on around an export.
    std::function<void(bool enabled)> setControlsEnabled;

    // The INSERT script: its form, the hidden scratch pane emptied before it is written
    // (the statements are collected in a list), and appendScript, which puts the
    // statements (lines each ended by a line feed) after the text of the host's editor,
    // calling `answer` while it waits so the window answers; it stops when `answer` says
    // so and then leaves the editor as it was (false).
    ScriptHost scriptHost = ScriptHost::QueryEditor;
    QPlainTextEdit *scratch = nullptr;
    std::function<bool(const QStringList &statements, const std::function<bool()> &answer)> appendScript;
    // The status bar of the INSERT export; empty: the dialog's own.
    ExportProgress::Sink scriptStatus;
    // Whether the INSERT export keeps to the dialog's row limit.
    bool scriptRowLimit = true;

    // Cancel: false closes the dialog; true (the workbench) first breaks a statement of
    // the grid's session that holds an open transaction, through breakExecution, and
    // forgets the last worksheet export.
    bool cancelBreaks = false;
    std::function<void()> breakExecution;

    // Failures of the dialog itself (a maximum that is no number) go to the host's handler.
    std::function<void(const std::exception &)> handleError;
};

// The query editor: dbsetGrid2 on SQLSession, Timer2; the
// script in the hidden ParseMemo, appended to the SQL editor, its progress in the main
// status bar, the dialog's row limit.
ExportHost queryEditorExportHost(vdb::DataSet *dbsetGrid2, vdb::Session *SQLSession,
                                 QTimer *Timer2, QPlainTextEdit *ParseMemo, MemoEditor *rtfSQL,
                                 ExportProgress::Sink mainStatus, std::function<void(bool)> setControlsEnabled,
                                 std::function<void(const std::exception &)> handleError);

// The workbench: dbsetGrid on MainSession1, Timer1; the
// script in the scratch pane DCMemoErrors without row comments or row limit, appended to
// the source pane DCMemo1, after which showMemoPane hides the grid and shows the memo pane;
// its progress in the dialog's own status bar; Cancel breaks as Terminate Query does.
ExportHost workbenchExportHost(vdb::DataSet *dbsetGrid, vdb::Session *MainSession1,
                               QTimer *Timer1, QPlainTextEdit *DCMemoErrors, MemoEditor *DCMemo1,
                               std::function<void()> showMemoPane, std::function<void()> terminateQuery,
                               std::function<void(bool)> setControlsEnabled,
                               std::function<void(const std::exception &)> handleError);

} // namespace vandrel
