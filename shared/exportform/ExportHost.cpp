#include "ExportHost.h"
#include "editor/MemoEditor.h"

#include <QPlainTextEdit>

namespace vandrel {

namespace {

// Appends a piece of a script (lines each ended by a line feed) at the end of an
// editor's text, on lines of its own. The empty line that ends each statement stays, so
// a second script starts a line below the first one's end.
void appendLines(MemoEditor *editor, const QString &script)
{
    if (script.isEmpty())
        return;
    const long length = editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    if (length > 0 && editor->SendScintilla(QsciScintillaBase::SCI_GETCHARAT, length - 1) != '\n')
        editor->append(QStringLiteral("\n"));
    editor->append(script);
}

// The pieces of a script are one undo step; a cancelled script is taken back whole.
void beginLines(MemoEditor *editor) { editor->beginUndoAction(); }
void endLines(MemoEditor *editor, bool takeBack)
{
    editor->endUndoAction();
    if (takeBack)
        editor->undo();
}

} // namespace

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
    host.beginScript = [rtfSQL] { beginLines(rtfSQL); };
    host.appendScript = [rtfSQL](const QString &script) { appendLines(rtfSQL, script); };
    host.endScript = [rtfSQL](bool takeBack) { endLines(rtfSQL, takeBack); };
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
    host.beginScript = [DCMemo1] { beginLines(DCMemo1); };
    host.appendScript = [DCMemo1](const QString &script) { appendLines(DCMemo1, script); };
    host.endScript = [DCMemo1, DCMemoErrors, showMemoPane = std::move(showMemoPane)](bool takeBack) {
        endLines(DCMemo1, takeBack);
        DCMemoErrors->clear();
        if (showMemoPane && !takeBack)
            showMemoPane();
    };
    host.scriptRowLimit = false;
    host.cancelBreaks = true;
    host.breakExecution = std::move(terminateQuery);
    host.handleError = std::move(handleError);
    return host;
}

} // namespace vandrel
