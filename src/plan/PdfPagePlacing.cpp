/*
 * Holds what the PDF drawing and the PDF underlay share. unitSquareOnto builds a quarter-turn
 * matrix and scales it onto a target rectangle. runHelper runs the decoder helper and turns each
 * way it can end into a reply, a cancel flag or a message naming the file.
 */
#include "plan/PdfPagePlacing.h"

#include "plan/PictureReader.h"

QTransform PdfPagePlacing::unitSquareOnto(const QRectF& target, int turn) {
    // A point (u, v) of the square goes where a clockwise quarter turn of the plan takes it:
    // (1 - v, u), then on to the rectangle.
    QTransform square;
    // Brings any turn into 0 to 3, so -1 becomes 3 and 5 becomes 1.
    switch (((turn % 4) + 4) % 4) {
    case 1:
        // Here x' = 1 - v and y' = u, so the corner (0, 0) goes to (1, 0).
        square = QTransform(0, 1, -1, 0, 1, 0);
        break;
    case 2:
        // The half turn takes (u, v) to (1 - u, 1 - v).
        square = QTransform(-1, 0, 0, -1, 1, 1);
        break;
    case 3:
        // The three-quarter turn takes (u, v) to (v, 1 - u).
        square = QTransform(0, -1, 1, 0, 0, 1);
        break;
    default:
        break;
    }
    // The turn is applied first, then the square is stretched and moved. For a target of (10, 20,
    // 100 × 50) with no turn, (1, 1) goes to (110, 70).
    return square * QTransform(target.width(), 0, 0, target.height(), target.x(), target.y());
}

std::optional<DecoderProcess::Reply>
PdfPagePlacing::runHelper(const DecoderProcess::Request& request, const QString& fileName,
                          bool* cancelled, QString* error) {
    DecoderProcess::Reply reply = DecoderProcess::run(request);
    switch (reply.outcome) {
    // The reply is returned whatever its status, and each caller checks the status itself.
    case DecoderProcess::Outcome::Done:
        return reply;
    case DecoderProcess::Outcome::Cancelled:
        *cancelled = true;
        break;
    case DecoderProcess::Outcome::TimedOut:
        *error = PictureReader::timedOutMessage(fileName);
        break;
    case DecoderProcess::Outcome::Failed:
        *error = PictureReader::failedMessage(fileName);
        break;
    case DecoderProcess::Outcome::Missing:
        *error = QStringLiteral("PDF を描く部品 (zenov2-draw-pdf) が見つからないため、"
                                "ファイル %1 の図面を線のまま描けません")
                     .arg(fileName);
        break;
    }
    return std::nullopt;
}
