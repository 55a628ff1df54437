#pragma once

#include <QByteArray>
#include <QString>

// Where the plan came from: the file it was read from (empty for a pasted plan) and, for a
// PDF, the page (from 0) and the resolution it was read at.
struct PlanSource {
    QString fileName;
    int pdfPage = -1; // -1: not a PDF page
    int pdfDpi = 0;
    // The file's bytes as read, so that the plan can be kept whole in a work file; empty for
    // a pasted plan.
    QByteArray bytes;

    bool operator==(const PlanSource&) const = default;
};
