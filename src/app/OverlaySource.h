#pragma once

#include "render/DirectionOverlay.h"

class CompassDialog;
class LineSettingsDialog;
class DeclinationDialog;

// The overlay's inputs as the picture area reads them at drawing time: the table, default
// colour, label font and colours of the direction-line dialog, the compass dialog's north
// offset and the declination field.
class OverlaySource {
public:
    // An empty declination field reads as "0.0". It is set to "0.0" too, but only while
    // its dialog is closed: the user may be typing into it.
    static OverlayInputs fromDialogs(const LineSettingsDialog& lineSettings,
                                     const CompassDialog& compass, DeclinationDialog& declination);
    // What the status bar says about a drawing that a text ended: the text and its row (or
    // the declination); empty when the drawing went through.
    static QString statusText(const OverlayResult& result);
};
