#pragma once

#include "plan/DecoderChild.h"

#include <QByteArray>
#include <QList>

// The helper's side of PdfUnderlay: copies the plan's page, as a form of the made PDF, under
// the made PDF's first page. Runs only in zenov2-draw-pdf, which alone links the PDF writing
// library.
class PdfUnderlayWriter {
public:
    // The job: the made PDF and the plan's PDF one after the other, and PdfUnderlay's
    // arguments. Answers a PdfPageRenderer::Status and the PDF made.
    static DecoderChild::OwnJob::Answer run(const QByteArray& bytes,
                                            const QList<QByteArray>& arguments);
};
