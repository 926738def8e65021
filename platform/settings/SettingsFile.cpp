/*
 * Reads and writes the text form of the settings file. parseSettingsFile splits the bytes into
 * lines, skips blanks and comments, and follows the current key from each header line. It records
 * a bare key entry for every good header and a value entry, carrying that key's path, for every
 * good value line under it. The helpers return nothing for a malformed piece, so that one line is
 * dropped. formatSettingsFile groups entries by key in first-seen order and writes the same
 * quoting and dword forms that the parser accepts.
 */
#include "settings/SettingsFile.h"

#include <QStringList>
#include <optional>

namespace vandrel {

namespace {

// Matched without regard to case when read, so "DWORD:" also parses; always written in lower case.
const QString kDwordPrefix = QStringLiteral("dword:");

// Reads a quoted text starting at line[pos] == '"'; on success moves pos past the
// closing quote. Returns nothing for a missing closing quote or an unknown escape.
std::optional<QString> readQuoted(const QString &line, qsizetype &pos)
{
    // pos must point at the opening quote. For the line "a\"b"=x with pos 0, the result is a"b and
    // pos ends at 6, on the "=".
    QString text;
    for (qsizetype i = pos + 1; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == u'"') {
            pos = i + 1;
            return text;
        }
        if (c != u'\\') {
            text.append(c);
            continue;
        }
        // A backslash as the last character of the line leaves the escape unfinished, so the text
        // is rejected.
        if (++i >= line.size())
            return std::nullopt;
        switch (line.at(i).unicode()) {
        case '\\': text.append(u'\\'); break;
        case '"': text.append(u'"'); break;
        case 'n': text.append(u'\n'); break;
        case 'r': text.append(u'\r'); break;
        default: return std::nullopt;
        }
    }
    // The line ended before any closing quote.
    return std::nullopt;
}

// Escapes exactly the four characters readQuoted accepts, so a quoted text reads back unchanged.
QString quoted(const QString &text)
{
    QString out;
    out.reserve(text.size() + 2);
    out.append(u'"');
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': out.append(QLatin1String("\\\\")); break;
        case '"': out.append(QLatin1String("\\\"")); break;
        case '\n': out.append(QLatin1String("\\n")); break;
        case '\r': out.append(QLatin1String("\\r")); break;
        default: out.append(c);
        }
    }
    out.append(u'"');
    return out;
}

bool onlyBlanksFrom(const QString &line, qsizetype pos)
{
    for (qsizetype i = pos; i < line.size(); ++i) {
        if (!line.at(i).isSpace())
            return false;
    }
    return true;
}

// "[Key\Path]" with nothing but blanks after the bracket; nothing when malformed.
std::optional<QString> parseKeyHeader(const QString &line)
{
    // The last "]" is used, so a "]" inside the path is kept: "[A]B]" gives the path "A]B".
    const qsizetype close = line.lastIndexOf(u']');
    if (close < 0 || !onlyBlanksFrom(line, close + 1))
        return std::nullopt;
    // The caller guarantees that line[0] is "["; the levels normalise the separators, so
    // "[\A\\B\]" becomes "A\B".
    const QStringList levels = settingsKeyLevels(line.mid(1, close - 1));
    // "[]" or "[\\]" has no levels and counts as malformed.
    if (levels.isEmpty())
        return std::nullopt;
    return levels.join(u'\\');
}

std::optional<QVariant> parseData(const QString &line, qsizetype pos)
{
    if (pos < line.size() && line.at(pos) == u'"') {
        const std::optional<QString> text = readQuoted(line, pos);
        // Anything but blanks after the closing quote rejects the line.
        if (!text || !onlyBlanksFrom(line, pos))
            return std::nullopt;
        return QVariant(*text);
    }
    if (line.mid(pos, kDwordPrefix.size()).compare(kDwordPrefix, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const QString digits = line.mid(pos + kDwordPrefix.size()).trimmed();
    // Nine digits are refused even when leading zeros keep the value within 32 bits.
    if (digits.isEmpty() || digits.size() > 8)
        return std::nullopt;
    bool ok = false;
    const uint pattern = digits.toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    // The bit pattern is reinterpreted, so "dword:ffffffff" reads as -1.
    return QVariant(static_cast<int>(pattern));
}

// "Name"=data or @=data; nothing when the line is not a well-formed value.
std::optional<SettingsFileEntry> parseValueLine(const QString &line)
{
    SettingsFileEntry entry;
    qsizetype pos = 0;
    // "@" leaves valueName empty, which names the key's default value.
    if (line.startsWith(u'@')) {
        pos = 1;
    } else {
        const std::optional<QString> name = readQuoted(line, pos);
        if (!name)
            return std::nullopt;
        entry.valueName = *name;
    }
    // The "=" must follow the name directly; a blank before it rejects the line.
    if (pos >= line.size() || line.at(pos) != u'=')
        return std::nullopt;
    const std::optional<QVariant> data = parseData(line, pos + 1);
    if (!data)
        return std::nullopt;
    entry.data = *data;
    return entry;
}

} // namespace

QStringList settingsKeyLevels(const QString &keyPath)
{
    // For example, "\Software\\X\" gives "Software" and "X".
    return keyPath.split(u'\\', Qt::SkipEmptyParts);
}

QList<SettingsFileEntry> parseSettingsFile(const QByteArray &text)
{
    QList<SettingsFileEntry> entries;
    std::optional<QString> currentKey;
    for (const QByteArray &rawLine : text.split('\n')) {
        QString line = QString::fromUtf8(rawLine);
        // Files with CRLF line ends would otherwise keep a "\r" at the end of each line.
        if (line.endsWith(u'\r'))
            line.chop(1);
        // Comments and headers are recognised only in the first column; an indented line goes to
        // parseValueLine and fails there.
        if (line.trimmed().isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            // A malformed header drops the values below it: they would land in the wrong key.
            currentKey = parseKeyHeader(line);
            // The bare entry is recorded even when no values follow, so empty keys survive a
            // rewrite.
            if (currentKey)
                entries.append({*currentKey, QString(), QVariant()});
            continue;
        }
        // Values before any header, or below a malformed one, are dropped.
        if (!currentKey)
            continue;
        if (std::optional<SettingsFileEntry> value = parseValueLine(line)) {
            // parseValueLine leaves keyPath empty; it is filled in here.
            value->keyPath = *currentKey;
            entries.append(*value);
        }
    }
    return entries;
}

QByteArray formatSettingsFile(const QList<SettingsFileEntry> &entries)
{
    // Keys keep the order of their first entry; values follow under their key.
    QStringList keyOrder;
    QHash<QString, QStringList> linesOfKey;
    for (const SettingsFileEntry &entry : entries) {
        if (!linesOfKey.contains(entry.keyPath)) {
            keyOrder.append(entry.keyPath);
            linesOfKey.insert(entry.keyPath, {});
        }
        // Invalid data only registers the key, so it gets a header with no lines.
        if (!entry.data.isValid())
            continue;
        const QString name = entry.valueName.isEmpty() ? QStringLiteral("@") : quoted(entry.valueName);
        // The int is cast to uint and zero-padded to eight digits, so -1 is written as ffffffff;
        // any other type is written as a quoted string.
        const QString data = entry.data.typeId() == QMetaType::Int
            ? kDwordPrefix + QStringLiteral("%1").arg(static_cast<uint>(entry.data.toInt()), 8, 16, QLatin1Char('0'))
            : quoted(entry.data.toString());
        linesOfKey[entry.keyPath].append(name + u'=' + data);
    }

    // The parser skips this comment line when the file is read back.
    QString text = QStringLiteral("; Settings of the current user, one section per key.\n");
    for (const QString &key : keyOrder) {
        text += QStringLiteral("\n[") + key + QStringLiteral("]\n");
        for (const QString &line : linesOfKey.value(key))
            text += line + u'\n';
    }
    return text.toUtf8();
}

} // namespace vandrel
