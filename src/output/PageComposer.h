#pragma once

#include "plan/PdfUnderlay.h"
#include "render/SceneComposer.h"
#include "work/PrintSettings.h"

#include <QDate>
#include <QImage>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

class PdfDrawing;
class QPainter;
struct PlanSource;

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

    QString client;     // the client or the house
    QString consultant; // who advised
    QString note;       // free text; its line breaks print as spaces
    // The name of the method the centre was measured with; empty when it was set by hand.
    QString centreMethod;
    PaperScale paperScale = PaperScale::Fit;
    // The resolution a plan pixel has on paper at 原寸, in dots per inch.
    qreal planDpi = 150.0;
    // The real millimetres one plan pixel stands for, when the user stated the plan's scale.
    std::optional<long double> planMmPerPixel;
};

// One sheet of paper: the scene in the printable area above a title block. Lines, labels and
// rose are drawn as vector graphics (SceneComposer::paint), one scene pixel being 1/96 inch, so
// labels print at the size the screen gives them; the plan is fitted to the paper or printed
// at its own resolution (PaperScale), and the centre, the markers and the pins keep a size of
// a few millimetres whatever the plan's scale. The marks' table follows below the plan as text
// when it fits there at the plan's size, else on the pages after it. The PDF file and the
// printer get the same pages.
class PageComposer {
public:
    static constexpr qreal MarginMm = 10.0;
    static constexpr qreal UnitsPerInch = 96.0;

    // The resolution of a plan that states none.
    static constexpr qreal DefaultPlanDpi = 150.0;

    // A4 or A3, portrait or landscape: landscape when the scene is wider than tall; A4 when
    // the scene fits on it at one pixel per 1/96 inch with the title block, else A3 (on which
    // it is scaled down if it still does not fit).
    static QPageLayout layoutFor(QSize sceneArea);
    // The paper for the page the title asks for: at 原寸 the smallest of A4 and A3, upright or
    // lying, that holds the plan at its resolution and the title block; otherwise, and when
    // even A3 is too small, as above.
    static QPageLayout layoutFor(QSize sceneArea, const TitleBlock& title);
    // The same for a scene: at 原寸 what it shows of the plan, in plan pixels, decides.
    static QPageLayout layoutFor(const SceneState& scene, const TitleBlock& title);
    // How many plan pixels the scene's area spans (its area without a plan).
    static QSize planPixels(const SceneState& scene);
    // That smallest paper at 原寸; none when even A3 cannot hold the plan.
    static std::optional<QPageLayout> actualLayout(QSize planSize, qreal dpi,
                                                   const TitleBlock& title);
    // The paper of a page that shows planSize plan pixels when the title asks for 原寸: that
    // smallest paper at the plan's resolution. None when it asks for 用紙に合わせる, and none
    // when even A3 cannot hold the plan: the page then falls back to 用紙に合わせる, and
    // tooLarge says so, for the caller to tell the user or ask.
    static std::optional<QPageLayout> actualPaper(QSize planSize, const TitleBlock& title,
                                                  bool* tooLarge = nullptr);
    // The same for a scene, which stands for what it shows of the plan; none without a plan.
    static std::optional<QPageLayout> actualPaper(const SceneState& scene, const TitleBlock& title,
                                                  bool* tooLarge = nullptr);
    // What the user is told when the plan is too large for A3 at 原寸, and the question that
    // offers 用紙に合わせる instead.
    static QString tooLargeForA3Message();
    static QString tooLargeForA3Question();

    // The resolution a plan pixel prints at on 原寸: the page's for a PDF plan, the one the
    // picture file states, else DefaultPlanDpi.
    static qreal planDpi(const QImage& plan, const PlanSource& source);
    // The scale the title block gives: "原寸 1:n" when printed at 原寸 with a stated plan
    // scale, "原寸" without one, else "用紙に合わせる".
    static QString scaleText(const TitleBlock& title);

    // Draws the plan itself into its rectangle on paper: a PDF plan as its page's vector
    // drawing (turned by quarter turns clockwise as the plan was) when there is one, else the
    // picture pixel for pixel and without loss.
    static void paintPlanOnPaper(QPainter& painter, const QImage& plan, const PdfDrawing* drawing,
                                 const QRectF& target, int turn = 0);

    // Paints the page on a painter open on a paged device (PDF writer, printer, preview),
    // whose page layout is already set. The result is the line drawing's. With planLeftOut,
    // the plan is not drawn: its room is left bare, for the PDF plan's own page to be put
    // under it, and planLeftOut says where, in the device's pixels (its clip stays empty
    // without a plan).
    static OverlayResult paint(QPainter& painter, const SceneState& scene, const TitleBlock& title,
                               PdfUnderlay::Placement* planLeftOut = nullptr);
    // Whether the marks' table goes below the plan on the first page of that size (in 1/96
    // inch); false when it has a page of its own or there is none.
    static bool tableBelowPlan(QSize sceneArea, int markRows, QSizeF page, int titleRows = 2);

    // The title block's rows: plan and date; north, declination and lines; who, the centre
    // and the scale; the note when there is one.
    static QStringList titleRows(const TitleBlock& title);
    // The scene as it goes onto paper of the given size (in 1/96 inch): scaled down to fit,
    // white where no plan lies, the rose kept inside.
    static SceneState fitted(const SceneState& scene, QSizeF room);
    // The scene at a fixed factor from scene pixels to 1/96 inch (96/dpi at 原寸).
    static SceneState scaledBy(const SceneState& scene, qreal factor);

private:
    // What every scene on paper shares once its area and view are set.
    static SceneState onPaper(SceneState out, const SceneState& scene, qreal f);
};
