#include "platform/Cp932.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

const char* converterName() {
    static const char* name = [] {
        for (const char* candidate : {"windows-31j", "cp932", "Shift_JIS"}) {
            QStringEncoder probe(candidate);
            if (probe.isValid())
                return candidate;
        }
        return "Shift_JIS";
    }();
    return name;
}

// Characters that Linux input methods and other converters give for characters of the code
// page under another code point (the JIS mapping of the same glyph): written as the code
// page's own character, so reading the file gives that one back.
QChar codePageTwin(QChar c) {
    switch (c.unicode()) {
    case 0x301C:
        return QChar(0xFF5E); // wave dash → full-width tilde, 0x8160
    case 0x2016:
        return QChar(0x2225); // double vertical line → parallel to, 0x8161
    case 0x2212:
        return QChar(0xFF0D); // minus sign → full-width hyphen-minus, 0x817C
    case 0x00A2:
        return QChar(0xFFE0); // cent sign, 0x8191
    case 0x00A3:
        return QChar(0xFFE1); // pound sign, 0x8192
    case 0x00AC:
        return QChar(0xFFE2); // not sign, 0x81CA
    case 0x2014:
        return QChar(0x2015); // em dash → horizontal bar, 0x815C
    default:
        return c;
    }
}

QString withCodePageTwins(const QString& text) {
    QString out = text;
    for (QChar& c : out)
        c = codePageTwin(c);
    return out;
}

// The converter's table swaps three control codes of the single-byte half (0x1A, 0x1C and
// 0x7F) where the code page maps every byte below 0x80 to itself. Characters handed to the
// encoder are swapped first so that the bytes come out as themselves; decoding never gives
// bytes below 0x80 to the converter at all.
QString forConverter(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        switch (c.unicode()) {
        case 0x1A:
            c = QChar(0x1C); // encodes as 0x1A
            break;
        case 0x1C:
            c = QChar(0x7F); // encodes as 0x1C
            break;
        case 0x7F:
            c = QChar(0x1A); // encodes as 0x7F
            break;
        default:
            break;
        }
    }
    return out;
}

} // namespace

namespace Cp932 {

QByteArray encode(const QString& text) {
    QStringEncoder encoder(converterName());
    return encoder.encode(forConverter(withCodePageTwins(text)));
}

QByteArray encode(const QString& text, qsizetype* unencodable) {
    const QByteArray bytes = encode(text);
    // A character has a code when it comes back from its bytes; the substitute does not. The
    // replacement character itself encodes as the substitute, so it never has a code.
    const QString wanted = withCodePageTwins(text);
    qsizetype bad = -1;
    if (decode(bytes) != wanted || wanted.contains(QChar::ReplacementCharacter)) {
        for (qsizetype i = 0; i < wanted.size() && bad < 0;) {
            const qsizetype n = wanted.at(i).isHighSurrogate() && i + 1 < wanted.size() ? 2 : 1;
            const QString ch = wanted.mid(i, n);
            if (ch == QChar::ReplacementCharacter || decode(encode(ch)) != ch)
                bad = i;
            i += n;
        }
    }
    if (unencodable)
        *unencodable = bad;
    return bytes;
}

bool canEncode(const QString& text) {
    qsizetype bad = -1;
    encode(text, &bad);
    return bad < 0;
}

QString firstUnencodable(const QString& text) {
    qsizetype bad = -1;
    encode(text, &bad);
    if (bad < 0)
        return {};
    return text.mid(bad, text.at(bad).isHighSurrogate() && bad + 1 < text.size() ? 2 : 1);
}

QString decode(const QByteArray& bytes) {
    // Bytes below 0x80 are their own characters. Runs of well-formed other bytes go to the
    // converter; every stray byte (a lone lead byte, a bad trail byte, an undefined single
    // byte) becomes U+FFFD.
    QString out;
    out.reserve(bytes.size());
    auto flush = [&](qsizetype from, qsizetype to) {
        if (from >= to)
            return;
        const QByteArray run = bytes.mid(from, to - from);
        QStringDecoder decoder(converterName(), QStringConverter::Flag::Stateless);
        QString text = decoder.decode(run);
        // The run holds no byte below 0x80, so a control code here is the converter's
        // substitute for a pair it has no character for.
        for (QChar& c : text) {
            if (c.unicode() < 0x80)
                c = QChar::ReplacementCharacter;
        }
        out += text;
    };
    qsizetype runStart = 0;
    qsizetype i = 0;
    const qsizetype n = bytes.size();
    while (i < n) {
        const auto b = static_cast<unsigned char>(bytes.at(i));
        if (isLeadByte(b)) {
            const bool trailOk = i + 1 < n && [&] {
                const auto t = static_cast<unsigned char>(bytes.at(i + 1));
                return (t >= 0x40 && t <= 0x7E) || (t >= 0x80 && t <= 0xFC);
            }();
            if (trailOk) {
                i += 2;
                continue;
            }
        } else if (b < 0x80) {
            flush(runStart, i);
            out += QChar(b);
            ++i;
            runStart = i;
            continue;
        } else if (b >= 0xA1 && b <= 0xDF) {
            ++i;
            continue;
        }
        flush(runStart, i);
        out += QChar::ReplacementCharacter;
        ++i;
        runStart = i;
    }
    flush(runStart, n);
    return out;
}

int byteLength(const QString& text) {
    return int(encode(text).size());
}

bool isLeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool isValid(const QByteArray& bytes) {
    return !decode(bytes).contains(QChar::ReplacementCharacter);
}

} // namespace Cp932
