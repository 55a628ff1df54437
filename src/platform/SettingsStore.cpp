#include "platform/SettingsStore.h"

#include "platform/NumberText.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <map>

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

bool parse(const QByteArray& bytes, Tree& tree) {
    const QString text = QString::fromUtf8(bytes);
    const QStringList lines = text.split(u'\n');
    if (lines.isEmpty() || lines.first().trimmed().toUtf8() != kMagic)
        return false;
    Key* current = nullptr;
    for (int i = 1; i < lines.size(); ++i) {
        QString line = lines.at(i);
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[')) {
            if (!line.endsWith(u']'))
                return false;
            const QString name = normalizeKey(line.mid(1, line.size() - 2));
            Key& key = tree[fold(name)];
            if (key.name.isEmpty())
                key.name = name;
            current = &key;
            continue;
        }
        if (!current)
            return false;
        int pos = 0;
        QString name, data;
        if (!readQuoted(line, pos, name) || pos >= line.size() || line.at(pos) != u'=')
            return false;
        ++pos;
        if (!readQuoted(line, pos, data) || pos != line.size())
            return false;
        current->values[fold(name)] = Value{name, data};
    }
    return true;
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

// One opened store: loads on construction (setting aside a damaged file), saves on demand.
class Session {
public:
    Session() : path_(SettingsStore::filePath()), lock_(path_ + QStringLiteral(".lock")) {
        QDir().mkpath(QFileInfo(path_).absolutePath());
        lock_.setStaleLockTime(5000);
        locked_ = lock_.tryLock(5000);
        QFile file(path_);
        if (!file.exists() || !file.open(QIODevice::ReadOnly))
            return;
        const QByteArray bytes = file.readAll();
        file.close();
        if (bytes.isEmpty() || parse(bytes, tree_))
            return;
        tree_.clear();
        const QString aside =
            path_ + QStringLiteral(".damaged-") +
            QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss-zzz"));
        QFile::rename(path_, aside);
    }
    ~Session() {
        if (locked_)
            lock_.unlock();
    }
    Tree& tree() { return tree_; }
    bool save() {
        QSaveFile file(path_);
        const QByteArray bytes = serialize(tree_);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return false;
        return file.commit();
    }

private:
    QString path_;
    QLockFile lock_;
    bool locked_ = false;
    Tree tree_;
};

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

std::optional<QString> SettingsStore::readString(const QString& key, const QString& name) {
    Session session;
    if (const Value* v = find(session.tree(), key, name))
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
    Session session;
    return session.tree().count(fold(normalizeKey(key))) > 0;
}

bool SettingsStore::createKey(const QString& key) {
    Session session;
    const QString normal = normalizeKey(key);
    auto found = session.tree().find(fold(normal));
    if (found != session.tree().end())
        return true;
    session.tree()[fold(normal)].name = normal;
    return session.save();
}

QStringList SettingsStore::valueNames(const QString& key) {
    Session session;
    QStringList names;
    auto k = session.tree().find(fold(normalizeKey(key)));
    if (k != session.tree().end())
        for (const auto& [f, v] : k->second.values)
            names << v.name;
    return names;
}
