#pragma once

namespace Ui {
class SQLForm;
}

namespace query {

// Gives the buttons of the tool bar and of the left panel their pictures: the style's
// own pictures where it has one for the command, a small lettered badge otherwise.
void applyToolPictures(Ui::SQLForm &form);

} // namespace query
