/*
 * Builds the text of the import batch file and writes it into a folder. importBatchText assembles
 * one command line from the executable, the schema user and an optional alias.
 * writeImportBatchFile removes any existing file of that fixed name, then writes the text encoded
 * as local 8-bit bytes. Any failure raises vandrel::Error with the native path and the file's
 * error string.
 */
#include "ImportBatchFile.h"

#include "core/Errors.h"

#include <QDir>
#include <QFile>

namespace installer {

QString importBatchText(const QString &importExecutable, const QString &schemaUser, const QString &alias)
{
    // Always quoted: the command interpreter splits a bare path not only at a blank but at
    // & | < > ^ too ("C:\\Ora&Co\\bin\\IMP.EXE" would run "Co\\bin\\IMP.EXE").
    const QString executable = u'"' + importExecutable + u'"';
    // The schema user appears twice, as the logon and as the TOUSER target, while FROMUSER stays
    // fixed. User SCOTT with alias PROD gives "UserId=SCOTT@PROD" and "TOUSER=SCOTT".
    QString userId = QStringLiteral("UserId=") + schemaUser;
    if (!alias.isEmpty())
        userId += u'@' + alias;
    const QStringList command{executable,
                              userId,
                              QStringLiteral("Buffer=8192000"),
                              QStringLiteral("File=krv.dmp"),
                              QStringLiteral("Grants=N"),
                              QStringLiteral("Indexes=N"),
                              QStringLiteral("Log=import_log.wri"),
                              QStringLiteral("Commit=Y"),
                              QStringLiteral("FROMUSER=KRV"),
                              QStringLiteral("TOUSER=") + schemaUser,
                              QStringLiteral("IGNORE=Y")};
    const QString crlf = QStringLiteral("\r\n");
    // Echo off, the command, a blank line, then Pause, which waits for a key so the output stays
    // on screen after the import ends.
    return QStringLiteral("@Echo Off") + crlf + command.join(u' ') + crlf + crlf + QStringLiteral("Pause") + crlf;
}

void writeImportBatchFile(const QString &folder, const QString &importExecutable, const QString &schemaUser,
                          const QString &alias)
{
    const QString path = QDir(folder).filePath(ImportBatchFileName);
    QFile file(path);
    // An existing file is removed first; when that fails the error is raised before anything is
    // written, so the old file stays as it was.
    if (file.exists() && !file.remove())
        throw vandrel::Error(QStringLiteral("The file %1 cannot be replaced: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    // Encoded before writing so that the size check below compares bytes, not characters.
    const QByteArray text = importBatchText(importExecutable, schemaUser, alias).toLocal8Bit();
    // A failed open, a short write and a failed flush all count as failure; errorString then
    // describes whichever step failed.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.flush())
        throw vandrel::Error(QStringLiteral("The file %1 cannot be written: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
}

} // namespace installer
