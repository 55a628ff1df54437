// A PDF plan opened in the window goes onto paper as vector graphics in each way out: the
// PDF export, printing to a file and the print preview. Its words come out as text and no
// picture of it is embedded.
#include "ShownWindow.h"
#include "app/ExportCommands.h"
#include "app/PlanCommands.h"
#include "support/VectorPlans.h"
#include "support/WindowParts.h"

#include <QAction>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPrinter>

#include <gtest/gtest.h>

#include <functional>

namespace {

QString firstPageText(const QString& fileName) {
    QPdfDocument pdf;
    if (pdf.load(fileName) != QPdfDocument::Error::None || pdf.pageCount() < 1)
        return QStringLiteral("<not a PDF>");
    return pdf.getAllText(0).text();
}

class VectorPlanWindow : public ShownWindow {
protected:
    QString path(const QString& name) const { return TestData::programFolder() + name; }
};

TEST_F(VectorPlanWindow, EveryWayOntoPaperDrawsThePlanAsVectors) {
    ASSERT_TRUE(TestData::writeBytes(path("vector-plan.pdf"), VectorPlans::planPdf()));
    ASSERT_TRUE(win->plans()->loadPicture(path("vector-plan.pdf")));
    win->toolContext().moveCentre(win->planView().planPointAt(QPoint(200, 300)));
    feedback.clear();

    // The PDF files carry the plan's own page, and keep about its size; the preview draws it.
    struct Way {
        const char* name;
        bool ownPage;
        std::function<void(const QString&)> write;
    } ways[] = {
        {"export", true,
         [&](const QString& file) {
             feedback.fileAnswers.push_back(file);
             feedback.filterAnswers.push_back(1);
             part<QAction>(win, "wholeAction")->trigger();
         }},
        {"print to a file", true,
         [&](const QString& file) {
             feedback.printAnswers.push_back(true);
             feedback.printFileAnswers.push_back(file);
             part<QAction>(win, "printAction")->trigger();
         }},
        {"preview", false,
         [&](const QString& file) {
             feedback.previews.clear();
             part<QAction>(win, "previewAction")->trigger();
             ASSERT_EQ(feedback.previews.size(), 1u);
             QPrinter printer(QPrinter::HighResolution);
             win->exports()->preparePrinter(&printer);
             printer.setOutputFormat(QPrinter::PdfFormat);
             printer.setOutputFileName(file);
             feedback.previews.front()(&printer);
         }},
    };
    for (const Way& way : ways) {
        const QString file = path(QStringLiteral("paper-%1.pdf").arg(&way - ways));
        way.write(file);
        EXPECT_EQ(feedback.messages(), QStringList()) << way.name;
        const QString text = firstPageText(file);
        for (const QString& word : VectorPlans::RoomNames)
            EXPECT_TRUE(text.contains(word))
                << way.name << ": " << word.toStdString() << " missing from " << text.toStdString();
        const QByteArray bytes = TestData::readBytes(file);
        EXPECT_EQ(bytes.count("/Subtype /Image"), 0) << way.name;
        // The plan's page is there as a form of its own, not drawn again.
        EXPECT_EQ(bytes.contains("/Subtype /Form"), way.ownPage) << way.name;
        if (way.ownPage)
            EXPECT_LT(bytes.size(), 2 * VectorPlans::planPdf().size() + 48 * 1024) << way.name;
    }
}

} // namespace
