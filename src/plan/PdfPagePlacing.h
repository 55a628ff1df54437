#pragma once

#include "plan/DecoderProcess.h"

#include <QRectF>
#include <QString>
#include <QTransform>

// What the two ways of putting a PDF plan's page onto paper share (PdfDrawing, PdfUnderlay):
// how the page lies in the plan's rectangle, and why the helper that does it said nothing.
class PdfPagePlacing {
public:
    // The unit square turned by quarter turns clockwise and laid onto target: how a page
    // shown turned with the plan lies in the plan's rectangle.
    static QTransform unitSquareOnto(const QRectF& target, int turn);

    // Why a job of the helper zenov2-draw-pdf gave no answer, naming the file; empty when it
    // answered or was given up with Esc.
    static QString helperFailure(DecoderProcess::Outcome outcome, const QString& fileName);
};
