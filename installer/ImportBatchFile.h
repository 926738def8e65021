#pragma once
#include <QString>

namespace installer {

// The batch file that imports the suite's data into the schema account with the import
// tool; the administrator runs it by hand. It holds no password: the import tool asks
// for it when the file runs.
inline const QString ImportBatchFileName = QStringLiteral("import_krv.bat");

// The file's text: four lines ending in CR LF. The executable is always double-quoted
// (so that no blank, &, |, <, > or ^ of its path splits the line); the user id carries
// "@" and the alias only when there is an alias.
// The caller has checked the values (SchemaInputs).
QString importBatchText(const QString &importExecutable, const QString &schemaUser, const QString &alias);

// Deletes the folder's batch file and writes it anew; raises vandrel::Error naming the
// file when it cannot be written.
void writeImportBatchFile(const QString &folder, const QString &importExecutable, const QString &schemaUser,
                          const QString &alias);

} // namespace installer
