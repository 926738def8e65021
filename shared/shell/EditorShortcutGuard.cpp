#include "EditorShortcutGuard.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace vandrel {

EditorShortcutGuard::EditorShortcutGuard(QObject *parent) : QObject(parent) {}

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

bool EditorShortcutGuard::eventFilter(QObject *watched, QEvent *event)
{
    // Accepting the shortcut check hands the key to the focused widget as a key press.
    if (event->type() == QEvent::ShortcutOverride && watched->isWidgetType()
        && isTextEditor(static_cast<QWidget *>(watched)) && isEditingKey(static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vandrel
