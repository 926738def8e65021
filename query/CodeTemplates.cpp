/*
 * Turns the code-template text into a list of templates, and loads that text from the program's
 * resources. parseCodeTemplates reads the text line by line. A header line "name: description"
 * opens an entry, and the lines after it collect as its code until a blank line. The finish step
 * then joins those lines into the last entry's code. sqlCodeTemplates registers the resource,
 * reads it as UTF-8 and hands it to the parser. A failed read or a malformed entry raises
 * vandrel::Error.
 */
#include "CodeTemplates.h"

#include "core/Errors.h"

#include <QFile>

// Resources of a static library are registered by hand before their first use.
static void initQueryTemplateResources() { Q_INIT_RESOURCE(templates); }

namespace query {

namespace {
const QString TemplatesResource = QStringLiteral(":/query/CodeTemplates.txt");
const QString NameSeparator = QStringLiteral(": ");
} // namespace

QList<vandrel::CodeTemplate> parseCodeTemplates(const QString &text)
{
    QList<vandrel::CodeTemplate> templates;
    QStringList code;
    // Acts only while the last entry's code is still null, so blank lines before the first entry,
    // or after a finished one, change nothing.
    const auto finish = [&templates, &code] {
        if (templates.isEmpty() || !templates.last().code.isNull())
            return;
        if (code.isEmpty())
            throw vandrel::Error(QStringLiteral("Code template \"%1\" has no code.").arg(templates.last().name));
        templates.last().code = code.join(QLatin1Char('\n'));
        code.clear();
    };
    bool inEntry = false;
    for (QString line : text.split(QLatin1Char('\n'))) {
        // Dropping '\r' lets CRLF text parse like LF text.
        line.remove(QLatin1Char('\r'));
        if (line.trimmed().isEmpty()) {
            finish();
            inEntry = false;
            continue;
        }
        if (inEntry) {
            code << line;
            continue;
        }
        // A '#' line counts as a comment only between entries; inside an entry it is code.
        if (line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype colon = line.indexOf(NameSeparator);
        // A colon position of 0 rejects a line starting with ": ", which has an empty name; "SEL:
        // select all" gives the name "SEL" and the description "select all".
        if (colon <= 0 || line.mid(colon + NameSeparator.size()).trimmed().isEmpty())
            throw vandrel::Error(QStringLiteral("Code template line \"%1\" has no name and description.").arg(line));
        vandrel::CodeTemplate entry;
        entry.name = line.left(colon);
        entry.description = line.mid(colon + NameSeparator.size());
        templates << entry;
        inEntry = true;
    }
    // The last entry may end at the end of the text without a blank line.
    finish();
    return templates;
}

QList<vandrel::CodeTemplate> sqlCodeTemplates()
{
    initQueryTemplateResources();
    QFile file(TemplatesResource);
    if (!file.open(QIODevice::ReadOnly))
        throw vandrel::Error(QStringLiteral("The code templates cannot be read: %1").arg(file.errorString()));
    return parseCodeTemplates(QString::fromUtf8(file.readAll()));
}

} // namespace query
