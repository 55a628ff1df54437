/*
 * Wraps one QPdfDocument; load fills it, and the page queries and rendering then read from it.
 */
#pragma once

#include "plan/PdfReader.h"

#include <QPdfDocument>

// PdfReader on Qt's PDF module.
class QtPdfReader final : public PdfReader {
public:
    LoadResult load(const QString& fileName) override;
    int pageCount() const override;
    QSizeF pagePointSize(int page) const override;
    QImage render(int page, QSize size) override;

private:
    QPdfDocument document_;
};
