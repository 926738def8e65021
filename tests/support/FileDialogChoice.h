#pragma once
#include <QString>

class QDialog;

namespace vandrel::testing {

// Picks a file in an open file dialog as a user does who knows where it is: goes to its
// folder, types its name and presses Enter. The dialog need not have listed the folder
// first, which on a busy machine can take long.
void chooseFile(QDialog &fileDialog, const QString &path);

} // namespace vandrel::testing
