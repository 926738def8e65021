#pragma once
#include <QString>

// The six sound effects of the programs, as they name them (a data-folder path). Every
// program plays them under these names, so each file name stands here once.
namespace vandrel {

inline const QString TickSound = QStringLiteral("wav\\Tick.Wav");     // a click, a key in the tree
inline const QString TypeSound = QStringLiteral("wav\\Type.Wav");     // a key press
inline const QString WhooshSound = QStringLiteral("wav\\Whoosh.Wav"); // a tree branch opens or closes
inline const QString BeepSound = QStringLiteral("wav\\Beep.Wav");     // a statement completed
inline const QString HelpSound = QStringLiteral("wav\\Help.Wav");     // a database error is reported
inline const QString SighSound = QStringLiteral("wav\\Sigh.Wav");     // any other error is reported

} // namespace vandrel
