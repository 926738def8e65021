#include "editor/MemoEditor.h"

#include "editor/CodeTemplatePicker.h"
#include "editor/EditorLexers.h"
#include "editor/FindDialog.h"
#include "editor/GoToLineDialog.h"
#include "editor/MemoPrinter.h"
#include "editor/ReplaceDialog.h"

#include "core/Colors.h"
#include "core/Errors.h"
#include "core/Messages.h"

#include <Qsci/qscicommandset.h>
#include <Qsci/qscilexer.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QSaveFile>
#include <QStringDecoder>

namespace vandrel {

namespace {
constexpr int LineNumberMargin = 0;
constexpr int GutterMargin = 1;
constexpr int FoldMargin = 2;

QString decodeFileText(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes); // older files written in a single-byte code page
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QString defaultSaveFileName(QWidget *parent, const QString &suggested)
{
    return QFileDialog::getSaveFileName(parent, QObject::tr("Save As"), suggested,
                                        QObject::tr("SQL Files (*.sql);;ALL Files (*)"));
}
} // namespace

MemoEditor::MemoEditor(QWidget *parent)
    : QsciScintilla(parent), m_font(defaultEditorFont()), m_textColor(Qt::black), m_paper(Qt::white),
      m_chooser(defaultSaveFileName)
{
    setUtf8(true);
    setEolMode(EolUnix);
    setFont(m_font);
    setTabWidth(TabWidth);
    setIndentationsUseTabs(true);
    setAutoIndent(true);
    setBackspaceUnindents(true);
    setTabIndents(true);
    setIndentationWidth(1);

    // Margins: line numbers (off at first), the gutter, no folding.
    setMarginType(LineNumberMargin, NumberMargin);
    setMarginWidth(LineNumberMargin, 0);
    setMarginType(GutterMargin, SymbolMargin);
    setMarginWidth(GutterMargin, GutterWidth);
    setMarginWidth(FoldMargin, 0);
    setMarginsBackgroundColor(Qt::white);
    setMarginsForegroundColor(Qt::black);
    setMarginsFont(m_font);
    setEdgeColumn(DefaultMarginColumn);
    setEdgeColor(colorFromBgr(ColorGrayText));
    setEdgeMode(EdgeLine);

    // The host windows bind these keys to their own menu commands (go to line, delete
    // selection); the editor's built-in bindings would otherwise take them first.
    releaseKey(Qt::CTRL | Qt::Key_L);
    releaseKey(Qt::CTRL | Qt::Key_Delete);
    releaseKey(Qt::CTRL | Qt::Key_J);
    auto *templates = new QAction(tr("Code Templates"), this);
    templates->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_J));
    templates->setShortcutContext(Qt::WidgetShortcut);
    connect(templates, &QAction::triggered, this, &MemoEditor::showCodeTemplates);
    addAction(templates);

    connect(this, &QsciScintilla::cursorPositionChanged, this, &MemoEditor::caretMoved);
    connect(this, &QsciScintilla::linesChanged, this, &MemoEditor::updateLineNumberWidth);
    applyColours();
}

MemoEditor::~MemoEditor() = default;

QFont MemoEditor::defaultEditorFont()
{
    QFont font(QStringLiteral("Courier New"), 8);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    if (!QFontInfo(font).fixedPitch()) {
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPointSize(8);
    }
    return font;
}

void MemoEditor::releaseKey(QKeyCombination combination)
{
    const int key = combination.toCombined();
    for (QsciCommand *command : standardCommands()->commands()) {
        if (command->key() == key)
            command->setKey(0);
        if (command->alternateKey() == key)
            command->setAlternateKey(0);
    }
}

QStringList MemoEditor::lines() const
{
    QString all = text();
    all.remove(QLatin1Char('\r'));
    if (all.isEmpty())
        return {};
    if (all.endsWith(QLatin1Char('\n')))
        all.chop(1);
    return all.split(QLatin1Char('\n'));
}

void MemoEditor::setLines(const QStringList &lines)
{
    setText(lines.join(QLatin1Char('\n')));
}

int MemoEditor::caretLine() const
{
    int line = 0;
    int index = 0;
    getCursorPosition(&line, &index);
    return line;
}

int MemoEditor::caretColumn() const
{
    int line = 0;
    int index = 0;
    getCursorPosition(&line, &index);
    return index;
}

void MemoEditor::setCaretPosition(int line, int column)
{
    const int target = qBound(0, line, qMax(0, QsciScintilla::lines() - 1));
    setCursorPosition(target, qBound(0, column, lineLength(target)));
    ensureCursorVisible();
}

void MemoEditor::deleteSelection()
{
    removeSelectedText();
}

void MemoEditor::goToLine(int line)
{
    const int target = qBound(1, line, qMax(1, QsciScintilla::lines()));
    setCursorPosition(target - 1, 0);
    ensureLineVisible(target - 1);
    setFocus();
}

bool MemoEditor::showGoToLineDialog()
{
    GoToLineDialog dialog(caretLine() + 1, QsciScintilla::lines(), this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    goToLine(dialog.line());
    return true;
}

bool MemoEditor::searchRange(const FindOptions &options, long from, long to, long *start, long *end) const
{
    const QByteArray needle = options.text.toUtf8();
    if (needle.isEmpty())
        return false;
    const long flags = (options.caseSensitive ? SCFIND_MATCHCASE : 0) | (options.wholeWord ? SCFIND_WHOLEWORD : 0);
    SendScintilla(SCI_SETSEARCHFLAGS, flags);
    SendScintilla(SCI_SETTARGETSTART, static_cast<unsigned long>(from));
    SendScintilla(SCI_SETTARGETEND, static_cast<unsigned long>(to));
    const long found = SendScintilla(SCI_SEARCHINTARGET, static_cast<uintptr_t>(needle.size()), needle.constData());
    if (found < 0)
        return false;
    *start = found;
    *end = SendScintilla(SCI_GETTARGETEND);
    return true;
}

bool MemoEditor::selectionMatches(const FindOptions &options) const
{
    const long selectionStart = SendScintilla(SCI_GETSELECTIONSTART);
    const long selectionEnd = SendScintilla(SCI_GETSELECTIONEND);
    if (selectionStart == selectionEnd)
        return false;
    long start = 0;
    long end = 0;
    return searchRange(options, selectionStart, selectionEnd, &start, &end) && start == selectionStart &&
           end == selectionEnd;
}

bool MemoEditor::findFromCaret(const FindOptions &options, bool tellWhenMissing)
{
    m_lastSearch = options;
    m_hasSearched = true;
    // Forward searches start after the selection, so a repeated search moves on;
    // backward searches run from the selection's start towards the top.
    const long from = options.forward ? SendScintilla(SCI_GETSELECTIONEND) : SendScintilla(SCI_GETSELECTIONSTART);
    const long to = options.forward ? SendScintilla(SCI_GETLENGTH) : 0;
    long start = 0;
    long end = 0;
    if (!searchRange(options, from, to, &start, &end)) {
        if (tellWhenMissing)
            reportNotFound(options.text);
        return false;
    }
    SendScintilla(SCI_SETSEL, static_cast<unsigned long>(start), end);
    int line = 0;
    int index = 0;
    lineIndexFromPosition(int(start), &line, &index);
    ensureLineVisible(line);
    return true;
}

bool MemoEditor::find(const FindOptions &options)
{
    return findFromCaret(options, true);
}

bool MemoEditor::searchAgain()
{
    if (!m_hasSearched || m_lastSearch.text.isEmpty()) {
        showFindDialog();
        return false;
    }
    return find(m_lastSearch);
}

void MemoEditor::replaceTarget(long start, long end, const QString &replacement)
{
    const QByteArray bytes = replacement.toUtf8();
    SendScintilla(SCI_SETTARGETSTART, static_cast<unsigned long>(start));
    SendScintilla(SCI_SETTARGETEND, static_cast<unsigned long>(end));
    SendScintilla(SCI_REPLACETARGET, static_cast<uintptr_t>(bytes.size()), bytes.constData());
}

bool MemoEditor::replaceNext(const FindOptions &options, const QString &replacement)
{
    m_lastReplacement = replacement;
    bool replaced = false;
    if (selectionMatches(options)) {
        const long start = SendScintilla(SCI_GETSELECTIONSTART);
        replaceTarget(start, SendScintilla(SCI_GETSELECTIONEND), replacement);
        const long after = SendScintilla(SCI_GETTARGETEND);
        SendScintilla(SCI_SETSEL, static_cast<unsigned long>(after), after);
        replaced = true;
    }
    // After a replacement the next occurrence is only selected; the user sees the end
    // of the text without a message.
    const bool found = findFromCaret(options, !replaced);
    return replaced || found;
}

int MemoEditor::replaceAll(const FindOptions &options, const QString &replacement)
{
    m_lastSearch = options;
    m_hasSearched = true;
    m_lastReplacement = replacement;
    int count = 0;
    long position = 0;
    long start = 0;
    long end = 0;
    beginUndoAction();
    while (searchRange(options, position, SendScintilla(SCI_GETLENGTH), &start, &end)) {
        replaceTarget(start, end, replacement);
        position = SendScintilla(SCI_GETTARGETEND); // never searches inside a replacement
        ++count;
    }
    endUndoAction();
    if (count == 0)
        reportNotFound(options.text);
    else
        SendScintilla(SCI_SETSEL, static_cast<unsigned long>(position), position);
    return count;
}

FindOptions MemoEditor::lastSearch() const
{
    return m_lastSearch;
}

QString MemoEditor::lastReplacement() const
{
    return m_lastReplacement;
}

void MemoEditor::showFindDialog()
{
    FindDialog dialog(this, this);
    dialog.exec();
}

void MemoEditor::showReplaceDialog()
{
    ReplaceDialog dialog(this, this);
    dialog.exec();
}

void MemoEditor::reportNotFound(const QString &text)
{
    showPlainMessage(this, tr("Search string '%1' not found.").arg(text));
}

void MemoEditor::loadFromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(tr("Cannot open file \"%1\": %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw Error(tr("Cannot read file \"%1\": %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    setText(decodeFileText(bytes));
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    setCursorPosition(0, 0);
    setModified(false);
    m_fileName = path;
}

void MemoEditor::saveToFile(const QString &path)
{
    QString content = text();
    content.remove(QLatin1Char('\r'));
    content.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    if (m_backupOnSave && QFileInfo::exists(path)) {
        const QString backup = path + QStringLiteral(".bak");
        QFile::remove(backup);
        QFile::copy(path, backup);
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content.toUtf8()) < 0 || !file.commit())
        throw Error(tr("Cannot write file \"%1\": %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    m_fileName = path;
    setModified(false);
}

bool MemoEditor::saveAs(QWidget *parent)
{
    QString path = m_chooser ? m_chooser(parent ? parent : this, m_fileName) : QString();
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".sql");
    saveToFile(path);
    return true;
}

void MemoEditor::setSaveFileChooser(FileChooser chooser)
{
    m_chooser = std::move(chooser);
}

QString MemoEditor::fileName() const
{
    return m_fileName;
}

void MemoEditor::setFileName(const QString &path)
{
    m_fileName = path;
}

void MemoEditor::setBackupOnSave(bool on)
{
    m_backupOnSave = on;
}

void MemoEditor::setDocumentName(const QString &name)
{
    m_documentName = name;
}

QString MemoEditor::documentName() const
{
    return m_documentName;
}

bool MemoEditor::print(MemoPrinter &printer)
{
    SendScintilla(SCI_SETPRINTCOLOURMODE, SC_PRINT_COLOURONWHITE);
    QString title = m_documentName;
    if (title.isEmpty())
        title = m_fileName.isEmpty() ? tr("Untitled") : QFileInfo(m_fileName).fileName();
    printer.setTitle(title);
    int from = -1;
    int to = -1;
    if (hasSelectedText()) {
        int lineFrom = 0;
        int indexFrom = 0;
        int lineTo = 0;
        int indexTo = 0;
        getSelection(&lineFrom, &indexFrom, &lineTo, &indexTo);
        from = lineFrom;
        // A selection that ends at the start of a line does not take that line along.
        to = (indexTo == 0 && lineTo > lineFrom) ? lineTo - 1 : lineTo;
    }
    return printer.printRange(this, from, to) != 0;
}

bool MemoEditor::showPrintDialog(QWidget *parent)
{
    MemoPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, parent ? parent : this);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, hasSelectedText());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (!print(printer)) {
        showErrorMessage(this, tr("The text could not be printed."));
        return false;
    }
    return true;
}

void MemoEditor::setLineNumbersVisible(bool on)
{
    m_lineNumbers = on;
    updateLineNumberWidth();
}

bool MemoEditor::lineNumbersVisible() const
{
    return m_lineNumbers;
}

void MemoEditor::updateLineNumberWidth()
{
    if (!m_lineNumbers) {
        setMarginWidth(LineNumberMargin, 0);
        return;
    }
    const int digits = qMax(3, int(QString::number(QsciScintilla::lines()).size()));
    setMarginWidth(LineNumberMargin, QString(digits + 1, QLatin1Char('9')));
}

void MemoEditor::setRightMarginVisible(bool on)
{
    setEdgeMode(on ? EdgeLine : EdgeNone);
}

bool MemoEditor::rightMarginVisible() const
{
    return edgeMode() != EdgeNone;
}

void MemoEditor::setGutterVisible(bool on)
{
    m_gutter = on;
    setMarginWidth(GutterMargin, on ? GutterWidth : 0);
}

bool MemoEditor::gutterVisible() const
{
    return m_gutter;
}

void MemoEditor::setEditorFont(const QFont &font)
{
    m_font = font;
    setFont(font);
    setMarginsFont(font);
    if (QsciLexer *current = lexer())
        applyLexerFont(current, font);
    updateLineNumberWidth();
}

QFont MemoEditor::editorFont() const
{
    return m_font;
}

void MemoEditor::setTextColor(const QColor &color)
{
    m_textColor = color;
    applyColours();
}

void MemoEditor::setBackgroundColor(const QColor &color)
{
    m_paper = color;
    applyColours();
}

QColor MemoEditor::backgroundColor() const
{
    return m_paper;
}

void MemoEditor::applyColours()
{
    setPaper(m_paper);
    setColor(m_textColor);
    if (QsciLexer *current = lexer()) {
        current->setDefaultPaper(m_paper);
        current->setPaper(m_paper);
        applyLexerTextColor(current, m_textColor);
    }
}

void MemoEditor::setDoubleClickSelectsLine(bool on)
{
    m_doubleClickSelectsLine = on;
}

void MemoEditor::mouseDoubleClickEvent(QMouseEvent *event)
{
    QsciScintilla::mouseDoubleClickEvent(event);
    if (!m_doubleClickSelectsLine || event->button() != Qt::LeftButton)
        return;
    const int line = caretLine();
    setSelection(line, 0, line, lineLength(line) - (text(line).endsWith(QLatin1Char('\n')) ? 1 : 0));
}

bool MemoEditor::setLexerByName(const QString &name)
{
    if (name.trimmed().isEmpty()) {
        QsciLexer *previous = lexer();
        setLexer(nullptr);
        delete previous;
        m_lexerName.clear();
        setFont(m_font);
        applyColours();
        return true;
    }
    QsciLexer *created = createEditorLexer(name, m_font, m_paper, this);
    if (!created)
        return false;
    QsciLexer *previous = lexer();
    setLexer(created);
    delete previous;
    m_lexerName = canonicalLexerName(name);
    applyColours();
    // Setting a lexer resets the margins' look.
    setMarginsBackgroundColor(Qt::white);
    setMarginsForegroundColor(Qt::black);
    setMarginsFont(m_font);
    updateLineNumberWidth();
    return true;
}

QString MemoEditor::lexerName() const
{
    return m_lexerName;
}

void MemoEditor::chooseLexerForFile(const QString &path)
{
    const QString name = lexerNameForExtension(QFileInfo(path).suffix());
    if (!name.isEmpty())
        setLexerByName(name);
}

void MemoEditor::setCodeTemplates(const QList<CodeTemplate> &templates)
{
    m_templates = templates;
}

QList<CodeTemplate> MemoEditor::codeTemplates() const
{
    return m_templates;
}

bool MemoEditor::insertCodeTemplate(const QString &name)
{
    for (const CodeTemplate &entry : std::as_const(m_templates)) {
        if (entry.name.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // Continuation lines line up with the line the template starts on.
        const QString current = text(caretLine());
        QString indent;
        for (QChar c : current) {
            if (c != QLatin1Char(' ') && c != QLatin1Char('\t'))
                break;
            indent += c;
        }
        QString code = entry.code;
        code.remove(QLatin1Char('\r'));
        code.replace(QLatin1Char('\n'), QLatin1Char('\n') + indent);
        replaceSelectedText(code);
        return true;
    }
    return false;
}

QString MemoEditor::wordBeforeCaret() const
{
    const QString line = text(caretLine());
    int start = qMin(caretColumn(), int(line.size()));
    const int end = start;
    while (start > 0 && (line[start - 1].isLetterOrNumber() || line[start - 1] == QLatin1Char('_')))
        --start;
    return line.mid(start, end - start);
}

void MemoEditor::showCodeTemplates()
{
    if (m_templates.isEmpty())
        return;
    const QString word = wordBeforeCaret();
    CodeTemplatePicker picker(m_templates, word, this);
    if (picker.exec() != QDialog::Accepted || picker.pickedIndex() < 0)
        return;
    const int line = caretLine();
    const int column = caretColumn();
    setSelection(line, column - int(word.size()), line, column);
    insertCodeTemplate(m_templates[picker.pickedIndex()].name);
}

} // namespace vandrel
