#pragma once

#include <QByteArray>
#include <QString>

// Code page 932 (Shift-JIS as Windows defines it) at the edges of the program: files,
// byte-length rules and anything that counts bytes of a text.
namespace Cp932 {

// Characters that stand for one of the code page's own under another code point (〜 U+301C,
// ‖ U+2016, − U+2212, ¢, £, ¬, — U+2014) are written as that character; reading gives the
// code page's own character back.
// Every character without a code of its own comes out as the converter's substitute;
// canEncode and the second form say whether that happened. Nothing else may guess at the
// substitute's bytes.
QByteArray encode(const QString& text);
// As encode; unencodable receives the index of the first character that has no code in
// code page 932, or -1 when every character has one.
QByteArray encode(const QString& text, qsizetype* unencodable);
// True when every character of the text has a code in code page 932.
bool canEncode(const QString& text);
// The first character of the text (both halves of a surrogate pair) that has no code in code
// page 932, or the empty text when every character has one.
QString firstUnencodable(const QString& text);
// Bytes that are not valid code page 932 decode to U+FFFD; this never fails.
QString decode(const QByteArray& bytes);
// Number of bytes the text takes in code page 932.
int byteLength(const QString& text);
// True for the first byte of a two-byte character.
bool isLeadByte(unsigned char byte);
// True when the bytes form valid code page 932 text.
bool isValid(const QByteArray& bytes);

} // namespace Cp932
