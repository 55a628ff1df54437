/*
 * Lays out a printed page in units of 1/UnitsPerInch inch. The plan goes at the top, centred
 * sideways: either scaled so one plan pixel is 1/dpi inch (原寸), or fitted into the room left above
 * the title block. The title block runs across the bottom. The mark table goes under the plan, or
 * onto pages of its own. actualLayout and layoutFor choose paper from the same title height and
 * gap that paint later measures, trying A4 before A3. onPaper strips screen-only state from a
 * scaled copy of the scene, and SceneComposer::paint draws the overlays over the plan.
 */
#include "output/PageComposer.h"

#include "plan/PdfDrawing.h"
#include "plan/PdfPagePlacing.h"
#include "plan/PlanSource.h"
#include "platform/Fonts.h"
#include "reading/MarkTable.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal TitlePixelSize = 12.0; // 9 points at 96 units per inch
// Space between the title frame and its text; a table row keeps half of it above and half below.
constexpr qreal TitlePadding = 4.0;
constexpr qreal TitleGap = 8.0;

QFont titleFont() {
    return Fonts::pixelFont(Fonts::Gothic, int(TitlePixelSize));
}

// With a line spacing of 15 units, 4 rows give 4 * 15 + 2 * 4 = 68 units.
qreal titleHeight(int rows) {
    return rows * QFontMetricsF(titleFont()).lineSpacing() + 2 * TitlePadding;
}

// The centre mark and the markers are about this wide on paper, in 1/96 inch.
constexpr qreal CentreMarkRadius = 5.0;

qreal tableRowHeight() {
    // 2 * TitlePadding / 2 is one padding, so a table row is one line spacing plus 4 units.
    return QFontMetricsF(titleFont()).lineSpacing() + 2 * TitlePadding / 2;
}

qreal tableHeight(int rows) {
    // The header row counts too: 3 marks take 4 row heights. No marks take no room at all.
    return rows > 0 ? (rows + 1) * tableRowHeight() : 0;
}

// Draws the header and rows[first, first + count) with the top left at `at`; the columns as
// wide as their widest cell.
void drawTable(QPainter& painter, QPointF at, qreal width, const QVector<QStringList>& rows,
               int first, int count, bool metres) {
    const QFont font = titleFont();
    const QFontMetricsF fm(font);
    const QStringList headers = MarkTable::headers(metres);
    QVector<qreal> widths(headers.size());
    // Widths come from every row, not only rows[first, first + count), so each page of a split
    // table has the same columns. Four paddings widen each column beyond its text.
    for (int c = 0; c < headers.size(); ++c) {
        widths[c] = fm.horizontalAdvance(headers[c]);
        for (const QStringList& row : rows)
            widths[c] = std::max(widths[c], fm.horizontalAdvance(row.value(c)));
        widths[c] += 4 * TitlePadding;
    }
    qreal total = 0;
    for (qreal w : widths)
        total += w;
    // A table wider than the page gives its columns a share each.
    if (total > width)
        for (qreal& w : widths)
            w *= width / total;
    total = std::min(total, width);

    painter.save();
    painter.setFont(font);
    QPen rule(Qt::black);
    rule.setWidthF(0.5);
    painter.setPen(rule);
    painter.setBrush(Qt::NoBrush);
    const qreal h = tableRowHeight();
    const auto line = [&](const QStringList& cells, qreal y) {
        qreal x = at.x();
        for (int c = 0; c < widths.size(); ++c) {
            const QRectF cell(x, y, widths[c], h);
            painter.drawRect(cell);
            // Numbers line up on the right, words on the left.
            const Qt::Alignment align =
                c >= MarkTable::AngleColumn && y > at.y() ? Qt::AlignRight : Qt::AlignLeft;
            painter.drawText(cell.adjusted(2 * TitlePadding, 0, -2 * TitlePadding, 0),
                             align | Qt::AlignVCenter, cells.value(c));
            x += widths[c];
        }
    };
    line(headers, at.y());
    for (int i = 0; i < count; ++i)
        line(rows[first + i], at.y() + (i + 1) * h);
    painter.restore();
}

qreal toMm(qreal units) {
    // UnitsPerInch units make 25.4 mm.
    return units * 25.4 / PageComposer::UnitsPerInch;
}

// The centre of the lines: a ring and a cross, black on a white rim so it reads on any plan.
void paintCentreMark(QPainter& painter, QPointF at) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    const qreal r = CentreMarkRadius;
    const auto mark = [&] {
        painter.drawEllipse(at, r, r);
        painter.drawLine(at - QPointF(r + 3, 0), at + QPointF(r + 3, 0));
        painter.drawLine(at - QPointF(0, r + 3), at + QPointF(0, r + 3));
    };
    // The white wide pen goes first and the black thin pen over the same shapes, so a white rim
    // shows round the black. The cross arms reach 3 units past the ring.
    painter.setPen(QPen(Qt::white, 2.5));
    mark();
    painter.setPen(QPen(Qt::black, 1.0));
    mark();
    painter.restore();
}

// A title without an outlandish text: the note's line breaks become spaces.
QString oneLine(QString text) {
    // CR LF is replaced first so that it becomes one ideographic space rather than two.
    text.replace(QLatin1String("\r\n"), QStringLiteral("　"));
    text.replace(u'\n', u'　');
    text.replace(u'\r', u'　');
    return text;
}

} // namespace

QString PageComposer::tooLargeForA3Message() {
    return QStringLiteral("図面が大きすぎて、原寸ではA3の用紙にも収まりません。");
}

QString PageComposer::tooLargeForA3Question() {
    return tooLargeForA3Message() + QStringLiteral("\n用紙に合わせて印刷しますか？");
}

// The order is: a PDF page's stated dpi, then a picture's own resolution within range, then
// DefaultPlanDpi. A PDF page without a positive pdfDpi goes straight to the default, because the
// picture branch needs pdfPage < 0. For example, 11811 dots per metre * 0.0254 is about 300 dpi.
qreal PageComposer::planDpi(const QImage& plan, const PlanSource& source) {
    if (source.pdfPage >= 0 && source.pdfDpi > 0)
        return source.pdfDpi;
    if (source.pdfPage < 0 && !plan.isNull()) {
        // A picture that states no resolution keeps the one every new image has.
        const int unstated = QImage(1, 1, QImage::Format_RGB32).dotsPerMeterX();
        const int dpm = plan.dotsPerMeterX();
        if (dpm > 0 && dpm != unstated) {
            const qreal dpi = dpm * 0.0254;
            // Nothing drawn to be printed is read at less than 10 dpi or more than 10000.
            if (dpi >= 10 && dpi <= 10000)
                return dpi;
        }
    }
    return DefaultPlanDpi;
}

QString PageComposer::scaleText(const TitleBlock& title) {
    if (title.paperScale != PaperScale::Actual)
        return QStringLiteral("用紙に合わせる");
    if (title.planMmPerPixel && *title.planMmPerPixel > 0 && title.planDpi > 0) {
        // One pixel is 25.4 / dpi mm on paper and planMmPerPixel mm in the house.
        const long double n = *title.planMmPerPixel * title.planDpi / 25.4L;
        if (n >= 0.5L && n < 1e9L)
            return QStringLiteral("原寸 1:%1").arg(qint64(std::llround(n)));
    }
    return QStringLiteral("原寸");
}

void PageComposer::paintPlanOnPaper(QPainter& painter, const QImage& plan,
                                    const PdfDrawing* drawing, const QRectF& target, int turn) {
    if (plan.isNull() || target.isEmpty())
        return;
    painter.save();
    // The PDF writer would otherwise store the plan, or a picture in its page, as a JPEG.
    painter.setRenderHint(QPainter::LosslessImageRendering, true);
    if (drawing) {
        // A PDF plan's page as the vector graphics it is made of.
        drawing->draw(painter, target, turn);
        painter.restore();
        return;
    }
    // Smoothing is on only when the plan is shrunk on the page.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, target.width() < plan.width());
    painter.drawImage(target, plan);
    painter.restore();
}

QPageLayout PageComposer::layoutFor(QSize sceneArea) {
    return layoutFor(sceneArea, TitleBlock{});
}

std::optional<QPageLayout> PageComposer::actualLayout(QSize planSize, qreal dpi,
                                                      const TitleBlock& title) {
    // For example, 2000 x 1000 pixels at 200 dpi need 254 by 127 mm plus the title. The loop tries
    // A4 in the plan's own orientation, A4 turned, then A3 both ways. The first page whose
    // printable rect holds it wins. None gives nullopt, the case the too-large-for-A3 texts
    // describe.
    if (planSize.isEmpty() || dpi <= 0)
        return std::nullopt;
    const qreal titleUnits = titleHeight(int(titleRows(title).size())) + TitleGap;
    const QSizeF needed(planSize.width() * 25.4 / dpi,
                        planSize.height() * 25.4 / dpi + toMm(titleUnits));
    const QMarginsF margins(MarginMm, MarginMm, MarginMm, MarginMm);
    const QPageLayout::Orientation shape =
        planSize.width() > planSize.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
    const QPageLayout::Orientation other =
        shape == QPageLayout::Landscape ? QPageLayout::Portrait : QPageLayout::Landscape;
    for (QPageSize::PageSizeId size : {QPageSize::A4, QPageSize::A3})
        for (QPageLayout::Orientation orientation : {shape, other}) {
            const QPageLayout layout(QPageSize(size), orientation, margins,
                                     QPageLayout::Millimeter);
            const QSizeF room = layout.paintRect(QPageLayout::Millimeter).size();
            if (needed.width() <= room.width() && needed.height() <= room.height())
                return layout;
        }
    return std::nullopt;
}

std::optional<QPageLayout> PageComposer::actualPaper(QSize planSize, const TitleBlock& title,
                                                     bool* tooLarge) {
    // tooLarge is true only when 原寸 was asked and no paper holds the plan. Fit gives nullopt with
    // tooLarge false.
    if (tooLarge)
        *tooLarge = false;
    if (title.paperScale != PaperScale::Actual)
        return std::nullopt;
    std::optional<QPageLayout> paper = actualLayout(planSize, title.planDpi, title);
    if (tooLarge)
        *tooLarge = !paper;
    return paper;
}

std::optional<QPageLayout> PageComposer::actualPaper(const SceneState& scene,
                                                     const TitleBlock& title, bool* tooLarge) {
    if (scene.picture.isNull()) {
        if (tooLarge)
            *tooLarge = false;
        return std::nullopt;
    }
    return actualPaper(planPixels(scene), title, tooLarge);
}

QSize PageComposer::planPixels(const SceneState& scene) {
    // An area of 800 x 600 shown at scale 2 is 400 x 300 plan pixels. The 1e-6 stops a quotient
    // that is only a rounding error above a whole number from rising by one. Without a picture,
    // the area itself is returned.
    const qreal scale = scene.view.scale();
    if (scene.picture.isNull() || scale <= 0)
        return scene.area;
    return QSize(int(std::ceil(scene.area.width() / scale - 1e-6)),
                 int(std::ceil(scene.area.height() / scale - 1e-6)));
}

QPageLayout PageComposer::layoutFor(const SceneState& scene, const TitleBlock& title) {
    if (const std::optional<QPageLayout> actual = actualPaper(scene, title))
        return *actual;
    // The scene's area is no count of plan pixels: it is fitted.
    TitleBlock fitted = title;
    // Without this, the area overload below would take the scene's area for plan pixels and try 原寸
    // paper on it.
    fitted.paperScale = PaperScale::Fit;
    return layoutFor(scene.area, fitted);
}

QPageLayout PageComposer::layoutFor(QSize sceneArea, const TitleBlock& title) {
    if (const std::optional<QPageLayout> actual = actualPaper(sceneArea, title))
        return *actual;
    // The area overload never checks A3 for fit: A4 in the area's orientation when it holds
    // everything, else A3 the same way round. A square area is Portrait.
    const QPageLayout::Orientation orientation =
        sceneArea.width() > sceneArea.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
    const QMarginsF margins(MarginMm, MarginMm, MarginMm, MarginMm);
    const qreal titleH = titleHeight(int(titleRows(title).size()));
    const QSizeF needed(toMm(sceneArea.width()), toMm(sceneArea.height() + titleH + TitleGap));
    QPageLayout layout(QPageSize(QPageSize::A4), orientation, margins, QPageLayout::Millimeter);
    const QSizeF room = layout.paintRect(QPageLayout::Millimeter).size();
    if (needed.width() <= room.width() && needed.height() <= room.height())
        return layout;
    layout.setPageSize(QPageSize(QPageSize::A3), margins);
    return layout;
}

QStringList PageComposer::titleRows(const TitleBlock& title) {
    // The declination origin wins over the place; the place shows only when the origin is empty.
    QString declination = QStringLiteral("偏角 %1°").arg(title.declination);
    if (!title.declinationOrigin.isEmpty())
        declination += QStringLiteral("（%1）").arg(title.declinationOrigin);
    else if (!title.place.isEmpty())
        declination += QStringLiteral("（%1）").arg(title.place);
    QString plan =
        QStringLiteral("図面 %1　　%2").arg(title.planName, title.date.toString(u"yyyy/MM/dd"));
    if (!title.area.isEmpty())
        plan += QStringLiteral("　　面積 %1").arg(title.area);
    QStringList who;
    if (!title.client.isEmpty())
        who << QStringLiteral("件名 %1").arg(oneLine(title.client));
    if (!title.consultant.isEmpty())
        who << QStringLiteral("担当 %1").arg(oneLine(title.consultant));
    if (!title.centreMethod.isEmpty())
        who << QStringLiteral("中心 %1").arg(title.centreMethod);
    who << QStringLiteral("縮尺 %1").arg(scaleText(title));
    // There are always three rows, plus a fourth only for a note with text. The who row is never
    // empty, because the scale is always added. paint relies on this when it measures the title
    // before choosing the scale.
    QStringList rows{
        plan,
        QStringLiteral("真北 %1°　　%2　　方位線 %3")
            .arg(title.northOffset)
            .arg(declination, title.lineSet),
        who.join(QStringLiteral("　　")),
    };
    if (!title.note.trimmed().isEmpty())
        rows << QStringLiteral("備考 %1").arg(oneLine(title.note.trimmed()));
    return rows;
}

SceneState PageComposer::fitted(const SceneState& scene, QSizeF room) {
    // expandedTo keeps the divisions below away from zero for an empty area.
    const QSize area = scene.area.expandedTo(QSize(1, 1));
    // f is capped at 1, so fitting never enlarges: an area of 1000 x 500 in room 700 x 900 gives f
    // = 0.7 and an area of 700 x 350.
    const qreal f = std::min({1.0, room.width() / area.width(), room.height() / area.height()});
    SceneState out = scene;
    out.area = QSize(std::max(1, int(std::floor(area.width() * f))),
                     std::max(1, int(std::floor(area.height() * f))));
    out.view = PlanView(scene.view.scale() * f, scene.view.offset() * f);
    return onPaper(out, scene, f);
}

SceneState PageComposer::scaledBy(const SceneState& scene, qreal factor) {
    const QSize area = scene.area.expandedTo(QSize(1, 1));
    SceneState out = scene;
    // Rounded up, so that the clip keeps the plan's last row and column.
    out.area = QSize(std::max(1, int(std::ceil(area.width() * factor - 1e-6))),
                     std::max(1, int(std::ceil(area.height() * factor - 1e-6))));
    // Scale and offset take the same factor as the area, so the plan stays in register with
    // everything drawn over it.
    out.view = PlanView(scene.view.scale() * factor, scene.view.offset() * factor);
    return onPaper(out, scene, factor);
}

SceneState PageComposer::onPaper(SceneState out, const SceneState& scene, qreal f) {
    if (!out.background.isValid())
        out.background = Qt::white;
    out.showBanner = false;
    out.pickingLayer = nullptr;
    out.highlightedMark = -1;
    // The compass is scaled with the scene, then clamped inside the area. For example, a 100-wide
    // compass scaled to x 900 in an area 700 wide ends at x 600.
    if (out.showCompass) {
        const QPoint at = (QPointF(scene.compassTopLeft) * f).toPoint();
        const int size = out.compassSize;
        out.compassTopLeft = QPoint(std::clamp(at.x(), 0, std::max(0, out.area.width() - size)),
                                    std::clamp(at.y(), 0, std::max(0, out.area.height() - size)));
    }
    return out;
}

bool PageComposer::tableBelowPlan(QSize sceneArea, int markRows, QSizeF page, int titleRows) {
    if (markRows <= 0)
        return false;
    const QSize area = sceneArea.expandedTo(QSize(1, 1));
    // The page must hold the plan, the title, two gaps and the whole table; the width is checked
    // against the plan alone.
    const qreal room =
        page.height() - titleHeight(titleRows) - 2 * TitleGap - tableHeight(markRows);
    return area.width() <= page.width() && area.height() <= room;
}

OverlayResult PageComposer::paint(QPainter& painter, const SceneState& scene,
                                  const TitleBlock& asked, PdfUnderlay::Placement* planLeftOut) {
    const QPaintDevice* device = painter.device();
    // Page units are converted to device pixels: a 1200 dpi printer gives 1200 / UnitsPerInch
    // device pixels per unit.
    const qreal units = device->logicalDpiX() / UnitsPerInch;
    const QSizeF page(device->width() / units, device->height() / units);
    TitleBlock title = asked;
    // At 原寸 the scene stands for the plan; without one, or on paper too small for it, the
    // page is fitted and its title says so.
    const bool actual =
        title.paperScale == PaperScale::Actual && !scene.picture.isNull() && title.planDpi > 0;
    // One plan pixel is 1/dpi inch, whatever the view's zoom.
    const qreal factor = actual ? UnitsPerInch / (title.planDpi * scene.view.scale()) : 0;
    if (!actual)
        title.paperScale = PaperScale::Fit;
    // The scale chosen below changes a row's text, never how many rows there are.
    const qreal titleH = titleHeight(int(titleRows(title).size()));
    // The room is at least 1 unit tall, so fitted never divides into nothing on a page the title
    // fills.
    const QSizeF room(page.width(), std::max(1.0, page.height() - titleH - TitleGap));
    SceneState onPaper;
    if (actual) {
        onPaper = scaledBy(scene, factor);
        // Half a unit is rounding, not a plan that does not fit.
        if (onPaper.area.width() > room.width() + 0.5 ||
            onPaper.area.height() > room.height() + 0.5)
            title.paperScale = PaperScale::Fit;
    }
    if (title.paperScale == PaperScale::Fit)
        onPaper = fitted(scene, room);
    const QStringList shownRows = titleRows(title);
    const int markRows = int(title.markRows.size());
    // At 原寸 the table takes the room the plan leaves; fitted, the plan's own size decides.
    const QSize planArea = title.paperScale == PaperScale::Actual ? onPaper.area : scene.area;
    const bool below = tableBelowPlan(planArea, markRows, page, int(shownRows.size()));

    painter.save();
    painter.scale(units, units);
    // The plan is centred sideways with its top on the page's top edge; the frame below uses the
    // same origin.
    const QPointF origin((page.width() - onPaper.area.width()) / 2, 0);
    painter.save();
    painter.translate(origin);
    const QRectF areaRect(QPointF(0, 0), QSizeF(onPaper.area));
    const QRectF planRect =
        onPaper.picture.isNull() ? QRectF() : onPaper.view.toArea(QRectF(onPaper.picture.rect()));
    // With planLeftOut the plan is not painted: the background fills only round the plan's rect.
    // The transform maps the unit square onto that rect in device coordinates, and the clip is the
    // area in device coordinates, so a caller can place the plan's page underneath afterwards.
    if (planLeftOut && !planRect.isEmpty()) {
        // The plan's own page goes under the page later; the background only round it.
        QPainterPath around;
        around.addRect(areaRect);
        QPainterPath plan;
        plan.addRect(planRect);
        painter.fillPath(around.subtracted(plan), onPaper.background);
        const QTransform toDevice = painter.deviceTransform();
        planLeftOut->unitToPage =
            PdfPagePlacing::unitSquareOnto(planRect, onPaper.planPageTurn) * toDevice;
        planLeftOut->clip = toDevice.mapRect(areaRect);
    } else {
        painter.fillRect(areaRect, onPaper.background);
        if (!planRect.isEmpty()) {
            painter.save();
            painter.setClipRect(areaRect, Qt::IntersectClip);
            paintPlanOnPaper(painter, onPaper.picture, onPaper.planDrawing.get(), planRect,
                             onPaper.planPageTurn);
            painter.restore();
        }
    }
    // Lines, labels, the layers and the rose go over the plan drawn above.
    SceneState over = onPaper;
    over.picture = QImage();
    over.planDrawing = nullptr;
    over.background = Qt::transparent;
    const OverlayResult drawn = SceneComposer::paint(painter, over, 1.0);
    // The centre mark is drawn only outside centroid mode, clipped to the plan area.
    if (!onPaper.centroidMode) {
        painter.save();
        painter.setClipRect(areaRect, Qt::IntersectClip);
        paintCentreMark(painter, onPaper.view.toArea(onPaper.centre));
        painter.restore();
    }
    painter.restore();

    QPen frame(Qt::black);
    frame.setWidthF(0.75);
    painter.setPen(frame);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(origin, QSizeF(onPaper.area)));

    // The title block sits on the page's bottom edge whatever the plan's height, over the room the
    // layout left for it.
    const QRectF block(0, page.height() - titleH, page.width(), titleH);
    painter.drawRect(block);
    painter.setFont(titleFont());
    const qreal line = QFontMetricsF(titleFont()).lineSpacing();
    for (int i = 0; i < shownRows.size(); ++i)
        painter.drawText(QRectF(block.left() + 2 * TitlePadding,
                                block.top() + TitlePadding + i * line,
                                block.width() - 4 * TitlePadding, line),
                         Qt::AlignLeft | Qt::AlignVCenter, shownRows.at(i));

    if (below) {
        // The table starts one gap under the plan at its left edge and may run to the page's right
        // edge.
        drawTable(painter, QPointF(origin.x(), onPaper.area.height() + TitleGap),
                  page.width() - origin.x(), title.markRows, 0, markRows, title.markMetres);
    } else if (markRows > 0) {
        // Pages of their own, the header on each.
        auto* paged = dynamic_cast<QPagedPaintDevice*>(painter.device());
        // The rows that fit a page, less the header row, with at least 1. For example, a page 1000
        // units tall with rows 20 high takes 49 rows.
        const int perPage = std::max(1, int(page.height() / tableRowHeight()) - 1);
        // A device that is not paged, such as an image, gets no table. A failed newPage stops the
        // rest.
        for (int first = 0; paged && first < markRows; first += perPage) {
            if (!paged->newPage())
                break;
            drawTable(painter, QPointF(0, 0), page.width(), title.markRows, first,
                      std::min(perPage, markRows - first), title.markMetres);
        }
    }
    painter.restore();
    // The result is the overlay composer's, whether or not the table was drawn.
    return drawn;
}
