// Code page 932 both ways. Any bytes decode; text that came from bytes and has a code
// everywhere encodes to bytes that decode to the same text. Any text encodes, and the byte
// count agrees with the bytes. The first byte chooses: bytes (even) or UTF-16 text (odd).

#include "FuzzSupport.h"
#include "platform/Cp932.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzSupport::startQt(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return -1;
    const QByteArray rest = FuzzSupport::bytesOf(data + 1, size - 1);
    if (data[0] % 2 == 0) {
        const QString text = Cp932::decode(rest);
        if (Cp932::isValid(rest))
            FuzzSupport::require(!text.contains(QChar::ReplacementCharacter));
        if (Cp932::canEncode(text)) {
            const QByteArray encoded = Cp932::encode(text);
            FuzzSupport::require(Cp932::isValid(encoded));
            FuzzSupport::require(Cp932::decode(encoded) == text);
        }
        return 0;
    }
    QString text(rest.size() / 2, Qt::Uninitialized);
    std::memcpy(text.data(), rest.constData(), size_t(text.size()) * sizeof(QChar));
    qsizetype unencodable = -2;
    const QByteArray encoded = Cp932::encode(text, &unencodable);
    FuzzSupport::require(unencodable >= -1 && unencodable < text.size());
    FuzzSupport::require((unencodable == -1) == Cp932::canEncode(text));
    FuzzSupport::require(Cp932::byteLength(text) == encoded.size());
    if (unencodable == -1) {
        // Several characters may share one code, so the text that comes back may differ,
        // but it encodes to the same bytes.
        FuzzSupport::require(Cp932::encode(Cp932::decode(encoded)) == encoded);
    }
    return 0;
}
