#pragma once

#include "plan/PdfReader.h"

#include <QString>

#include <memory>

// Finds the PDF module ("libzenov2-pdf.so") and makes readers from it: beside the program in
// the build folder, in ../lib/zenov2 when installed, or in the folder a test or benchmark
// names. The module is loaded once, on the first PDF, and stays loaded.
class PdfReaderLibrary {
public:
    // Null when the module is missing or of another interface version.
    static std::unique_ptr<PdfReader> create();

    // For programs that live elsewhere than the module (tests, benchmarks): looked in
    // first. Set before the first PDF.
    static void setModuleFolder(const QString& folder);
    // The folder named above; empty when none was.
    static QString moduleFolder();
};
