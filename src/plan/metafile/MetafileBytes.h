#pragma once

#include <QByteArrayView>
#include <QtGlobal>

#include <cstring>

// Little-endian field reads from metafile bytes. Callers check the bounds first; these only
// avoid unaligned access.
namespace MetafileBytes {

inline quint16 readU16(QByteArrayView data, qsizetype at) {
    quint16 v;
    std::memcpy(&v, data.data() + at, 2);
    return v;
}

inline quint32 readU32(QByteArrayView data, qsizetype at) {
    quint32 v;
    std::memcpy(&v, data.data() + at, 4);
    return v;
}

inline qint32 readI32(QByteArrayView data, qsizetype at) {
    return qint32(readU32(data, at));
}

} // namespace MetafileBytes
