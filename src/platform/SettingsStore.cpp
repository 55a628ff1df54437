#include "platform/SettingsStore.h"

#include "platform/NumberText.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>
#include <QStringDecoder>

#include <map>
#include <utility>

namespace {

const QByteArray kMagic = "ZENOV2 SETTINGS 1";

// Case-insensitive key for the maps; the stored spelling is kept beside it.
QString fold(const QString& s) {
    return s.toCaseFolded();
}

struct Value {
    QString name;
    QString data;
};
struct Key {
    QString name;
    std::map<QString, Value> values; // folded name -> value, in sorted order
};
using Tree = std::map<QString, Key>; // folded key path -> key

QString normalizeKey(QString key) {
    key.replace(u'/', u'\\');
    while (key.startsWith(u'\\'))
        key.remove(0, 1);
    while (key.endsWith(u'\\'))
        key.chop(1);
    return key;
}

QString escape(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (QChar c : s) {
        switch (c.unicode()) {
        case '\\':
            out += QStringLiteral("\\\\");
            break;
        case '"':
            out += QStringLiteral("\\\"");
            break;
        case '\r':
            out += QStringLiteral("\\r");
            break;
        case '\n':
            out += QStringLiteral("\\n");
            break;
        case '\t':
            out += QStringLiteral("\\t");
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Reads a quoted string starting at pos (at the opening quote); false when malformed.
bool readQuoted(const QString& line, int& pos, QString& out) {
    if (pos >= line.size() || line.at(pos) != u'"')
        return false;
    ++pos;
    out.clear();
    while (pos < line.size()) {
        QChar c = line.at(pos++);
        if (c == u'"')
            return true;
        if (c == u'\\') {
            if (pos >= line.size())
                return false;
            QChar e = line.at(pos++);
            switch (e.unicode()) {
            case '\\':
                out += u'\\';
                break;
            case '"':
                out += u'"';
                break;
            case 'r':
                out += u'\r';
                break;
            case 'n':
                out += u'\n';
                break;
            case 't':
                out += u'\t';
                break;
            default:
                return false;
            }
        } else {
            out += c;
        }
    }
    return false;
}

// Reads every well-formed value under a well-formed section header into tree and answers
// whether the whole file was well formed. A damaged line is skipped; the values below a
// damaged header are skipped too, as their section is not known.
bool parse(const QByteArray& bytes, Tree& tree) {
    const QList<QByteArray> lines = bytes.split('\n');
    bool clean = lines.first().trimmed() == kMagic;
    Key* current = nullptr;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QStringDecoder decode(QStringDecoder::Utf8);
        QString line = decode(lines.at(i));
        if (decode.hasError()) {
            clean = false;
            continue;
        }
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[')) {
            if (!line.endsWith(u']')) {
                clean = false;
                current = nullptr;
                continue;
            }
            const QString name = normalizeKey(line.mid(1, line.size() - 2));
            Key& key = tree[fold(name)];
            if (key.name.isEmpty())
                key.name = name;
            current = &key;
            continue;
        }
        int pos = 0;
        QString name, data;
        const bool nameRead =
            current && readQuoted(line, pos, name) && pos < line.size() && line.at(pos) == u'=';
        if (!nameRead || !readQuoted(line, ++pos, data) || pos != line.size()) {
            clean = false;
            continue;
        }
        current->values[fold(name)] = Value{name, data};
    }
    return clean;
}

QByteArray serialize(const Tree& tree) {
    QString out = QString::fromUtf8(kMagic) + u'\n';
    for (const auto& [folded, key] : tree) {
        out += u'\n' + QStringLiteral("[") + key.name + QStringLiteral("]\n");
        for (const auto& [vf, value] : key.values)
            out += u'"' + escape(value.name) + QStringLiteral("\"=\"") + escape(value.data) +
                   QStringLiteral("\"\n");
    }
    return out.toUtf8();
}

// What this run has learnt about store files, by path.
struct RunState {
    // Files this run must never replace: they could not be read, or a damaged one could not
    // be kept aside.
    QSet<QString> untouchable;
    // Damaged files copied aside whose place could not yet be given the readable part.
    QSet<QString> awaitingRepair;
    // The last damaged file kept aside, until the program takes the notice.
    std::optional<QString> pendingNotice;
    int lockWait = 5000;
};

RunState& runState() {
    static RunState state;
    return state;
}

// A free name beside the store file for a damaged copy.
QString asidePath(const QString& path) {
    const QString base =
        path + QStringLiteral(".damaged-") +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss-zzz"));
    QString aside = base;
    for (int n = 1; QFileInfo::exists(aside); ++n)
        aside = base + u'-' + QString::number(n);
    return aside;
}

// One opened store: loads on construction, saves on demand. A damaged file is copied aside
// whole and replaced by what could be read of it.
class Session {
public:
    Session() : path_(SettingsStore::filePath()), lock_(path_ + QStringLiteral(".lock")) {
        QDir().mkpath(QFileInfo(path_).absolutePath());
        lock_.setStaleLockTime(5000);
        locked_ = lock_.tryLock(runState().lockWait);
        QFile file(path_);
        if (!file.exists())
            return;
        QByteArray bytes;
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
        if (!file.isOpen() || file.error() != QFileDevice::NoError) {
            // Replacing it would lose whatever it holds; this run stays with the defaults.
            runState().untouchable.insert(path_);
            return;
        }
        file.close();
        if (bytes.isEmpty() || parse(bytes, tree_))
            return;
        if (locked_)
            keepDamagedAside();
    }
    ~Session() {
        if (locked_)
            lock_.unlock();
    }
    Tree& tree() { return tree_; }
    bool save() {
        if (!locked_ || runState().untouchable.contains(path_))
            return false;
        QSaveFile file(path_);
        const QByteArray bytes = serialize(tree_);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return false;
        return file.commit();
    }

private:
    void keepDamagedAside() {
        RunState& run = runState();
        if (!run.awaitingRepair.contains(path_)) {
            const QString aside = asidePath(path_);
            if (!QFile::copy(path_, aside)) {
                run.untouchable.insert(path_);
                return;
            }
            run.awaitingRepair.insert(path_);
            run.pendingNotice = aside;
        }
        // Should this fail, the damaged file stays in place, already copied, and the next
        // write tries again.
        if (save())
            run.awaitingRepair.remove(path_);
    }

    QString path_;
    QLockFile lock_;
    bool locked_ = false;
    Tree tree_;
};

// Reads take no lock: every write renames a complete new file into place, so a reader sees
// the old file or the new one whole. Locking cost a synced lock file per read, dozens of
// them at start. A file that does not read cleanly goes through a locked session, which
// sets a damaged one aside as before.
Tree readTree() {
    QFile file(SettingsStore::filePath());
    if (!file.exists())
        return {};
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        Tree tree;
        if (file.error() == QFileDevice::NoError && (bytes.isEmpty() || parse(bytes, tree)))
            return tree;
    }
    Session session;
    return session.tree();
}

const Value* find(Tree& tree, const QString& key, const QString& name) {
    auto k = tree.find(fold(normalizeKey(key)));
    if (k == tree.end())
        return nullptr;
    auto v = k->second.values.find(fold(name));
    return v == k->second.values.end() ? nullptr : &v->second;
}

} // namespace

QString SettingsStore::filePath() {
    const QByteArray env = qgetenv("ZENOV2_REGISTRY");
    if (!env.isEmpty())
        return QString::fromLocal8Bit(env);
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/zenov2/registry.txt");
}

void SettingsStore::setLockWait(int milliseconds) {
    runState().lockWait = milliseconds;
}

std::optional<QString> SettingsStore::takeDamagedCopy() {
    return std::exchange(runState().pendingNotice, std::nullopt);
}

std::optional<QString> SettingsStore::readString(const QString& key, const QString& name) {
    Tree tree = readTree();
    if (const Value* v = find(tree, key, name))
        return v->data;
    return std::nullopt;
}

bool SettingsStore::writeString(const QString& key, const QString& name, const QString& value) {
    Session session;
    const QString normal = normalizeKey(key);
    Key& k = session.tree()[fold(normal)];
    if (k.name.isEmpty())
        k.name = normal;
    Value& v = k.values[fold(name)];
    if (v.name.isEmpty())
        v.name = name;
    v.data = value;
    return session.save();
}

int SettingsStore::readInteger(const QString& key, const QString& name, int def) {
    const auto text = readString(key, name);
    if (!text)
        return def;
    return NumberText::toInt(*text).value_or(def);
}

bool SettingsStore::writeInteger(const QString& key, const QString& name, int value) {
    return writeString(key, name, QString::number(value));
}

bool SettingsStore::readBool(const QString& key, const QString& name, bool def) {
    const auto text = readString(key, name);
    if (text == QStringLiteral("1"))
        return true;
    if (text == QStringLiteral("0"))
        return false;
    return def;
}

bool SettingsStore::writeBool(const QString& key, const QString& name, bool value) {
    return writeString(key, name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool SettingsStore::deleteValue(const QString& key, const QString& name) {
    Session session;
    auto k = session.tree().find(fold(normalizeKey(key)));
    if (k == session.tree().end() || k->second.values.erase(fold(name)) == 0)
        return false;
    return session.save();
}

bool SettingsStore::keyExists(const QString& key) {
    return readTree().count(fold(normalizeKey(key))) > 0;
}

bool SettingsStore::createKey(const QString& key) {
    if (keyExists(key))
        return true;
    Session session;
    const QString normal = normalizeKey(key);
    auto found = session.tree().find(fold(normal));
    if (found != session.tree().end())
        return true;
    session.tree()[fold(normal)].name = normal;
    return session.save();
}

QStringList SettingsStore::valueNames(const QString& key) {
    Tree tree = readTree();
    QStringList names;
    auto k = tree.find(fold(normalizeKey(key)));
    if (k != tree.end())
        for (const auto& [f, v] : k->second.values)
            names << v.name;
    return names;
}
