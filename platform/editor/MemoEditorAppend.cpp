// Long texts appended beside the window's work: the new document is made on a worker
// thread and shown in place of the old one, which one Undo brings back.
#include "editor/MemoEditor.h"

#include "core/Errors.h"

#include <ILoader.h> // Scintilla's own declaration (platform/editor/scintilla)
#include <Qsci/qsciglobal.h>
#include <Qsci/qscilexer.h>

#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <utility>

// The loader's declaration is a copy of the header of the Scintilla that QScintilla 2.13
// carries (the library installs none): another QScintilla may lay the class out otherwise.
static_assert(QSCINTILLA_VERSION >= 0x020d00 && QSCINTILLA_VERSION < 0x020e00,
              "platform/editor/scintilla/ILoader.h comes from QScintilla 2.13: take this version's copy "
              "of scintilla/include/ILoader.h and Sci_Position.h, then widen this check");

namespace vandrel {

namespace {

constexpr int KeywordSetMax = 8; // Scintilla's KEYWORDSET_MAX
const QString NoMemoryText = QStringLiteral("There is not enough memory to add the text to the editor.");
constexpr long CopySlice = 1 << 20; // bytes of the shown text copied per turn of the window

// The settings Scintilla keeps with a document rather than with the editor.
struct DocumentSettings {
    long codePage, eolMode, tabWidth, indent, useTabs, tabIndents, backspaceUnindents, readOnly;

    static DocumentSettings of(const QsciScintillaBase &editor)
    {
        return {editor.SendScintilla(QsciScintillaBase::SCI_GETCODEPAGE),
                editor.SendScintilla(QsciScintillaBase::SCI_GETEOLMODE),
                editor.SendScintilla(QsciScintillaBase::SCI_GETTABWIDTH),
                editor.SendScintilla(QsciScintillaBase::SCI_GETINDENT),
                editor.SendScintilla(QsciScintillaBase::SCI_GETUSETABS),
                editor.SendScintilla(QsciScintillaBase::SCI_GETTABINDENTS),
                editor.SendScintilla(QsciScintillaBase::SCI_GETBACKSPACEUNINDENTS),
                editor.SendScintilla(QsciScintillaBase::SCI_GETREADONLY)};
    }
    void applyTo(QsciScintillaBase &editor) const
    {
        using S = QsciScintillaBase;
        editor.SendScintilla(S::SCI_SETCODEPAGE, codePage);
        editor.SendScintilla(S::SCI_SETEOLMODE, eolMode);
        editor.SendScintilla(S::SCI_SETTABWIDTH, tabWidth);
        editor.SendScintilla(S::SCI_SETINDENT, indent);
        editor.SendScintilla(S::SCI_SETUSETABS, useTabs);
        editor.SendScintilla(S::SCI_SETTABINDENTS, tabIndents);
        editor.SendScintilla(S::SCI_SETBACKSPACEUNINDENTS, backspaceUnindents);
        editor.SendScintilla(S::SCI_SETREADONLY, readOnly);
    }
};

// The lexer's part that Scintilla keeps with the document: its language, keywords and
// properties. (QsciScintilla::setLexer would also colour the whole text at once.)
void applyLexerToDocument(QsciScintillaBase &editor, QsciLexer *lexer)
{
    using S = QsciScintillaBase;
    if (!lexer) {
        editor.SendScintilla(S::SCI_SETLEXER, static_cast<unsigned long>(S::SCLEX_CONTAINER));
        return;
    }
    if (lexer->lexer())
        editor.SendScintilla(S::SCI_SETLEXERLANGUAGE, 0UL, lexer->lexer());
    else
        editor.SendScintilla(S::SCI_SETLEXER, static_cast<unsigned long>(lexer->lexerId()));
    editor.SendScintilla(S::SCI_SETPROPERTY, "fold", "1");
    editor.SendScintilla(S::SCI_SETPROPERTY, "fold.html", "1");
    for (int k = 0; k <= KeywordSetMax; ++k) {
        const char *words = lexer->keywords(k + 1);
        editor.SendScintilla(S::SCI_SETKEYWORDS, static_cast<unsigned long>(k), words ? words : "");
    }
    lexer->refreshProperties(); // told to the editor, which sets them on its document
}

// A document made on a worker thread: the shown text's bytes and the lines go in as one
// block, so that the document takes its memory once. A transfer the window abandons is
// freed by the worker when it is done, so the window need not wait for it.
struct DocumentTransfer {
    enum State { Running, Finished, Abandoned };
    std::atomic<int> state = Running;
    ILoader *loader = nullptr;
    QByteArray bytes;
    int status = 0; // Scintilla's SC_STATUS_*: 0 when the document holds the bytes

    void run(const QStringList &pieces)
    {
        for (const QString &piece : pieces) {
            if (state == Abandoned)
                break;
            bytes.append(piece.toUtf8());
        }
        if (state != Abandoned)
            status = loader->AddData(bytes.constData(), bytes.size());
        bytes = QByteArray(); // freed here, not on the window's thread
        int running = Running;
        if (!state.compare_exchange_strong(running, Finished))
            loader->Release();
    }
    void abandon()
    {
        int running = Running;
        if (!state.compare_exchange_strong(running, Abandoned))
            loader->Release(); // the worker was done: the document is the window's to free
    }
};

// Whether this Scintilla's loader makes a document of the bytes it is given: a few bytes
// loaded, the document shown in a scratch editor and its text read back. Checked once,
// by the first editor made.
bool loaderWorks()
{
    static const QByteArray probe = QByteArrayLiteral("select 1\n-- \xce\xa9 \xe6\x97\xa5\n");
    QsciScintillaBase scratch;
    auto *loader = static_cast<ILoader *>(scratch.SendScintillaPtrResult(QsciScintillaBase::SCI_CREATELOADER));
    if (!loader)
        return false;
    if (loader->AddData(probe.constData(), probe.size()) != 0) {
        loader->Release();
        return false;
    }
    void *document = loader->ConvertToDocument();
    scratch.SendScintilla(QsciScintillaBase::SCI_SETDOCPOINTER, 0UL, document);
    scratch.SendScintilla(QsciScintillaBase::SCI_RELEASEDOCUMENT, 0UL, document); // the scratch editor holds it
    QByteArray read(scratch.SendScintilla(QsciScintillaBase::SCI_GETLENGTH), '\0');
    scratch.SendScintilla(QsciScintillaBase::SCI_GETTEXT, static_cast<unsigned long>(read.size() + 1), read.data());
    return read == probe;
}

std::optional<bool> &loaderChoice()
{
    static std::optional<bool> choice;
    return choice;
}

} // namespace

void MemoEditor::checkDocumentLoader()
{
    if (!loaderChoice())
        loaderChoice() = loaderWorks();
}

bool MemoEditor::usesDocumentLoader()
{
    checkDocumentLoader();
    return *loaderChoice();
}

void MemoEditor::useDocumentLoader(bool on)
{
    loaderChoice() = on;
}

bool MemoEditor::appendLinesAside(const QStringList &pieces, const std::function<bool()> &answer)
{
    const long length = SendScintilla(SCI_GETLENGTH);
    qsizetype characters = 0;
    for (const QString &piece : pieces)
        characters += piece.size();
    if (characters == 0)
        return true;
    const bool ownLine = length > 0 && SendScintilla(SCI_GETCHARAT, length - 1) != '\n';
    checkDocumentLoader();
    if (!*loaderChoice()) {
        appendInPlace(ownLine, pieces);
        return true;
    }

    // The text is left as it is while the new document is made: what the user typed
    // meanwhile would be lost with the old document.
    const long readOnly = SendScintilla(SCI_GETREADONLY);
    SendScintilla(SCI_SETREADONLY, 1UL);
    auto restoreReadOnly = qScopeGuard([&] { SendScintilla(SCI_SETREADONLY, readOnly); });
    // Read-only keeps the user's keys out, not the window's own commands: a file opened,
    // a saved query picked, the text cleared (QScintilla lifts read-only for those), or an
    // earlier append undone while the window answers. Any of them replaces the text the
    // new document was made from, which would put the old text back under the new one's
    // name: the append gives way to them.
    void *const shown = SendScintillaPtrResult(SCI_GETDOCPOINTER);
    bool textReplaced = false;
    const QMetaObject::Connection watch = connect(
        this, &QsciScintillaBase::SCN_MODIFIED, this,
        [&textReplaced](int, int type, const char *, int, int, int, int, int, int, int) {
            if (type & (SC_MOD_INSERTTEXT | SC_MOD_DELETETEXT))
                textReplaced = true;
        });
    const auto unwatch = qScopeGuard([watch] { disconnect(watch); });
    const auto goOn = [&] { return answer() && !textReplaced && SendScintillaPtrResult(SCI_GETDOCPOINTER) == shown; };

    // The bytes of the new document: room for the shown text and the lines (at most
    // three bytes a character) is only reserved, so the memory is taken by whoever writes
    // it. The shown text is copied here a slice per turn of the window.
    auto transfer = std::make_shared<DocumentTransfer>();
    QByteArray &bytes = transfer->bytes;
    bytes.reserve(length + 1 + 3 * characters);
    for (long from = 0; from < length; from += CopySlice) {
        const long size = qMin(CopySlice, length - from);
        bytes.append(reinterpret_cast<const char *>(SendScintilla(SCI_GETRANGEPOINTER, from, size)), size);
        if (from + size < length && !goOn())
            return false;
    }
    if (ownLine)
        bytes.append('\n');

    transfer->loader = static_cast<ILoader *>(SendScintillaPtrResult(SCI_CREATELOADER));
    if (!transfer->loader)
        throw Error(NoMemoryText);
    QThread *worker = QThread::create([transfer, pieces] { transfer->run(pieces); });
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
    bool answered = true;
    do {
        answered = goOn();
    } while (answered && !worker->wait(QDeadlineTimer(10)));
    if (answered)
        answered = goOn(); // the window's last turn may have replaced the text too
    if (!answered) {
        transfer->abandon(); // the window goes on at once; the worker frees what it made
        return false;
    }
    ILoader *loader = transfer->loader;
    if (transfer->status != 0) {
        loader->Release();
        throw Error(NoMemoryText);
    }

    void *appended = loader->ConvertToDocument();
    // One document from before is kept, for this append's undo: those kept for earlier
    // appends are let go (each holds the whole text of its time, the script's lines
    // again and again), and their undo steps bring nothing back.
    releaseDocumentsBefore();
    DocumentBefore before;
    before.token = m_nextAppendToken++;
    before.document = shown;
    before.caret = SendScintilla(SCI_GETCURRENTPOS);
    before.anchor = SendScintilla(SCI_GETANCHOR);
    before.firstLine = SendScintilla(SCI_GETFIRSTVISIBLELINE);
    SendScintilla(SCI_ADDREFDOCUMENT, 0UL, before.document); // kept for the undo
    m_documentsBefore.append(before);
    restoreReadOnly.dismiss();
    SendScintilla(SCI_SETREADONLY, readOnly);
    showDocument(appended);
    SendScintilla(SCI_RELEASEDOCUMENT, 0UL, appended); // the loader's hold: the editor's is left
    SendScintilla(SCI_SETSEL, static_cast<unsigned long>(before.anchor), before.caret);
    SendScintilla(SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(before.firstLine));
    // The new document's undo history starts with the step that brings back the old one.
    SendScintilla(SCI_SETUNDOCOLLECTION, 1UL);
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    SendScintilla(SCI_ADDUNDOACTION, static_cast<unsigned long>(before.token), 0L);
    emit textChanged();
    emit linesChanged();
    return true;
}

void MemoEditor::appendInPlace(bool ownLine, const QStringList &pieces)
{
    // The plain way, where the loader cannot be used: the lines go into the shown
    // document on the window's thread, as one undo step, however long that holds it.
    QByteArray bytes = ownLine ? QByteArrayLiteral("\n") : QByteArray();
    for (const QString &piece : pieces)
        bytes.append(piece.toUtf8());
    const long caret = SendScintilla(SCI_GETCURRENTPOS);
    const long anchor = SendScintilla(SCI_GETANCHOR);
    SendScintilla(SCI_BEGINUNDOACTION);
    SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(bytes.size()), bytes.constData());
    SendScintilla(SCI_ENDUNDOACTION);
    SendScintilla(SCI_SETSEL, static_cast<unsigned long>(anchor), caret);
}

void MemoEditor::showDocument(void *document)
{
    const DocumentSettings settings = DocumentSettings::of(*this);
    SendScintilla(SCI_SETDOCPOINTER, 0UL, document);
    settings.applyTo(*this);
    applyLexerToDocument(*this, lexer());
}

void MemoEditor::undo()
{
    QsciScintilla::undo();
    restoreDocumentBefore();
}

void MemoEditor::keyPressEvent(QKeyEvent *event)
{
    QsciScintilla::keyPressEvent(event); // Undo's key is the editor's own
    restoreDocumentBefore();
}

void MemoEditor::restoreDocumentBefore()
{
    const long token = std::exchange(m_undoneAppend, 0);
    const auto found = std::find_if(m_documentsBefore.begin(), m_documentsBefore.end(),
                                    [token](const DocumentBefore &entry) { return entry.token == token; });
    if (token == 0 || found == m_documentsBefore.end())
        return;
    const DocumentBefore before = *found;
    m_documentsBefore.erase(found);
    showDocument(before.document);
    SendScintilla(SCI_RELEASEDOCUMENT, 0UL, before.document); // the editor holds it now
    SendScintilla(SCI_SETSEL, static_cast<unsigned long>(before.anchor), before.caret);
    SendScintilla(SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(before.firstLine));
    // The undo took the appended document to its save point; the one shown now says
    // for itself whether its text is modified.
    if (SendScintilla(SCI_GETMODIFY))
        emit SCN_SAVEPOINTLEFT();
    else
        emit SCN_SAVEPOINTREACHED();
    emit textChanged();
    emit linesChanged();
}

void MemoEditor::releaseDocumentsBefore()
{
    for (const DocumentBefore &before : std::as_const(m_documentsBefore))
        SendScintilla(SCI_RELEASEDOCUMENT, 0UL, before.document);
    m_documentsBefore.clear();
}

} // namespace vandrel
