#include "output/PageComposer.h"

#include "platform/Fonts.h"

#include <QFontMetricsF>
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
    return {
        QStringLiteral("図面 %1　　%2").arg(title.planName, title.date.toString(u"yyyy/MM/dd")),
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
    if (out.showCompass) {
        const QPoint at = (QPointF(scene.compassTopLeft) * f).toPoint();
        const int size = out.compassSize;
        out.compassTopLeft = QPoint(std::clamp(at.x(), 0, std::max(0, out.area.width() - size)),
                                    std::clamp(at.y(), 0, std::max(0, out.area.height() - size)));
    }
    return out;
}

OverlayResult PageComposer::paint(QPainter& painter, const SceneState& scene,
                                  const TitleBlock& title) {
    const QPaintDevice* device = painter.device();
    const qreal units = device->logicalDpiX() / UnitsPerInch;
    const QSizeF page(device->width() / units, device->height() / units);
    const qreal titleH = titleHeight();
    const SceneState onPaper =
        fitted(scene, QSizeF(page.width(), std::max(1.0, page.height() - titleH - TitleGap)));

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
    painter.restore();
    return drawn;
}
