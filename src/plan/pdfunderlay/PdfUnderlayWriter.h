#pragma once

#include <QByteArray>
#include <QList>

// The helper's side of PdfUnderlay: copies the plan's page, as a form of the made PDF, under
// the made PDF's first page. Runs only in zenov2-draw-pdf, which alone links the PDF writing
// library. Built as C++17, for clang 14 cannot build that library's headers as C++20 (its
// JSON class holds a vector of itself): this file stays clear of the helper's own headers.
class PdfUnderlayWriter {
public:
    struct Answer {
        int status = 0; // a PdfPageRenderer::Status
        QByteArray data;
    };
    // The job: the made PDF and the plan's PDF one after the other, and PdfUnderlay's
    // arguments. Answers the PDF made.
    static Answer run(const QByteArray& bytes, const QList<QByteArray>& arguments);
};
