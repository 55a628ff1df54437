/*
 * Builds a form that turns a chosen paper, or a typed width and height, into the proportions used
 * to straighten a photo. The combo holds each paper from PaperStraightener::papers() and, after
 * them, one entry for a typed size. followPaper keeps the two fields disabled and filled with the
 * paper's own size unless that last entry is chosen. proportions then reads either the paper's
 * size or the parsed fields.
 */
#include "app/StraightenDialog.h"

#include "controls/DialogButtons.h"
#include "plan/PaperStraightener.h"
#include "platform/DialogFlags.h"
#include "platform/NumberText.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

StraightenDialog::StraightenDialog(QWidget* parent) : QDialog(parent, DialogFlags::fixedBorder) {
    setObjectName(QStringLiteral("straightenDialog"));
    setWindowTitle(QStringLiteral("写真のゆがみ補正"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    paperCombo_ = new QComboBox(this);
    paperCombo_->setObjectName(QStringLiteral("paperCombo"));
    for (const PaperStraightener::Paper& paper : PaperStraightener::papers())
        paperCombo_->addItem(paper.name);
    paperCombo_->addItem(QStringLiteral("幅と高さを指定"));
    form->addRow(QStringLiteral("用紙(&P):"), paperCombo_);
    widthEdit_ = new QLineEdit(this);
    widthEdit_->setObjectName(QStringLiteral("paperWidthEdit"));
    heightEdit_ = new QLineEdit(this);
    heightEdit_->setObjectName(QStringLiteral("paperHeightEdit"));
    form->addRow(QStringLiteral("幅(&W):"), widthEdit_);
    form->addRow(QStringLiteral("高さ(&H):"), heightEdit_);
    layout->addLayout(form);
    auto* buttons = DialogButtons::okCancel(this);
    layout->addWidget(buttons);
    connect(paperCombo_, &QComboBox::currentIndexChanged, this, &StraightenDialog::followPaper);
    // The first addItem already moved the index from -1 to 0 before this connection existed, so
    // this call fills the fields for the first paper by hand.
    followPaper(paperCombo_->currentIndex());
}

void StraightenDialog::followPaper(int index) {
    const QList<PaperStraightener::Paper> papers = PaperStraightener::papers();
    // With n papers, indexes 0 to n−1 are papers and index n is the typed entry, so only index n
    // enables the fields and keeps what is typed in them.
    const bool typed = index >= papers.size();
    widthEdit_->setEnabled(typed);
    heightEdit_->setEnabled(typed);
    if (!typed) {
        widthEdit_->setText(QString::number(papers[index].size.width()));
        heightEdit_->setText(QString::number(papers[index].size.height()));
    }
}

void StraightenDialog::setPaper(int index) {
    paperCombo_->setCurrentIndex(index);
}

void StraightenDialog::setSize(const QString& width, const QString& height) {
    // Index n, the papers' count, selects the typed entry, which enables the fields without
    // touching their text; the given texts then replace whatever is there.
    setPaper(int(PaperStraightener::papers().size()));
    widthEdit_->setText(width);
    heightEdit_->setText(height);
}

std::optional<QSizeF> StraightenDialog::proportions(QString* error) const {
    const QList<PaperStraightener::Paper> papers = PaperStraightener::papers();
    if (paperCombo_->currentIndex() < papers.size())
        return papers[paperCombo_->currentIndex()].size;
    const auto side = [](const QLineEdit* edit) {
        // NFKC normalisation turns full-width digits and signs into ASCII ones, so "１２０" reads as
        // 120.
        return NumberText::toFloat(edit->text().normalized(QString::NormalizationForm_KC));
    };
    const std::optional<long double> w = side(widthEdit_);
    const std::optional<long double> h = side(heightEdit_);
    // !(*w > 0) also rejects NaN, and a side above a million is refused too; for example, a width
    // of 0 or "abc" gives the message and no size.
    if (!w || !h || !(*w > 0) || !(*h > 0) || *w > 1e6L || *h > 1e6L) {
        if (error)
            *error = QStringLiteral("用紙の幅と高さは 0 より大きい数で指定してください。");
        return std::nullopt;
    }
    return QSizeF(double(*w), double(*h));
}
