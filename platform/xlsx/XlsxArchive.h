#pragma once
#include <QString>

// Checks of a written workbook's zip archive: a full disk may cut it short in ways the
// writing library does not report.
namespace vxlsx {

// Whether the file ends as a zip archive does: its end record, and before it the
// central directory that the record points to. A file cut short has neither.
bool endsAsAWorkbook(const QString &path);

// Whether the archive's member (stored or deflated) unpacks whole and its text ends,
// blanks aside, with `tail`: a sheet cut short inside the archive does not.
bool memberEndsWith(const QString &path, const char *member, const char *tail);

} // namespace vxlsx
