/*
 * Keeps one table of the standard navigator buttons, each with its name and hint, and answers the
 * name, the hint, the picture number and the full list by indexing that table with the enum's
 * value. A compile-time check holds the table in the enum's order, and a second one ties the
 * button count to the number of standard pictures. A button added to the enum must therefore be
 * added here and to the picture list too.
 */
#include "dbwidgets/NavigatorButtons.h"

#include "dbwidgets/NavigatorImages.h"

#include <iterator>

namespace vandrel {

namespace {
struct ButtonInfo {
    NavigatorButton button;
    const char *name;
    const char *hint;
};

// Row i must describe the button whose enum value is i, because the lookups below index by that
// value without searching.
constexpr ButtonInfo Buttons[] = {
    {NavigatorButton::First, "First", "Move to first record"},
    {NavigatorButton::PriorPage, "PriorPage", "Move backward 10 records"},
    {NavigatorButton::Prior, "Prior", "Move to prior record"},
    {NavigatorButton::Next, "Next", "Move to next record"},
    {NavigatorButton::NextPage, "NextPage", "Move forward 10 records"},
    {NavigatorButton::Last, "Last", "Move to last record"},
    {NavigatorButton::Insert, "Insert", "Insert new record"},
    {NavigatorButton::Delete, "Delete", "Delete current record"},
    {NavigatorButton::Edit, "Edit", "Edit current record"},
    {NavigatorButton::Post, "Post", "Post changes of current record"},
    {NavigatorButton::Cancel, "Cancel", "Cancel changes made to current record"},
    {NavigatorButton::Refresh, "Refresh", "Refresh the contents of the dataset"},
    {NavigatorButton::SaveBookmark, "SaveBookmark", "Bookmark current record"},
    {NavigatorButton::RestoreBookmark, "RestoreBookmark", "Go back to saved bookmark"},
    {NavigatorButton::LocateDialog, "LocateDialog", "Locate a specific record"},
    {NavigatorButton::SearchDialog, "SearchDialog", "Search the dataset"},
    {NavigatorButton::RecordViewDialog, "RecordViewDialog", "View current record"},
};

// The table is indexed by the enum: its order must be the enum's.
constexpr bool tableFollowsEnum()
{
    for (int i = 0; i < int(std::size(Buttons)); ++i)
        if (int(Buttons[i].button) != i)
            return false;
    return true;
}
static_assert(tableFollowsEnum(), "navigator button table out of order");

// There is no range check, so only the enum's own values may be passed.
const ButtonInfo &info(NavigatorButton button)
{
    return Buttons[int(button)];
}
} // namespace

QList<NavigatorButton> allNavigatorButtons()
{
    QList<NavigatorButton> result;
    for (const ButtonInfo &entry : Buttons)
        result << entry.button;
    return result;
}

QString navigatorButtonName(NavigatorButton button)
{
    return QString::fromLatin1(info(button).name);
}

QString navigatorButtonHint(NavigatorButton button)
{
    return QString::fromLatin1(info(button).hint);
}

static_assert(int(NavigatorButton::RecordViewDialog) + 1 == NavigatorImage::StandardCount,
              "the navigators' picture list has one standard picture per button");

// The standard buttons' pictures follow one another from StandardBase in enum order; Prior, whose
// value is 2, gets StandardBase + 2.
int navigatorButtonImage(NavigatorButton button)
{
    return NavigatorImage::StandardBase + int(button);
}

} // namespace vandrel
