#pragma once

// PDF plans drawn as vector graphics: walls as lines and room names in Japanese and Latin
// text, on a page of the size asked for, as a drawing program would write them.

#include <QBuffer>
#include <QByteArray>
#include <QFont>
#include <QList>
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

// A plan full of words, as a drawing program writes one: a room name in every other cell of
// a fine grid on an A3 sheet lying down, some 1,600 characters in all.
inline QByteArray wordyPlanPdf() {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A3));
        writer.setPageOrientation(QPageLayout::Landscape);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(72);
        QPainter painter(&writer);
        const QSizeF size(writer.width(), writer.height());
        const qreal step = size.width() / 48;
        painter.setPen(QPen(Qt::black, 1.2));
        for (qreal x = step; x < size.width() - step; x += step)
            painter.drawLine(QPointF(x, step), QPointF(x, size.height() - step));
        for (qreal y = step; y < size.height() - step; y += step)
            painter.drawLine(QPointF(step, y), QPointF(size.width() - step, y));
        painter.setFont(QFont(QStringLiteral("IPAGothic"), 7));
        for (qreal x = step; x < size.width() - step; x += 2 * step)
            for (qreal y = step; y < size.height() - step; y += 4 * step)
                painter.drawText(QPointF(x + 2, y + 10), QStringLiteral("洋室 6帖 LDK"));
    }
    return bytes;
}

// A page written by hand that a reader shows otherwise than its own space lies: turned by
// /Rotate (0, 90, 180 or 270) and seen through a crop box off the media box's corner. Thick
// walls round the crop box, one across and one down from it, and a solid block in its top
// left corner, so that any turn, mirror or shift shows.
inline QByteArray rotatedPagePdf(int rotate) {
    const QByteArray content = "6 w 0 G 0 g\n"
                               "43 63 514 694 re S\n"
                               "40 560 m 560 560 l S\n"
                               "220 60 m 220 560 l S\n"
                               "50 670 90 80 re f\n";
    QList<QByteArray> objects{
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 600 800] /CropBox [40 60 560 760] "
        "/Rotate " +
            QByteArray::number(rotate) + " /Resources << >> /Contents 4 0 R >>",
        "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content +
            "endstream",
    };
    QByteArray pdf("%PDF-1.4\n");
    QList<qsizetype> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects.at(i) + "\nendobj\n";
    }
    const qsizetype table = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(table) + "\n%%EOF\n";
    return pdf;
}

} // namespace VectorPlans
