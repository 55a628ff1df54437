#pragma once

#include <QColor>
#include <QFont>
#include <QString>

// A label font as the settings keep it, four values under one key: Size (points), Style
// (bold 1, italic 2, underline 4, strike-out 8), Name (the face) and Color. Plain data, so
// that a program without windows reads the font exactly as a form's label restores it.
struct StoredFont {
    QFont font;
    QColor color;

    // The font under the key. A missing Size, Name or Color keeps that of the given font and
    // colour; a missing Style reads as 0, a plain font. A size of 0 or less would not make a
    // font, so the given size stays.
    static StoredFont read(const QString& key, const StoredFont& defaults);
    // Writes the four values; stops at the first that cannot be written and names it.
    bool write(const QString& key, QString* failedName = nullptr) const;
};
