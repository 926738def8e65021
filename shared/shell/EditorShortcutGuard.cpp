#include "EditorShortcutGuard.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTextEdit>

#include <algorithm>

namespace vandrel {

EditorShortcutGuard::EditorShortcutGuard(QObject *parent, Views views) : QObject(parent), m_views(views) {}

bool EditorShortcutGuard::isTextEditor(const QWidget *widget)
{
    if (!widget)
        return false;
    if (const auto *combo = qobject_cast<const QComboBox *>(widget))
        return combo->isEditable(); // its line edit takes the keys
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QTextEdit *>(widget)
           || qobject_cast<const QPlainTextEdit *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget)
           || widget->inherits("QsciScintillaBase");
}

bool EditorShortcutGuard::isEditingKey(const QKeyEvent *event)
{
    static constexpr QKeySequence::StandardKey EditingKeys[] = {
        QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste,
        QKeySequence::Undo, QKeySequence::Redo, QKeySequence::SelectAll,
    };
    for (const QKeySequence::StandardKey key : EditingKeys) {
        if (event->matches(key))
            return true;
    }
    return false;
}

QString EditorShortcutGuard::selectionText(const QAbstractItemView &view)
{
    QModelIndexList cells;
    if (view.selectionModel())
        cells = view.selectionModel()->selectedIndexes();
    if (cells.isEmpty() && view.currentIndex().isValid())
        cells.append(view.currentIndex());
    // In the order shown: top to bottom, then left to right.
    std::sort(cells.begin(), cells.end(), [&view](const QModelIndex &a, const QModelIndex &b) {
        const QRect left = view.visualRect(a), right = view.visualRect(b);
        return left.top() != right.top() ? left.top() < right.top() : left.left() < right.left();
    });
    QString text;
    int lineTop = 0;
    for (int i = 0; i < cells.size(); ++i) {
        const int top = view.visualRect(cells[i]).top();
        if (i > 0)
            text += top == lineTop ? u'\t' : u'\n';
        lineTop = top;
        text += cells[i].data(Qt::DisplayRole).toString();
    }
    return text;
}

bool EditorShortcutGuard::eventFilter(QObject *watched, QEvent *event)
{
    const bool key = event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
    if (!key || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto *widget = static_cast<QWidget *>(watched);
    auto *keyEvent = static_cast<QKeyEvent *>(event);
    // Accepting the shortcut check hands the key to the focused widget as a key press.
    if (event->type() == QEvent::ShortcutOverride && isTextEditor(widget) && isEditingKey(keyEvent)) {
        event->accept();
        return true;
    }
    // A tab strip holds the focus for its page while the page loads (the workbench's
    // object tabs take it from the grid): copy and cut there were meant for the page's
    // view, which has nothing to give yet.
    if (m_views == Views::Copy && qobject_cast<QTabBar *>(widget)
        && (keyEvent->matches(QKeySequence::Copy) || keyEvent->matches(QKeySequence::Cut))) {
        event->accept();
        return true;
    }
    // A view has no copy of its own: the key comes here as a key press and copies. Cut
    // there has nothing to cut and does nothing (the user meant Cut, not the menu's key).
    if (auto *view = qobject_cast<QAbstractItemView *>(widget);
        view && m_views == Views::Copy
        && (keyEvent->matches(QKeySequence::Copy) || keyEvent->matches(QKeySequence::Cut))) {
        event->accept();
        if (event->type() == QEvent::KeyPress && keyEvent->matches(QKeySequence::Copy))
            QApplication::clipboard()->setText(selectionText(*view));
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vandrel

#include "moc_EditorShortcutGuard.cpp"
