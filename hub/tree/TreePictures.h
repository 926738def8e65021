#pragma once
#include <QIcon>
#include <QPixmap>

// The pictures of the schema tree: the node images by index (see TreeImageRules.h for
// which node gets which) and the state image of an invalid object, from the schema tree's
// picture lists of platform/pictures; the first use needs a QGuiApplication.
namespace hub {

// The node picture of an index (an index outside the list gives an empty icon).
QIcon treeIcon(int imageIndex);
QPixmap treePixmap(int imageIndex, int size = 16);

// The state picture of an index (only InvalidStateImage has one; others are empty).
QPixmap statePixmap(int stateIndex, int size = 16);

// A node picture with its state picture in front, as the tree shows an object that
// carries a state; cached per pair.
QIcon treeIconWithState(int imageIndex, int stateIndex);

} // namespace hub
