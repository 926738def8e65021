#pragma once
#include <QString>
#include <QStringList>

// Which picture a schema tree node gets, by its text (a folder name) or by its object's
// dictionary type, and which folders are leaves. Texts compare exactly, with case.
namespace hub {

// The folders that have no children and are used by clicking (they fill the grid).
const QStringList &leafFolderTexts();
bool isLeafFolder(const QString &text);

// The picture index for a text; `current` when no rule names the text (a new node has 0).
int treeImageIndex(const QString &text, int current = 0);

// The number of pictures in the tree's image list (indexes 0 to count - 1).
constexpr int TreeImageCount = 28;

} // namespace hub
