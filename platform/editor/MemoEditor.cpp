#include "editor/MemoEditor.h"

#include "editor/EditorLexers.h"

#include "widgets/Colors.h"

#include <Qsci/qscicommandset.h>
#include <Qsci/qscilexer.h>

#include <QAction>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

namespace vandrel {

namespace {
constexpr int LineNumberMargin = 0;
constexpr int GutterMargin = 1;
constexpr int FoldMargin = 2;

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
    // The undo step of appended lines (see appendLinesAside) brings back the document from
    // before them, once the undo is over: the document that performs it is replaced.
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int, int type, const char *, int, int, int, int, int, int token, int) {
                if ((type & SC_MOD_CONTAINER) && (type & SC_PERFORMED_UNDO)) {
                    m_undoneAppend = token;
                    QMetaObject::invokeMethod(this, &MemoEditor::restoreDocumentBefore, Qt::QueuedConnection);
                }
            });
    applyColours();
    checkDocumentLoader();
}

MemoEditor::~MemoEditor()
{
    releaseDocumentsBefore();
}

QFont MemoEditor::defaultEditorFont()
{
    QFont font(QStringLiteral("Courier New"), 8);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    if (!QFontInfo(font).fixedPitch()) {
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPointSize(8);
    }
    // Named as the family that draws it (Courier New is often another family under that
    // name): a font dialog lists only installed families and would offer its own
    // fallback for a name it does not list.
    font.setFamily(QFontInfo(font).family());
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

namespace {

// Whether the action's shortcut can fire while `editor` has the focus, as the shortcut
// check judges it: through a widget of the editor's window (a menu counts through the
// menu bar or the menu that holds it).
bool shortcutReaches(const QAction *action, const QWidget *editor, int depth = 0)
{
    if (depth > 8)
        return false;
    for (const QObject *object : action->associatedObjects()) {
        if (const auto *menu = qobject_cast<const QMenu *>(object)) {
            if (shortcutReaches(menu->menuAction(), editor, depth + 1))
                return true;
            continue;
        }
        const auto *widget = qobject_cast<const QWidget *>(object);
        if (!widget)
            continue;
        switch (action->shortcutContext()) {
        case Qt::WidgetShortcut:
            if (widget == editor)
                return true;
            break;
        case Qt::WidgetWithChildrenShortcut:
            if (widget == editor || widget->isAncestorOf(editor))
                return true;
            break;
        default:
            if (widget->window() == editor->window())
                return true;
            break;
        }
    }
    return false;
}

} // namespace

bool MemoEditor::windowCommandTakes(const QKeyEvent &key) const
{
    // Only keys held with Ctrl or Alt: plain keys type and move the caret.
    if (!(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) || key.key() == 0)
        return false;
    for (const QKeySequence::StandardKey editing : {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste,
                                                    QKeySequence::Undo, QKeySequence::Redo, QKeySequence::SelectAll})
        if (key.matches(editing))
            return false;
    const QKeySequence pressed(key.keyCombination());
    for (const QAction *action : window()->findChildren<QAction *>())
        if (action->isEnabled() && action->shortcuts().contains(pressed) && shortcutReaches(action, this))
            return true;
    return false;
}

bool MemoEditor::event(QEvent *event)
{
    // Left unaccepted, the shortcut check hands the key to the window's command.
    if (event->type() == QEvent::ShortcutOverride && windowCommandTakes(*static_cast<QKeyEvent *>(event))) {
        event->ignore();
        return true;
    }
    return QsciScintilla::event(event);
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

void MemoEditor::setText(const QString &text)
{
    QsciScintilla::setText(text); // empties the undo history: no append can be undone
    releaseDocumentsBefore();
    // The editor keeps its sideways scroll across a new text: the first letters of every
    // line would stay hidden until the caret went home.
    SendScintilla(SCI_SETXOFFSET, 0UL);
}

void MemoEditor::clear()
{
    QsciScintilla::clear();
    releaseDocumentsBefore();
}

void MemoEditor::append(const QString &text)
{
    QsciScintilla::append(text);
    releaseDocumentsBefore();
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

void MemoEditor::bindCommands(const QList<QAction *> &commands)
{
    for (QAction *command : commands) {
        command->setShortcutContext(Qt::WidgetShortcut);
        addAction(command);
    }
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

} // namespace vandrel

#include "moc_MemoEditor.cpp"
