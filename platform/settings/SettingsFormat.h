#pragma once
#include <QMetaType>
#include <QSettings>
#include <QString>
#include <QVariant>

namespace vandrel {

// What the settings store keeps under one QSettings key.
//
// Value names and key names are matched without regard to case. QSettings compares
// its keys exactly (on Linux it ignores a format's case-insensitivity flag), so the
// store folds the case into the QSettings key itself and keeps the name as it was
// written here. "SQLStatInterVal" and "SQLStatInterval" thus share one QSettings key,
// also when QSettings merges the changes of several programs into the file.
struct StoredSetting {
    QString name;  // the value name as written; for a key marker, the key path as written
    QVariant data; // QString or int; invalid for a key marker
};

// The file format of the settings store, registered with QSettings once ("reg").
QSettings::Format settingsFormat();

// The QSettings group of a key path: its levels, case-folded and escaped so that a "/"
// inside a name is not taken for a level separator. Empty when the path has no levels.
QString settingsGroupOf(const QString &keyPath);

// The QSettings key of a value name inside its group (case-folded and escaped).
QString settingsValueKeyOf(const QString &valueName);

// The entry that marks a key as existing, so that a key without values survives in the
// file. No value name maps to it.
QString settingsKeyMarker();

} // namespace vandrel

Q_DECLARE_METATYPE(vandrel::StoredSetting)
