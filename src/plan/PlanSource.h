#pragma once

#include <QString>

// Where the plan came from: the file it was read from (empty for a pasted plan) and, for a
// PDF, the page (from 0) and the resolution it was read at.
struct PlanSource {
    QString fileName;
    int pdfPage = -1; // -1: not a PDF page
    int pdfDpi = 0;

    bool operator==(const PlanSource&) const = default;
};
