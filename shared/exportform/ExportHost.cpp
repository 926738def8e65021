/*
 * Builds the two ExportHost bundles that the export dialog receives: one wired to the query
 * editor's grid, session, clock and SQL editor, and one wired to the workbench's. Each factory
 * only copies pointers and moves callbacks into a fresh struct. The two differ in where the INSERT
 * script ends up, in whether it keeps the dialog's row limit, and in whether Cancel breaks a
 * running statement.
 */
#include "ExportHost.h"
#include "editor/MemoEditor.h"

#include <QPlainTextEdit>

namespace vandrel {

ExportHost queryEditorExportHost(vdb::DataSet *dbsetGrid2, vdb::Session *SQLSession,
                                 QTimer *Timer2, QPlainTextEdit *ParseMemo, MemoEditor *rtfSQL,
                                 ExportProgress::Sink mainStatus, std::function<void(bool)> setControlsEnabled,
                                 std::function<void(const std::exception &)> handleError)
{
    ExportHost host;
    host.dataSet = dbsetGrid2;
    host.session = SQLSession;
    host.timer = Timer2;
    host.setControlsEnabled = std::move(setControlsEnabled);
    host.scriptHost = ScriptHost::QueryEditor;
    host.scratch = ParseMemo;
    // The lambda keeps only the editor pointer, so the host can be used only while that editor
    // exists. Its result is exactly what appendLinesAside returns.
    host.appendScript = [rtfSQL](const QStringList &statements, const std::function<bool()> &answer) {
        return rtfSQL->appendLinesAside(statements, answer);
    };
    host.scriptStatus = std::move(mainStatus);
    host.scriptRowLimit = true;
    host.handleError = std::move(handleError);
    return host;
}

ExportHost workbenchExportHost(vdb::DataSet *dbsetGrid, vdb::Session *MainSession1,
                               QTimer *Timer1, QPlainTextEdit *DCMemoErrors, MemoEditor *DCMemo1,
                               std::function<void()> showMemoPane, std::function<void()> terminateQuery,
                               std::function<void(bool)> setControlsEnabled,
                               std::function<void(const std::exception &)> handleError)
{
    ExportHost host;
    host.dataSet = dbsetGrid;
    host.session = MainSession1;
    host.timer = Timer1;
    host.setControlsEnabled = std::move(setControlsEnabled);
    host.scriptHost = ScriptHost::Workbench;
    host.scratch = DCMemoErrors;
    // The workbench appender empties the scratch pane after every append, whether or not it
    // succeeded. It switches to the memo pane only when the append went through and a showMemoPane
    // callback was given.
    host.appendScript = [DCMemo1, DCMemoErrors, showMemoPane = std::move(showMemoPane)](
                            const QStringList &statements, const std::function<bool()> &answer) {
        const bool appended = DCMemo1->appendLinesAside(statements, answer);
        DCMemoErrors->clear();
        if (showMemoPane && appended)
            showMemoPane();
        return appended;
    };
    host.scriptRowLimit = false;
    host.cancelBreaks = true;
    // The host's Cancel goes through this callback, the terminateQuery the caller passed in.
    host.breakExecution = std::move(terminateQuery);
    host.handleError = std::move(handleError);
    return host;
}

} // namespace vandrel
