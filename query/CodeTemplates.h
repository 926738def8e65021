#pragma once
#include "editor/EditorTypes.h"

#include <QList>
#include <QString>

namespace query {

// The SQL editor's code templates, in the order of the template list, read from the
// program's resource ":/query/CodeTemplates.txt".
QList<vandrel::CodeTemplate> sqlCodeTemplates();

// Reads templates from their text form: an entry is a line "NAME: description" followed
// by its code lines, up to a blank line; lines starting with "#" outside an entry are
// comments. Raises vandrel::Error for an entry without a description or without code.
QList<vandrel::CodeTemplate> parseCodeTemplates(const QString &text);

} // namespace query
