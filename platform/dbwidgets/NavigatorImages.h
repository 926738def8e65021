#pragma once
#include "pictures/PictureLists.h"

#include <QIcon>

// The navigators' pictures by number (the numbers, NavigatorImage::..., are those of the
// navigators' picture list in pictures/PictureLists.h). The programs' custom buttons
// switch between an "enabled" and a "disabled" number of the same picture.
namespace vandrel {

// True when the number names a picture of the navigators' list.
inline bool hasNavigatorImage(int index) { return pictureRole(PictureList::Navigator, index).has_value(); }

// The picture of that number; a number outside the list gets the set's missing-picture
// face, so a button is never blank.
inline QIcon navigatorImage(int index)
{
    return hasNavigatorImage(index) ? listIcon(PictureList::Navigator, index) : icon(Role::Missing);
}

} // namespace vandrel
