#pragma once

#include <QString>

#include <array>

// Fixed message texts, indexed from 0. Entries 1 and 5 to 7 are suffixes shown after the
// text they speak of, so each begins with a space.
inline const std::array<QString, 10> MessageTexts = {
    QString(),
    QStringLiteral(" が見つかりません。"),
    QString(),
    QString(),
    QString(),
    QStringLiteral(" は設定可能な数値ではありません"),
    QStringLiteral(" は設定可能最小値より小さな値です"),
    QStringLiteral(" は設定可能最大値より大きな値です"),
    QString(),
    QStringLiteral("重心を求める領域を指定していません"),
};

// Captions of the centroid button: its normal caption, then the progress of the scans.
inline const std::array<QString, 5> CentroidCaptions = {
    QStringLiteral("重心算出"), QStringLiteral(">>"),       QStringLiteral(">>>>"),
    QStringLiteral(">>>>>>"),   QStringLiteral(">>>>>>>>"),
};
