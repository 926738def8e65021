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
    const QByteArray bytes = (length > 0 && editor->SendScintilla(QsciScintillaBase::SCI_GETCHARAT, length - 1) != '\n')
        ? u'\n' + script.toUtf8()
        : script.toUtf8();
    // Scintilla's own append: QsciScintilla::append also empties the undo history, which
    // costs more the longer the text grows and would leave nothing to undo.
    editor->SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, bytes.size(), bytes.constData());
}

// The pieces of a script are one undo step; a cancelled script is taken back whole. The
// editor makes room for the whole script at once: growing its text piece by piece would
// copy the text again and again as it grows. This one call is the longest the window
// waits: the editor's text and styles are each one block, so it maps about twice the
// script's bytes of fresh memory at once, and growing in steps would map as much in the
// last step alone.
void beginLines(MemoEditor *editor, qsizetype characters)
{
    const long length = editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    editor->SendScintilla(QsciScintillaBase::SCI_ALLOCATE,
                          static_cast<unsigned long>(length + characters + characters / 8 + 1));
    editor->beginPiecewiseText();
}
void endLines(MemoEditor *editor, bool takeBack)
{
    editor->endPiecewiseText();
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
    host.beginScript = [rtfSQL](qsizetype characters) { beginLines(rtfSQL, characters); };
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
    host.beginScript = [DCMemo1](qsizetype characters) { beginLines(DCMemo1, characters); };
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
