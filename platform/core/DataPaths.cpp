/*
 * Locates data files. dataDirectory picks the data folder, findPathIgnoringCase walks a relative
 * path one component at a time, and resolveDataPath tries the current directory and then the data
 * folder with that walk.
 */
#include "core/DataPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace vandrel {

const char *buildDataDirectory(); // BuildDataDirectory.cpp

// Each component is tried by its exact name first. Only when that is absent are the entries,
// hidden ones included, listed and the first case-insensitive match taken: "wav/tick.wav" finds
// "wav/Tick.Wav". An empty path returns baseDir, and a missing folder gives an empty result.
QString findPathIgnoringCase(const QString &baseDir, const QString &relativePath)
{
    QString current = baseDir;
    const QStringList parts = relativePath.split(u'/', Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        QDir dir(current);
        if (!dir.exists())
            return {};
        if (QFileInfo::exists(dir.filePath(part))) {
            current = dir.filePath(part);
            continue;
        }
        const QStringList entries = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        auto it = std::find_if(entries.begin(), entries.end(), [&](const QString &e) {
            return e.compare(part, Qt::CaseInsensitive) == 0;
        });
        if (it == entries.end())
            return {};
        current = dir.filePath(*it);
    }
    return current;
}

QString dataDirectory()
{
    const QString fromEnv = qEnvironmentVariable("VANDREL_DATA_DIR");
    // Checked in order: the environment folder, "../data" beside the program, the build's folder,
    // then "data" under the current directory. The last is returned even when it does not exist.
    if (!fromEnv.isEmpty() && QFileInfo(fromEnv).isDir())
        return QDir(fromEnv).absolutePath();
    // applicationDirPath needs an application object, so without one the folder beside the program
    // is skipped.
    if (QCoreApplication::instance()) {
        const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../data"));
        if (QFileInfo(beside).isDir())
            return QDir(beside).absolutePath();
    }
    const QString built = QString::fromUtf8(buildDataDirectory());
    if (!built.isEmpty() && QFileInfo(built).isDir())
        return built;
    return QDir::current().absoluteFilePath(QStringLiteral("data"));
}

QString resolveDataPath(const QString &windowsStylePath)
{
    QString relative = windowsStylePath;
    relative.replace(u'\\', u'/');
    // An absolute path comes back with only its slashes changed, whether or not it exists.
    if (QDir::isAbsolutePath(relative))
        return relative;
    for (const QString &base : {QDir::currentPath(), dataDirectory()}) {
        const QString found = findPathIgnoringCase(base, relative);
        if (!found.isEmpty())
            return found;
    }
    // When neither base has the path, it is placed under the data folder.
    return QDir(dataDirectory()).filePath(relative);
}

} // namespace vandrel
