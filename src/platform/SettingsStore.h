#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The per-user settings store: keys with subkeys and text values, like the current user's
// branch of a registry. Every operation opens the store, does its work and closes it again,
// so two processes writing one after the other lose nothing of each other's values.
//
// The store is one text file named by ZENOV2_REGISTRY (default: zenov2/registry.txt under
// the user's configuration folder), written atomically under a lock file. What the user
// stored is never lost to a fault:
// - a file that exists but cannot be read is never replaced in this run: writes fail;
// - a write that cannot get the lock in time fails;
// - a damaged file is copied aside whole, and what could be read of it stays in use; the
//   program tells the user once (takeDamagedCopy).
//
// Keys are paths with "\" between the parts ("Software\Tessel\ZenoV2\CPS"); a leading "\"
// is ignored. Keys and value names compare without regard to case.
class SettingsStore {
public:
    // The program's own key; sections are its subkeys.
    static QString appKey() { return QStringLiteral("Software\\Tessel\\ZenoV2"); }
    static QString sectionKey(const QString& section) { return appKey() + u'\\' + section; }

    static QString filePath();
    // How long an operation waits for another one's lock (5 seconds unless set).
    static void setLockWait(int milliseconds);
    // Where a damaged file was kept aside, once: later calls answer nothing until another
    // damaged file is met.
    static std::optional<QString> takeDamagedCopy();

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
