#pragma once
#include <QList>
#include <QString>

namespace vandrel {

// The standard buttons of a data navigator, in their usual order.
enum class NavigatorButton {
    First,
    PriorPage, // back 10 records
    Prior,
    Next,
    NextPage, // forward 10 records
    Last,
    Insert,
    Delete,
    Edit,
    Post,
    Cancel,
    Refresh,
    SaveBookmark,
    RestoreBookmark,
    LocateDialog,
    SearchDialog,
    RecordViewDialog,
};

// Every standard button in the usual order.
QList<NavigatorButton> allNavigatorButtons();
// The button's name ("First", "PriorPage", ...), also the objectName of its action.
QString navigatorButtonName(NavigatorButton button);
// The hint text the button shows ("Move to first record", ...).
QString navigatorButtonHint(NavigatorButton button);
// The image index of the button's picture in the navigator image set.
int navigatorButtonImage(NavigatorButton button);

// Records a paging button moves by.
constexpr int NavigatorPageSize = 10;

} // namespace vandrel
