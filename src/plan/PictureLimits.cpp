/*
 * Checks a picture's size against the side and pixel limits, and words the refusal the user sees.
 */
#include "plan/PictureLimits.h"

// In double, 20000 × 20000 = 4e8 is compared without overflow and is refused, although each side
// fits.
bool PictureLimits::fits(QSizeF size) {
    // Negated so that a size that is not a number does not fit either.
    return !(size.width() > MaxSide || size.height() > MaxSide || !(size.width() >= 0) ||
             !(size.height() >= 0) || size.width() * size.height() > double(MaxPixels));
}

// MaxPixels / 10000 gives the count in units of ten thousand: 200,000,000 becomes 20000.
QString PictureLimits::tooLargeMessage(const QString& fileName, QSize size) {
    const QString what = fileName.isEmpty() ? QStringLiteral("クリップボードの画像")
                                            : QStringLiteral("ファイル %1 の画像").arg(fileName);
    return QStringLiteral("%1は %2 × %3 ピクセルあり、大きすぎて開けません。"
                          "開けるのは幅と高さが %4 ピクセルまで、全体で %5 万画素までの画像です。")
        .arg(what)
        .arg(size.width())
        .arg(size.height())
        .arg(MaxSide)
        .arg(MaxPixels / 10000);
}
