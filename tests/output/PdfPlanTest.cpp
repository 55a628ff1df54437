// Which plans go onto paper as their own PDF page: a PDF's page, turned as the plan was, but
// not once it was straightened into a photograph.
#include "output/PdfPlan.h"
#include "work/WorkModel.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The same white 200 by 150 picture serves as the plan in every case; only the source and the
// later steps differ.
QImage page() {
    QImage image(200, 150, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

TEST(PdfPlan, APdfPageGoesOnPaperTurnedAsThePlanUnlessStraightened) {
    const PlanSource pdf{QStringLiteral("plan.pdf"), 0, 100, QByteArray("%PDF-1.4")};
    const PlanSource png{QStringLiteral("plan.png"), -1, 0, QByteArray("\x89PNG")};
    // Four corners for straightening, paired below with a 297 by 210 paper size.
    const PaperStraightener::Corners corners = {QPointF(20, 10), QPointF(180, 20),
                                                QPointF(170, 140), QPointF(10, 130)};
    struct Case {
        const char* name;
        PlanSource source;
        std::function<void(WorkModel&)> then;
        bool isPage;
        int turn;
    } cases[] = {
        {"PDF page", pdf, [](WorkModel&) {}, true, 0},
        {"turned twice", pdf, [](WorkModel& w) { w.turnPlan(2); }, true, 2},
        {"turned back round", pdf,
         [](WorkModel& w) {
             // A turn of 3 then 1 is a full round, so the expected turn is 0 again.
             w.turnPlan(3);
             w.turnPlan(1);
         },
         true, 0},
        {"straightened", pdf,
         [&](WorkModel& w) {
             // An empty message means the straightening worked; ASSERT here only returns from the
             // lambda.
             ASSERT_EQ(w.straighten(corners, {297, 210}), QString());
         },
         false, 0},
        {"picture file", png, [](WorkModel&) {}, false, 0},
        {"pasted", PlanSource{}, [](WorkModel&) {}, false, 0},
    };
    for (const Case& c : cases) {
        WorkModel work;
        work.setPlan(page(), c.source);
        c.then(work);
        // Turn and source are compared only where the plan is expected to be a page.
        const PdfPlan plan = PdfPlan::of(work);
        EXPECT_EQ(plan.isPage(), c.isPage) << c.name;
        if (c.isPage) {
            EXPECT_EQ(plan.turn, c.turn) << c.name;
            EXPECT_EQ(plan.source, c.source) << c.name;
        }
    }
}

} // namespace
