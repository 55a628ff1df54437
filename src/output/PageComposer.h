#pragma once

#include "render/SceneComposer.h"

#include <QDate>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <QVector>

class QPainter;

// What the title block under the plan says.
struct TitleBlock {
    QString planName; // the plan's file name without its folder
    QDate date;
    int northOffset = 0;
    QString declination; // the declination field's text
    QString place;       // where that declination holds; may be empty
    // Where and how it was computed ("北緯35.6812° 東経139.7671° WMM2025 2026-12-17"); said
    // instead of the place when set.
    QString declinationOrigin;
    QString lineSet;         // the direction-line set's name
    QString area;            // the kept outline's floor area; empty without a scale
    bool markMetres = false; // the table's distances are in metres
    // The 方位一覧, one list of cells a mark (headers not included); none prints no table.
    QVector<QStringList> markRows;
};

// One sheet of paper: the scene fitted into the printable area above a title block. The plan
// is an image; lines, labels and rose are drawn as vector graphics (SceneComposer::paint), one
// scene pixel being 1/96 inch, so labels print at the size the screen gives them and a scene
// larger than the paper is scaled down to fit. The marks' table follows below the plan as text
// when it fits there at the plan's size, else on the pages after it. The PDF file and the
// printer get the same pages.
class PageComposer {
public:
    static constexpr qreal MarginMm = 10.0;
    static constexpr qreal UnitsPerInch = 96.0;

    // A4 or A3, portrait or landscape: landscape when the scene is wider than tall; A4 when
    // the scene fits on it at one pixel per 1/96 inch with the title block, else A3 (on which
    // it is scaled down if it still does not fit).
    static QPageLayout layoutFor(QSize sceneArea);

    // Paints the page on a painter open on a paged device (PDF writer, printer, preview),
    // whose page layout is already set. The result is the line drawing's.
    static OverlayResult paint(QPainter& painter, const SceneState& scene, const TitleBlock& title);
    // Whether the marks' table goes below the plan on the first page of that size (in 1/96
    // inch); false when it has a page of its own or there is none.
    static bool tableBelowPlan(QSize sceneArea, int markRows, QSizeF page);

    // The title block's two rows.
    static QStringList titleRows(const TitleBlock& title);
    // The scene as it goes onto paper of the given size (in 1/96 inch): scaled down to fit,
    // white where no plan lies, the rose kept inside.
    static SceneState fitted(const SceneState& scene, QSizeF room);
};
