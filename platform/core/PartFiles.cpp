/*
 * createPartFile claims a new, uniquely named file beside the target. The caller writes it, and
 * replaceWithPart then gives it the target's permissions and renames it over the target.
 */
#include "core/PartFiles.h"

#include "core/Errors.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <filesystem>

namespace vandrel {

QString createPartFile(const QString &target)
{
    QString lastError;
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Six hex digits from the low 24 random bits, for example "out.sql.00a3f1.part".
        const QString part = QStringLiteral("%1.%2.part")
                                 .arg(target)
                                 .arg(QRandomGenerator::global()->generate() & 0xffffff, 6, 16, QLatin1Char('0'));
        // Created as a new file is, not as a temporary file (owner only).
        QFile file(part);
        // NewOnly refuses a name that exists, so no existing file is ever opened. The loop
        // retries, up to 100 times, only while an open error names a file that exists, and stops
        // at any other failure.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return part;
        lastError = file.errorString();
        if (file.error() != QFileDevice::OpenError || !QFileInfo::exists(part))
            break; // not a name taken already
    }
    throw Error(QStringLiteral("Cannot write %1: %2").arg(target, lastError));
}

void replaceWithPart(const QString &part, const QString &target)
{
    const QFileInfo existing(target);
    // Permissions are copied only when the target exists. Otherwise the part keeps the mode it was
    // created with.
    if (existing.exists() && !QFile::setPermissions(part, existing.permissions()))
        throw Error(QStringLiteral("Cannot write %1: its mode cannot be given to the new file.").arg(target));
    std::error_code failed;
    // std::filesystem::rename replaces an existing target, and the names are encoded as the file
    // system expects.
    std::filesystem::rename(QFile::encodeName(part).toStdString(), QFile::encodeName(target).toStdString(), failed);
    if (failed)
        throw Error(QStringLiteral("Cannot write %1: %2").arg(target, QString::fromStdString(failed.message())));
}

} // namespace vandrel
