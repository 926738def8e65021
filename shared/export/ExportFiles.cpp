/*
 * Picks a writable folder for exports and reserves a unique workbook file in it by creating the
 * file empty, so the name is taken before any writing starts.
 */
#include "ExportFiles.h"
#include "core/Errors.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace vandrel {

QString exportFolder()
{
    const QString candidates[] = {QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                                  QDir::homePath(), QDir::tempPath()};
    // Bases are tried in order; an empty location is skipped, and the first where the folder can
    // be made and is writable wins.
    for (const QString &base : candidates) {
        if (base.isEmpty())
            continue;
        const QString folder = QDir(base).filePath(QStringLiteral("Vandrel Exports"));
        if (QDir().mkpath(folder) && QFileInfo(folder).isWritable())
            return folder;
    }
    throw Error(QStringLiteral("No folder for the exports can be created"));
}

QString reserveWorkbookFile(const QString &folder, const QString &sheetName, const QDateTime &when)
{
    QString stem;
    // Only letters, digits, blank, - and _ are kept: A/B:1 gives AB1.
    for (const QChar c : sheetName)
        if (c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('_'))
            stem.append(c);
    stem = stem.trimmed();
    if (stem.isEmpty())
        stem = QStringLiteral("Sheet1");
    stem += QLatin1Char(' ') + when.toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));

    const QDir dir(folder);
    // Copies 1 to 999 are tried; copy 1 has no suffix, copy 2 becomes stem (2).
    for (int copy = 1; copy < 1000; ++copy) {
        const QString name = copy == 1 ? stem : QStringLiteral("%1 (%2)").arg(stem).arg(copy);
        QFile file(dir.filePath(name + QStringLiteral(".xlsx")));
        // NewOnly fails on an existing file, so two exports never share one.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return file.fileName();
        // An open that fails while no file exists is not a name clash, so it raises at once rather
        // than trying the next name.
        if (!file.exists())
            throw Error(QStringLiteral("Cannot create %1: %2").arg(file.fileName(), file.errorString()));
    }
    throw Error(QStringLiteral("Cannot find a free file name for %1 in %2").arg(stem, folder));
}

} // namespace vandrel
