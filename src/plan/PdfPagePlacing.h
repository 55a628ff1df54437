#pragma once

#include "plan/DecoderProcess.h"

#include <QRectF>
#include <QString>
#include <QTransform>

#include <optional>

// What the two ways of putting a PDF plan's page onto paper share (PdfDrawing, PdfUnderlay):
// how the page lies in the plan's rectangle, and why the helper that does it said nothing.
class PdfPagePlacing {
public:
    // The unit square turned by quarter turns clockwise and laid onto target: how a page
    // shown turned with the plan lies in the plan's rectangle.
    static QTransform unitSquareOnto(const QRectF& target, int turn);

    // Runs a job of the helper zenov2-draw-pdf: its reply when it answered, else none, with
    // cancelled set when it was given up with Esc, or else the error naming the file.
    static std::optional<DecoderProcess::Reply> runHelper(const DecoderProcess::Request& request,
                                                          const QString& fileName, bool* cancelled,
                                                          QString* error);
};
