#pragma once
#include <QObject>

class QAbstractItemView;
class QKeyEvent;
class QWidget;

namespace vandrel {

// Keeps the editing keys with a focused text editor. A program's menu may bind them to
// commands (the workbench's File menu has Ctrl+C "Connect" and Ctrl+X "Exit"); without
// this guard a user who presses Ctrl+X to cut text in a read-only pane (or any editor
// that does not claim the key itself) would close the program. While a text editor has
// the focus, copy, cut, paste, undo, redo and select-all go to the editor. With views
// copying (the workbench), copy in a grid, a tree or a list copies the selection's texts
// (cells of a row joined by tabs, rows by line breaks) and cut there does nothing; in a
// tab strip (which holds the focus for its page's view while the page loads) both do
// nothing;
// elsewhere the menu shortcuts work as before (the reporting browser's grids keep Ctrl+C
// for its Connect).
//
// Installed on the application (it sees the shortcut check of every key press).
class EditorShortcutGuard : public QObject {
    Q_OBJECT
public:
    enum class Views { KeepShortcuts, Copy };
    explicit EditorShortcutGuard(QObject *parent = nullptr, Views views = Views::KeepShortcuts);

    // A widget where the editing keys edit text: line edits (also of editable combos and
    // spin boxes), text edits and the memo editors.
    static bool isTextEditor(const QWidget *widget);
    static bool isEditingKey(const QKeyEvent *event);
    // The texts of the view's selected cells (or of its current cell), in the order shown.
    static QString selectionText(const QAbstractItemView &view);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Views m_views;
};

} // namespace vandrel
