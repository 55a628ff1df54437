// The title block a work gives its printed page: what the user measured on the plan reaches
// the paper.
#include "output/WorkPage.h"
#include "work/WorkModel.h"

#include <gtest/gtest.h>

namespace {

TEST(WorkPage, AScaledPlanAtActualSizeGivesItsRatioAndTheOutlinesArea) {
    // 254 dpi: a pixel is 0.1 mm on paper. 100 pixels are 1 m in the house: 10 mm a pixel.
    QImage plan(400, 300, QImage::Format_RGB32);
    plan.fill(Qt::white);
    plan.setDotsPerMeterX(10000);
    plan.setDotsPerMeterY(10000);
    WorkModel work;
    work.setPlan(plan, {});
    work.setOutline({{100, 100}, {300, 100}, {300, 200}, {100, 200}}, {});
    work.setPrintSettings({QStringLiteral("山田邸"), {}, {}, PaperScale::Actual});

    TitleBlock unscaled = WorkPage::title(work);
    EXPECT_EQ(PageComposer::scaleText(unscaled), QStringLiteral("原寸"));
    EXPECT_TRUE(unscaled.area.isEmpty());
    EXPECT_FALSE(unscaled.markMetres);

    work.setScale({true, {0, 0}, {100, 0}, 1000});
    const TitleBlock title = WorkPage::title(work);
    EXPECT_EQ(PageComposer::scaleText(title), QStringLiteral("原寸 1:100"));
    EXPECT_TRUE(title.area.startsWith(QStringLiteral("2.00 m²"))) << title.area.toStdString();
    EXPECT_TRUE(title.markMetres);
    EXPECT_TRUE(
        PageComposer::titleRows(title).join(u'\n').contains(QStringLiteral("面積 2.00 m²")));

    // Turned, the plan keeps its scale and its paper ratio.
    work.turnPlan(1);
    EXPECT_EQ(PageComposer::scaleText(WorkPage::title(work)), QStringLiteral("原寸 1:100"));
}

} // namespace
