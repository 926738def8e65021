#pragma once

class QMenu;
class QWidget;

namespace Ui {
class TfrmMainForm;
}

namespace hub {

// The window's popup menus, made of the form's actions: "MemoPopupMenu" on the source
// editor (editing, search, compile and save commands) and "PopupTreeMenu" on the schema
// tree (the compile commands). Each shows where the user asks for a context menu.
QMenu *makeMemoPopupMenu(Ui::TfrmMainForm &form, QWidget *window);
QMenu *makeTreePopupMenu(Ui::TfrmMainForm &form, QWidget *window);

} // namespace hub
