#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The per-user settings store: keys with subkeys and text values, like the current user's
// branch of a registry. Every operation opens the store, does its work and closes it again,
// so two processes writing one after the other lose nothing of each other's values.
//
// The store is one text file named by ZENOV2_REGISTRY (default: zenov2/registry.txt under
// the user's configuration folder), written atomically. A file that cannot be parsed is
// renamed aside and the program goes on from defaults.
//
// Keys are paths with "\" between the parts ("Software\Tessel\ZenoV2\CPS"); a leading "\"
// is ignored. Keys and value names compare without regard to case.
class SettingsStore {
public:
    // The program's own key; sections are its subkeys.
    static QString appKey() { return QStringLiteral("Software\\Tessel\\ZenoV2"); }
    static QString sectionKey(const QString& section) { return appKey() + u'\\' + section; }

    static QString filePath();

    static std::optional<QString> readString(const QString& key, const QString& name);
    static bool writeString(const QString& key, const QString& name, const QString& value);
    // A missing value, or one that is not an integer (NumberText::toInt), reads as def.
    static int readInteger(const QString& key, const QString& name, int def);
    static bool writeInteger(const QString& key, const QString& name, int value);
    // "1" is true, "0" false, anything else reads as def.
    static bool readBool(const QString& key, const QString& name, bool def);
    static bool writeBool(const QString& key, const QString& name, bool value);
    static bool deleteValue(const QString& key, const QString& name);
    static bool keyExists(const QString& key);
    // Opens the key and creates it, empty, when missing (true when it exists afterwards).
    static bool createKey(const QString& key);
    static QStringList valueNames(const QString& key);

    // Section helpers under the program's own key.
    static int readInt(const QString& section, const QString& name, int def) {
        return readInteger(sectionKey(section), name, def);
    }
    static bool writeInt(const QString& section, const QString& name, int value) {
        return writeInteger(sectionKey(section), name, value);
    }
};
