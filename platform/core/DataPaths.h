#pragma once
#include <QString>

namespace vandrel {

// Resolves the data paths the programs use ("wav\Tick.Wav", "Install\Sql\Setup.sql"):
// backslashes become "/", each component is matched without regard to case, and the
// path is looked up relative to the current directory first, then to the data folder
// (VANDREL_DATA_DIR in the environment, the build tree's data folder, or data/ beside
// the program). Returns the existing file's path, or the path under the first
// candidate folder when nothing exists (so a caller can report what it looked for).
QString resolveDataPath(const QString &windowsStylePath);

// The data folder itself (without regard to the current directory).
QString dataDirectory();

// Case-insensitive lookup of a relative path (with "/" separators) below a folder;
// returns an empty string when some component does not exist.
QString findPathIgnoringCase(const QString &baseDir, const QString &relativePath);

} // namespace vandrel
