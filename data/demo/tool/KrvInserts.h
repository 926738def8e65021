#pragma once
#include <QString>

namespace demo {

// Writes the suite's reference rows (KRV_TABLES ... KRV_REPORTS, parents first) of the
// built KRV owner file as an Oracle SQL*Plus script of INSERT statements, which the
// installer's object script runs into a real database. Each line stays short: texts
// are cut into quoted pieces joined by "||", line breaks written as CHR(10) and CHR(13),
// so no literal spans lines and no text reads as a SQL*Plus command. Raises BuildError.
void writeKrvInserts(const QString &krvDatabase, const QString &scriptPath);

} // namespace demo
