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
    // An empty declination field is set to "0.0" first, as the drawing does.
    static OverlayInputs fromDialogs(const LineSettingsDialog& lineSettings,
                                     const CompassDialog& compass, DeclinationDialog& declination);
};
