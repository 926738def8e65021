/*
 * Builds the window's two context menus from actions the generated form already owns, so a menu
 * entry shares its action's enabled state and handler with the rest of the window; each menu is
 * parented to the window.
 */
#include "PopupMenus.h"

#include "MainFormUi.h"

#include <QMenu>

namespace hub {

namespace {

// Shows the menu where the user asked for it on the widget.
void attach(QMenu *menu, QWidget *widget)
{
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is the connection's context, so the connection ends when the menu is destroyed; the
    // request's position is in widget coordinates and is mapped to the screen for popup.
    QObject::connect(widget, &QWidget::customContextMenuRequested, menu,
                     [menu, widget](const QPoint &position) { menu->popup(widget->mapToGlobal(position)); });
}

} // namespace

QMenu *makeMemoPopupMenu(Ui::TfrmMainForm &form, QWidget *window)
{
    auto *menu = new QMenu(window);
    menu->setObjectName(QStringLiteral("MemoPopupMenu"));
    menu->addActions({form.Undo1, form.Redo1});
    menu->addSeparator();
    menu->addActions({form.Cut2, form.Copy2, form.Paste2, form.Delete1, form.SelectAll1});
    menu->addSeparator();
    menu->addActions({form.GoToLineNumber1, form.Find1, form.SearchAgain1, form.Replace1});
    menu->addSeparator();
    menu->addActions({form.Compile2, form.CompileDebug2, form.SaveAs1});
    attach(menu, form.DCMemo1);
    return menu;
}

QMenu *makeTreePopupMenu(Ui::TfrmMainForm &form, QWidget *window)
{
    auto *menu = new QMenu(window);
    menu->setObjectName(QStringLiteral("PopupTreeMenu"));
    menu->addActions({form.Compile1, form.CompileDebug1});
    attach(menu, form.Browser);
    return menu;
}

} // namespace hub
