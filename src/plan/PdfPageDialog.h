#pragma once

#include "plan/PictureReader.h"

#include <QDialog>

#include <optional>

class QSpinBox;

// Asks which page of a PDF file of several pages to open, and at what resolution.
class PdfPageDialog : public QDialog {
    Q_OBJECT
public:
    PdfPageDialog(const QString& fileName, int pageCount, QWidget* parent = nullptr);

    QSpinBox* pageSpin() const { return pageSpin_; }
    QSpinBox* dpiSpin() const { return dpiSpin_; }
    PictureReader::PageChoice choice() const;

    // Through the feedback seam; nothing when the user cancels.
    static std::optional<PictureReader::PageChoice> ask(QWidget* parent, const QString& fileName,
                                                        int pageCount);

private:
    QSpinBox* pageSpin_ = nullptr;
    QSpinBox* dpiSpin_ = nullptr;
};
