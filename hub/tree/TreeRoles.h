#pragma once
#include <Qt>

namespace hub {

// What a schema tree node keeps besides its text (column 0):
// - ExplorerObjectRole: its TExplorerObject (object nodes only);
// - ImageIndexRole: the index of its picture in the tree's image list (normal and
//   selected image are always the same);
// - StateImageRole: the index of its state picture, absent or -1 for none.
enum TreeRole : int {
    ExplorerObjectRole = Qt::UserRole,
    ImageIndexRole = Qt::UserRole + 1,
    StateImageRole = Qt::UserRole + 2,
};

// The state picture of an object whose dictionary status is not VALID.
constexpr int InvalidStateImage = 9;

} // namespace hub
