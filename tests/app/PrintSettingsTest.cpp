// 印刷の設定 in the window: the title block's names and the paper scale, kept with the work as
// one step of its history, and 原寸 for a plan too large for A3 offered as fitted instead.
#include "ShownWindow.h"
#include "app/ExportCommands.h"
#include "app/PlanCommands.h"
#include "app/PrintSettingsDialog.h"
#include "output/PageComposer.h"
#include "platform/SettingsStore.h"
#include "platform/StoredNames.h"
#include "support/WindowParts.h"
#include "view/PlanViewport.h"
#include "work/WorkHistory.h"
#include "work/WorkModel.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPdfDocument>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

class PrintSettingsWindow : public ShownWindow {
protected:
    void openPlan(QSize size) {
        QImage plan(size, QImage::Format_RGB32);
        plan.fill(Qt::white);
        ASSERT_TRUE(TestData::writeBytes(path("plan.bmp"), TestData::bmpBytes(plan)));
        ASSERT_TRUE(win->plans()->loadPicture(path("plan.bmp")));
        win->toolContext().moveCentre(win->planView().planPointAt(QPoint(20, 20)));
        feedback.clear();
    }
    QString path(const QString& name) const { return TestData::programFolder() + name; }
    // The dialog as a user fills it in, closed with OK or キャンセル.
    void answerDialog(const PrintSettings& typed, bool ok) {
        feedback.dialogScripts.push_back([typed, ok](QDialog* dialog) {
            part<QLineEdit>(dialog, "printClientEdit")->setText(typed.client);
            part<QLineEdit>(dialog, "printConsultantEdit")->setText(typed.consultant);
            part<QPlainTextEdit>(dialog, "printNoteEdit")->setPlainText(typed.note);
            part<QRadioButton>(dialog, typed.paperScale == PaperScale::Actual ? "actualSizeButton"
                                                                              : "fitPaperButton")
                ->setChecked(true);
            return ok ? QDialog::Accepted : QDialog::Rejected;
        });
    }
    // The text of the previewed page, without spaces.
    QString previewText() {
        if (feedback.previews.empty())
            return {};
        QPrinter printer(QPrinter::HighResolution);
        win->exports()->preparePrinter(&printer,
                                       *win->exports()->pageTitle(win->exports()->pageScene()));
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path("preview.pdf"));
        feedback.previews.back()(&printer);
        QPdfDocument pdf;
        pdf.load(path("preview.pdf"));
        return pdf.getAllText(0).text().remove(QRegularExpression(QStringLiteral("\\s")));
    }
};

} // namespace

TEST_F(PrintSettingsWindow, TheDialogsSettingsAreOneStepAndThePaperChoiceIsRemembered) {
    openPlan({300, 200});
    // In the file menu before the print items.
    const QList<QAction*> items = part<QMenu>(win, "fileMenu")->actions();
    const auto at = [&](const char* name) {
        for (qsizetype i = 0; i < items.size(); ++i)
            if (items[i]->objectName() == QLatin1String(name))
                return i;
        return qsizetype(-1);
    };
    EXPECT_GE(at("printSettingsAction"), 0);
    EXPECT_LT(at("printSettingsAction"), at("previewAction"));

    const PrintSettings typed{QStringLiteral("山田邸"), QStringLiteral("佐藤"),
                              QStringLiteral("玄関は北東"), PaperScale::Actual};
    answerDialog(typed, true);
    part<QAction>(win, "printSettingsAction")->trigger();
    EXPECT_EQ(win->work().printSettings(), typed);
    EXPECT_EQ(SettingsStore::readInt(StoredNames::printSection, StoredNames::paperScale, 0), 1);
    QUndoStack* stack = win->history().stack();
    EXPECT_EQ(stack->undoText(), QStringLiteral("印刷の設定"));
    const int steps = stack->count();

    // キャンセル changes nothing and records nothing.
    answerDialog({QStringLiteral("別の家"), {}, {}, PaperScale::Fit}, false);
    part<QAction>(win, "printSettingsAction")->trigger();
    EXPECT_EQ(win->work().printSettings(), typed);
    EXPECT_EQ(stack->count(), steps);

    stack->undo();
    EXPECT_EQ(win->work().printSettings().client, QString());
    stack->redo();
    EXPECT_EQ(win->work().printSettings(), typed);

    // The dialog opens on what the work holds.
    feedback.dialogScripts.push_back([&](QDialog* dialog) {
        EXPECT_EQ(part<QLineEdit>(dialog, "printClientEdit")->text(), typed.client);
        EXPECT_TRUE(part<QRadioButton>(dialog, "actualSizeButton")->isChecked());
        return int(QDialog::Rejected);
    });
    part<QAction>(win, "printSettingsAction")->trigger();

    // The page previewed says what was typed.
    part<QAction>(win, "previewAction")->trigger();
    const QString text = previewText();
    EXPECT_TRUE(text.contains(QStringLiteral("件名山田邸"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("担当佐藤")));
    EXPECT_TRUE(text.contains(QStringLiteral("縮尺原寸")));

    // A new window starts with the paper scale chosen last.
    win->close();
    win = std::make_unique<MainWindow>();
    EXPECT_EQ(win->work().printSettings().paperScale, PaperScale::Actual);
}

TEST_F(PrintSettingsWindow, AtActualSizeAPlanTooLargeForA3IsOfferedFitted) {
    // A bitmap that states no resolution prints at 150 dpi: 508 x 339 mm.
    openPlan({3000, 2000});
    PrintSettings actual;
    actual.paperScale = PaperScale::Actual;
    win->work().setPrintSettings(actual);

    // Declined: nothing is shown.
    feedback.confirmAnswers.push_back(false);
    part<QAction>(win, "previewAction")->trigger();
    ASSERT_EQ(feedback.count("confirm"), 1);
    EXPECT_EQ(feedback.shown.back().text, PageComposer::tooLargeForA3Question());
    EXPECT_TRUE(feedback.previews.empty());
    feedback.confirmAnswers.push_back(false);
    part<QAction>(win, "printAction")->trigger();
    EXPECT_EQ(feedback.count("print"), 0);

    // Taken: the page is fitted to A3 and says so.
    feedback.confirmAnswers.push_back(true);
    part<QAction>(win, "previewAction")->trigger();
    ASSERT_EQ(feedback.previews.size(), 1u);
    feedback.confirmAnswers.push_back(true);
    const QString text = previewText();
    EXPECT_TRUE(text.contains(QStringLiteral("縮尺用紙に合わせる"))) << text.toStdString();
}
