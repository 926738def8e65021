#pragma once
#include <QString>

class TDCParamEditItems;

// Clears the list and fills it with the bind variables of a statement text, in the
// order each name first occurs. A variable is a ":" or "&" marker (a run of markers
// counts as one) followed by name characters: ASCII letters, digits and "_"; the name
// is kept in upper case and listed once whatever its case or marker. Markers inside
// '...' literals, "..." quoted identifiers, -- line comments and /* */ comments are
// not variables; a literal, identifier or comment left open runs to the end of the text.
void ScanBindVariables(const QString &sql, TDCParamEditItems &items);
