#pragma once

// Start-up shared by the fuzzing harnesses, under libFuzzer and under the replay program.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace FuzzSupport {

// The players draw text, which needs a GUI application; no window is ever shown.
inline void startQt(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QGuiApplication app(*argc, *argv);
}

// A broken promise of the code under test: stop here so that the fuzzer keeps the input.
inline void require(bool condition) {
    if (!condition)
        std::abort();
}

// A folder of this process's own for the files a harness writes; gone when it ends.
inline QString scratchFolder() {
    static QTemporaryDir dir;
    require(dir.isValid());
    return dir.path() + u'/';
}

inline QByteArray bytesOf(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

inline QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    require(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size());
}

// The input as a file of that name in the scratch folder; its path.
inline QString scratchFile(const QString& name, const QByteArray& bytes) {
    const QString path = scratchFolder() + name;
    writeFile(path, bytes);
    return path;
}

// Empties a folder, so that every input starts from the same files.
inline void clearFolder(const QString& folder) {
    QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        dir.remove(name);
}

} // namespace FuzzSupport
