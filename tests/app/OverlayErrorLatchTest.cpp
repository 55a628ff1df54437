/*
 * Checks the latch that decides whether a failed overlay drawing's error is shown: first as a
 * table of repaints against shouldReport, then through report with a feedback that repaints from
 * inside its own error box. A failure is reported once for each text; a changed text or a
 * successful drawing opens the latch again.
 */
#include "app/OverlayErrorLatch.h"
#include "support/ScriptedFeedback.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Drawing {
    bool ok;
    QString error;
    bool reported;
};

TEST(OverlayErrorLatch, ReportsEachFailureOnceUntilTheTextChangesOrDrawingSucceeds) {
    const QString badAngle = "'abc' は不正な浮動小数点数です";
    const QString badDecl = "'x' は不正な浮動小数点数です";
    // Traced: rows 1, 4, 6 and 8 report, each the first failure after a success or after a change
    // of text; repeats of the same text stay quiet.
    const std::vector<Drawing> repaints = {
        {true, "", false},        {false, badAngle, true}, {false, badAngle, false},
        {false, badAngle, false}, {false, badDecl, true},  {false, badDecl, false},
        {false, badAngle, true},  {true, "", false},       {false, badAngle, true},
        {false, badAngle, false},
    };
    OverlayErrorLatch latch;
    for (size_t i = 0; i < repaints.size(); ++i)
        EXPECT_EQ(latch.shouldReport(repaints[i].ok, repaints[i].error), repaints[i].reported)
            << "repaint " << i;
}

// The box's own repaint runs the drawing again while the box is up: that must not raise a
// second box (the endless loop of error boxes).
class RepaintingFeedback : public ScriptedFeedback {
public:
    OverlayErrorLatch* latch = nullptr;
    void error(QWidget* parent, const QString& text) override {
        ScriptedFeedback::error(parent, text);
        // Re-enters report while the box is up, as a repaint under the box does; the cap of 10
        // bounds the recursion if the latch ever lets it through.
        if (shown.size() < 10)
            latch->report(nullptr, false, text);
    }
};

TEST(OverlayErrorLatch, RepaintUnderTheErrorBoxStaysQuiet) {
    OverlayErrorLatch latch;
    RepaintingFeedback feedback;
    feedback.latch = &latch;
    latch.report(nullptr, false, "bad");
    EXPECT_EQ(feedback.messages(), QStringList{"bad"});
    latch.report(nullptr, false, "bad");
    EXPECT_EQ(feedback.count("error"), 1);
    // A success resets the latch, so the same text is reported again.
    latch.report(nullptr, true, {});
    latch.report(nullptr, false, "bad");
    EXPECT_EQ(feedback.count("error"), 2);
}

} // namespace
