#pragma once

#include "app/PdfReader.h"

#include <memory>

// Finds the PDF module ("libzenov2-pdf.so": beside the program, in ../lib/zenov2 when
// installed, else through the program's run path) and makes readers from it.
// The module is loaded once, on the first PDF, and stays loaded.
class PdfReaderLibrary {
public:
    // Null when the module is missing or of another interface version.
    static std::unique_ptr<PdfReader> create();
};
