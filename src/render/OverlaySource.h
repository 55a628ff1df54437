#pragma once

#include "render/DirectionOverlay.h"

class WorkModel;

// The overlay's inputs as the work holds them at drawing time: the line table with its
// default colour, label font and colours, the north offset and the declination.
class OverlaySource {
public:
    // The table is read while the overlay draws, so the work must outlive the inputs.
    static OverlayInputs fromWork(const WorkModel& work);
    // What the status bar says about a drawing that a text ended: the text and its row (or
    // the declination); empty when the drawing went through.
    static QString statusText(const OverlayResult& result);
};
