#include "output/PageComposer.h"

#include "platform/Fonts.h"
#include "render/MarkTable.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal TitlePixelSize = 12.0; // 9 points at 96 units per inch
constexpr qreal TitlePadding = 4.0;
constexpr qreal TitleGap = 8.0;

QFont titleFont() {
    return Fonts::pixelFont(Fonts::Gothic, int(TitlePixelSize));
}

qreal titleHeight() {
    return 2 * QFontMetricsF(titleFont()).lineSpacing() + 2 * TitlePadding;
}

qreal tableRowHeight() {
    return QFontMetricsF(titleFont()).lineSpacing() + 2 * TitlePadding / 2;
}

qreal tableHeight(int rows) {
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
    return units * 25.4 / PageComposer::UnitsPerInch;
}

} // namespace

QPageLayout PageComposer::layoutFor(QSize sceneArea) {
    const QPageLayout::Orientation orientation =
        sceneArea.width() > sceneArea.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
    const QMarginsF margins(MarginMm, MarginMm, MarginMm, MarginMm);
    const QSizeF needed(toMm(sceneArea.width()),
                        toMm(sceneArea.height() + titleHeight() + TitleGap));
    QPageLayout layout(QPageSize(QPageSize::A4), orientation, margins, QPageLayout::Millimeter);
    const QSizeF room = layout.paintRect(QPageLayout::Millimeter).size();
    if (needed.width() <= room.width() && needed.height() <= room.height())
        return layout;
    layout.setPageSize(QPageSize(QPageSize::A3), margins);
    return layout;
}

QStringList PageComposer::titleRows(const TitleBlock& title) {
    QString declination = QStringLiteral("偏角 %1°").arg(title.declination);
    if (!title.declinationOrigin.isEmpty())
        declination += QStringLiteral("（%1）").arg(title.declinationOrigin);
    else if (!title.place.isEmpty())
        declination += QStringLiteral("（%1）").arg(title.place);
    QString plan =
        QStringLiteral("図面 %1　　%2").arg(title.planName, title.date.toString(u"yyyy/MM/dd"));
    if (!title.area.isEmpty())
        plan += QStringLiteral("　　面積 %1").arg(title.area);
    return {
        plan,
        QStringLiteral("真北 %1°　　%2　　方位線 %3")
            .arg(title.northOffset)
            .arg(declination, title.lineSet),
    };
}

SceneState PageComposer::fitted(const SceneState& scene, QSizeF room) {
    const QSize area = scene.area.expandedTo(QSize(1, 1));
    const qreal f = std::min({1.0, room.width() / area.width(), room.height() / area.height()});
    SceneState out = scene;
    out.area = QSize(std::max(1, int(std::floor(area.width() * f))),
                     std::max(1, int(std::floor(area.height() * f))));
    out.view = PlanView(scene.view.scale() * f, scene.view.offset() * f);
    if (!out.background.isValid())
        out.background = Qt::white;
    out.showBanner = false;
    out.pickingLayer = nullptr;
    out.highlightedMark = -1;
    if (out.showCompass) {
        const QPoint at = (QPointF(scene.compassTopLeft) * f).toPoint();
        const int size = out.compassSize;
        out.compassTopLeft = QPoint(std::clamp(at.x(), 0, std::max(0, out.area.width() - size)),
                                    std::clamp(at.y(), 0, std::max(0, out.area.height() - size)));
    }
    return out;
}

bool PageComposer::tableBelowPlan(QSize sceneArea, int markRows, QSizeF page) {
    if (markRows <= 0)
        return false;
    const QSize area = sceneArea.expandedTo(QSize(1, 1));
    const qreal room = page.height() - titleHeight() - 2 * TitleGap - tableHeight(markRows);
    return area.width() <= page.width() && area.height() <= room;
}

OverlayResult PageComposer::paint(QPainter& painter, const SceneState& scene,
                                  const TitleBlock& title) {
    const QPaintDevice* device = painter.device();
    const qreal units = device->logicalDpiX() / UnitsPerInch;
    const QSizeF page(device->width() / units, device->height() / units);
    const qreal titleH = titleHeight();
    const SceneState onPaper =
        fitted(scene, QSizeF(page.width(), std::max(1.0, page.height() - titleH - TitleGap)));
    const int markRows = int(title.markRows.size());
    const bool below = tableBelowPlan(scene.area, markRows, page);

    painter.save();
    painter.scale(units, units);
    const QPointF origin((page.width() - onPaper.area.width()) / 2, 0);
    painter.save();
    painter.translate(origin);
    const OverlayResult drawn = SceneComposer::paint(painter, onPaper, 1.0);
    painter.restore();

    QPen frame(Qt::black);
    frame.setWidthF(0.75);
    painter.setPen(frame);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(origin, QSizeF(onPaper.area)));

    const QRectF block(0, page.height() - titleH, page.width(), titleH);
    painter.drawRect(block);
    painter.setFont(titleFont());
    const qreal line = QFontMetricsF(titleFont()).lineSpacing();
    const QStringList rows = titleRows(title);
    for (int i = 0; i < rows.size(); ++i)
        painter.drawText(QRectF(block.left() + 2 * TitlePadding,
                                block.top() + TitlePadding + i * line,
                                block.width() - 4 * TitlePadding, line),
                         Qt::AlignLeft | Qt::AlignVCenter, rows.at(i));

    if (below) {
        drawTable(painter, QPointF(origin.x(), onPaper.area.height() + TitleGap),
                  page.width() - origin.x(), title.markRows, 0, markRows, title.markMetres);
    } else if (markRows > 0) {
        // Pages of their own, the header on each.
        auto* paged = dynamic_cast<QPagedPaintDevice*>(painter.device());
        const int perPage = std::max(1, int(page.height() / tableRowHeight()) - 1);
        for (int first = 0; paged && first < markRows; first += perPage) {
            if (!paged->newPage())
                break;
            drawTable(painter, QPointF(0, 0), page.width(), title.markRows, first,
                      std::min(perPage, markRows - first), title.markMetres);
        }
    }
    painter.restore();
    return drawn;
}
