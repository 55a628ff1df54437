/*
 * Builds a modal dialog that shows the file's name and page count and offers two spin boxes, one
 * for the page and one for the resolution. It is opened through ask, which shows it through
 * Feedback. If the dialog is accepted, choice turns the page number the user sees, counted from 1,
 * into a page index counted from 0.
 */
#include "plan/PdfPageDialog.h"

#include "controls/DialogButtons.h"
#include "platform/AppInfo.h"
#include "platform/Feedback.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

PdfPageDialog::PdfPageDialog(const QString& fileName, int pageCount, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("pdfPageDialog"));
    setWindowTitle(AppInfo::title());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("%1 には %2 ページあります。開くページを選んでください。")
                       .arg(QFileInfo(fileName).fileName())
                       .arg(pageCount),
                   this));
    auto* form = new QFormLayout;
    pageSpin_ = new QSpinBox(this);
    pageSpin_->setObjectName(QStringLiteral("pageSpin"));
    // Pages are shown counted from 1, so the spin box runs from 1 to pageCount.
    pageSpin_->setRange(1, pageCount);
    form->addRow(QStringLiteral("ページ(&P):"), pageSpin_);
    dpiSpin_ = new QSpinBox(this);
    dpiSpin_->setObjectName(QStringLiteral("dpiSpin"));
    dpiSpin_->setRange(PdfPageRenderer::MinDpi, PdfPageRenderer::MaxDpi);
    // The resolution stays between the renderer's own limits and starts at its default of 150 dpi.
    dpiSpin_->setValue(PdfPageRenderer::DefaultDpi);
    dpiSpin_->setSuffix(QStringLiteral(" dpi"));
    form->addRow(QStringLiteral("解像度(&R):"), dpiSpin_);
    layout->addLayout(form);
    auto* buttons = DialogButtons::okCancel(this);
    layout->addWidget(buttons);
}

PictureReader::PageChoice PdfPageDialog::choice() const {
    // Page 3 in the spin box gives page index 2, as the renderer counts pages from 0.
    return {pageSpin_->value() - 1, dpiSpin_->value()};
}

std::optional<PictureReader::PageChoice>
PdfPageDialog::ask(QWidget* parent, const QString& fileName, int pageCount) {
    PdfPageDialog dialog(fileName, pageCount, parent);
    // Any result other than Accepted gives nothing.
    if (Feedback::instance().execDialog(&dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}
