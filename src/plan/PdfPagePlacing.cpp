#include "plan/PdfPagePlacing.h"

#include "plan/PictureReader.h"

QTransform PdfPagePlacing::unitSquareOnto(const QRectF& target, int turn) {
    // A point (u, v) of the square goes where a clockwise quarter turn of the plan takes it:
    // (1 - v, u), then on to the rectangle.
    QTransform square;
    switch (((turn % 4) + 4) % 4) {
    case 1:
        square = QTransform(0, 1, -1, 0, 1, 0);
        break;
    case 2:
        square = QTransform(-1, 0, 0, -1, 1, 1);
        break;
    case 3:
        square = QTransform(0, -1, 1, 0, 0, 1);
        break;
    default:
        break;
    }
    return square * QTransform(target.width(), 0, 0, target.height(), target.x(), target.y());
}

QString PdfPagePlacing::helperFailure(DecoderProcess::Outcome outcome, const QString& fileName) {
    switch (outcome) {
    case DecoderProcess::Outcome::TimedOut:
        return PictureReader::timedOutMessage(fileName);
    case DecoderProcess::Outcome::Failed:
        return PictureReader::failedMessage(fileName);
    case DecoderProcess::Outcome::Missing:
        return QStringLiteral("PDF を描く部品 (zenov2-draw-pdf) が見つからないため、"
                              "ファイル %1 の図面を線のまま描けません")
            .arg(fileName);
    case DecoderProcess::Outcome::Cancelled:
    case DecoderProcess::Outcome::Done:
        break;
    }
    return {};
}
