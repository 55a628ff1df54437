#pragma once

// Checks shared by the metafile tests; the files themselves come from MetafileBuilders.

#include "MetafileBuilders.h"
#include "plan/metafile/MetafilePlayer.h"

#include <QImage>

#include <gtest/gtest.h>

namespace MetafileFixtures {

using namespace MetafileBuilders;

inline QColor pixel(const QImage& img, int x, int y) {
    return QColor(img.pixel(x, y));
}

// True when some pixel in the rectangle differs from white.
inline bool anyInk(const QImage& img, int x0, int y0, int x1, int y1) {
    for (int y = qMax(0, y0); y <= qMin(img.height() - 1, y1); ++y)
        for (int x = qMax(0, x0); x <= qMin(img.width() - 1, x1); ++x)
            if (img.pixel(x, y) != qRgb(255, 255, 255))
                return true;
    return false;
}

// Plays a file that must play without an error.
inline QImage play(const QByteArray& bytes) {
    const MetafilePlayer::Result r = MetafilePlayer::render(bytes);
    EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    return r.image;
}

} // namespace MetafileFixtures
