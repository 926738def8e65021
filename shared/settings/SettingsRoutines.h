#pragma once
#include <QString>
#include <Qt>

namespace vandrel {
class SettingsStore;

// Every program keeps its settings under this key of the current user, followed by its
// own sub-key ("SQL Vandrel", "Query Vandrel\Variables", ...).
inline constexpr char16_t kSuiteSettingsRoot[] = u"Software\\Arvenmoor Consultants Inc.\\";

// Check boxes are stored by their state number: 0 unchecked, 1 checked, 2 greyed.
// (Qt numbers its states differently, so a box's state goes through these two.)
int settingFromCheckState(Qt::CheckState state);
Qt::CheckState checkStateFromSetting(int value);
// A flag counts as set only when the stored value is exactly 1 (a greyed 2 is not set).
inline bool isFlagSet(int value) { return value == 1; }
// Some values are taken as a byte: set when their low byte is not 0.
inline bool isByteFlagSet(int value) { return (value & 0xFF) != 0; }
} // namespace vandrel

// The settings routines of the programs, around one open key at a time:
// OpenSettingsKey, then (only when it returned true) reads and writes, then
// CloseSettingsKey. User-interface thread only.

// Opens "Software\Arvenmoor Consultants Inc.\" + subKey, creating it when missing, as
// the one store object of the program; a store left open by an earlier call is replaced
// (its changes are still saved). Returns false when the store cannot be opened or created.
bool OpenSettingsKey(const QString &subKey);

// The open store object, or nullptr when no key is open.
vandrel::SettingsStore *SettingsRegistry();

// Sets value to the default, then to the stored string when a value of that name exists
// (so a stored empty string stays empty). A stored integer raises vandrel::Error.
void ReadSetting(const QString &name, const QString &defaultValue, QString &value);
void WriteSetting(const QString &name, const QString &value);

// The stored integer, or the default when there is none. A stored string raises.
int ReadIntSetting(const QString &name, int defaultValue);
void WriteIntSetting(const QString &name, int value);

// A check-box flag: set only when the value read (or the default) is exactly 1.
bool ReadFlagSetting(const QString &name, int defaultValue);
// A switch taken as a byte: set when the low byte of the value read is not 0.
bool ReadByteFlagSetting(const QString &name, int defaultValue);

// Saves the open key's changes and releases the store object; with none open it does
// nothing. A save the store refuses raises vandrel::Error after the release.
void CloseSettingsKey();
