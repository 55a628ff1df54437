#pragma once

#include <QByteArray>
#include <QString>

// Code page 932 (Shift-JIS as Windows defines it) at the edges of the program: files,
// byte-length rules and anything that counts bytes of a text.
namespace Cp932 {

QByteArray encode(const QString& text);
// Bytes that are not valid code page 932 decode to U+FFFD; this never fails.
QString decode(const QByteArray& bytes);
// Number of bytes the text takes in code page 932.
int byteLength(const QString& text);
// True for the first byte of a two-byte character.
bool isLeadByte(unsigned char byte);
// True when the bytes form valid code page 932 text.
bool isValid(const QByteArray& bytes);

} // namespace Cp932
