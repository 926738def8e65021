#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

namespace vandrel {

// One line of the settings file's model: a value of a key, or (with an invalid data)
// a key that exists without values of its own.
struct SettingsFileEntry {
    QString keyPath;   // levels separated by "\", relative to the current user's root
    QString valueName; // empty names the key's default value ("@" in the file)
    QVariant data;     // QString, int (a 32-bit "dword"), or invalid for a bare key
};

// The text form of the settings store, one file for the whole current-user tree:
//
//   [Software\Arvenmoor Consultants Inc.\SQL Vandrel]
//   "Username"="SCOTT"
//   "Left"=dword:00000064
//
// Names and strings are quoted, with \\, \", \n and \r as escapes; integers are eight
// hexadecimal digits of their 32-bit pattern. Lines starting with ";" or "#" are comments.
//
// The parser never fails: a line it cannot read (garbage, a truncated string, a value
// before any key, a value under a malformed key header) is dropped and the rest kept.
QList<SettingsFileEntry> parseSettingsFile(const QByteArray &text);

// Writes entries in the same form; every key named by an entry gets its header, keys in
// the order given by the caller, values in the order they come for their key.
QByteArray formatSettingsFile(const QList<SettingsFileEntry> &entries);

// The levels of a key path: the separator is "\" and empty levels are dropped, so
// "Databases\" and "Databases" name the same key.
QStringList settingsKeyLevels(const QString &keyPath);

} // namespace vandrel
