#pragma once

// PDF plans drawn as vector graphics: walls as lines and room names in Japanese and Latin
// text, on a page of the size asked for, as a drawing program would write them.

#include <QBuffer>
#include <QByteArray>
#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>

namespace VectorPlans {

inline const QStringList RoomNames = {QStringLiteral("台所"), QStringLiteral("Kitchen"),
                                      QStringLiteral("和室"), QStringLiteral("Bedroom")};

// A grid of walls every `step` points with the room names in its cells.
inline QByteArray planPdf(QPageSize::PageSizeId size = QPageSize::A4, int step = 40) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(size));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(72); // one unit per point
        QPainter painter(&writer);
        const QRectF page(0, 0, writer.width(), writer.height());
        painter.setPen(QPen(Qt::black, 1.5));
        for (qreal x = step; x < page.width(); x += step)
            painter.drawLine(QPointF(x, step), QPointF(x, page.height() - step));
        for (qreal y = step; y < page.height(); y += step)
            painter.drawLine(QPointF(step, y), QPointF(page.width() - step, y));
        painter.setFont(QFont(QStringLiteral("IPAGothic"), 14));
        for (int i = 0; i < RoomNames.size(); ++i)
            painter.drawText(QPointF(step * (1 + 3 * i) + 6, step * 2 + 20), RoomNames[i]);
    }
    return bytes;
}

} // namespace VectorPlans
