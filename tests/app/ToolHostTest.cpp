// The picture area's tools: one is active at a time and takes every press; a pick returns to
// the mode it was started from; Esc gives up what the active one has half done; while an area
// is picked, nothing else takes the area.
#include "app/ToolHost.h"
#include "ShownWindow.h"
#include "app/CentreTool.h"
#include "app/PlanTool.h"
#include "app/ToolContext.h"
#include "support/WindowParts.h"
#include "view/PictureArea.h"

#include <QAction>
#include <QStatusBar>
#include <QTest>

namespace {

// A tool that notes what it is given.
class NotingTool : public PlanTool {
public:
    NotingTool(ToolContext& context, const char* name, bool checkable, bool temporary)
        : PlanTool(context), temporary_(temporary) {
        auto* action = new QAction(QString::fromLatin1(name), this);
        action->setObjectName(QString::fromLatin1(name));
        action->setCheckable(checkable);
        setAction(action);
    }
    bool temporary() const override { return temporary_; }
    bool cancellable() const override { return temporary_; }
    bool showsPlanOnly() const override { return planOnly; }
    void activate() override { log << "activate"; }
    void deactivate() override { log << "deactivate"; }
    void cancel() override {
        log << "cancel";
        emit finished();
    }
    void press(const ToolEvent& event) override {
        presses << event.planPoint;
        setStatusText(QStringLiteral("pressed"));
    }
    void done() { emit finished(); }

    QStringList log;
    QVector<QPointF> presses;
    bool planOnly = false;

private:
    bool temporary_;
};

class ToolHostTest : public ShownWindow {
protected:
    void SetUp() override {
        ShownWindow::SetUp();
        host = win->tools();
        mode = new NotingTool(win->toolContext(), "modeAction", true, false);
        pick = new NotingTool(win->toolContext(), "pickAction", false, true);
        other = new NotingTool(win->toolContext(), "otherModeAction", true, false);
        for (PlanTool* t : {mode, pick, other})
            host->addTool(t);
        feedback.clear();
    }
    void press(QPoint at) {
        QTest::mouseClick(win->pictureArea(), Qt::LeftButton, Qt::NoModifier, at);
    }

    ToolHost* host = nullptr;
    NotingTool* mode = nullptr;
    NotingTool* pick = nullptr;
    NotingTool* other = nullptr;
};

TEST_F(ToolHostTest, TheDefaultToolTakesTheAreaUntilAModeIsChosen) {
    EXPECT_TRUE(qobject_cast<CentreTool*>(host->activeTool()));
    press({40, 30});
    EXPECT_EQ(win->centre(), QPointF(40, 30));

    mode->action()->trigger();
    EXPECT_EQ(host->activeTool(), mode);
    press({70, 50});
    EXPECT_EQ(mode->presses, QVector<QPointF>{QPointF(70, 50)});
    EXPECT_EQ(win->centre(), QPointF(40, 30));
    EXPECT_EQ(win->statusBar()->currentMessage(), QStringLiteral("pressed"));

    // Modes exclude each other; their items say which one holds the area.
    other->action()->trigger();
    EXPECT_EQ(host->activeTool(), other);
    EXPECT_FALSE(mode->action()->isChecked());
    EXPECT_TRUE(other->action()->isChecked());
    EXPECT_EQ(mode->log, (QStringList{"activate", "deactivate"}));
    other->action()->trigger();
    EXPECT_TRUE(qobject_cast<CentreTool*>(host->activeTool()));
}

TEST_F(ToolHostTest, APickReturnsToTheModeItWasStartedFrom) {
    struct Case {
        const char* how;
        std::function<void()> end;
    } ends[] = {
        {"done", [this] { pick->done(); }},
        {"Esc", [this] { QTest::keyClick(win.get(), Qt::Key_Escape); }},
    };
    for (const Case& c : ends) {
        mode->action()->trigger();
        ASSERT_EQ(host->activeTool(), mode);
        pick->action()->trigger();
        EXPECT_EQ(host->activeTool(), pick) << c.how;
        EXPECT_TRUE(mode->action()->isChecked()) << c.how;
        c.end();
        EXPECT_EQ(host->activeTool(), mode) << c.how;
        EXPECT_TRUE(mode->action()->isChecked()) << c.how;
        mode->action()->trigger();
    }
    EXPECT_TRUE(pick->log.contains("cancel"));
    // Esc means nothing to a tool that has nothing to give up.
    QTest::keyClick(win.get(), Qt::Key_Escape);
    EXPECT_TRUE(qobject_cast<CentreTool*>(host->activeTool()));
}

TEST_F(ToolHostTest, WhileAnAreaIsPickedNoOtherToolTakesTheArea) {
    pick->action()->trigger();
    pick->planOnly = true;
    ASSERT_TRUE(win->centroidMode());
    // Another pick is refused with a beep.
    auto* secondPick = new NotingTool(win->toolContext(), "secondPickAction", false, true);
    host->addTool(secondPick);
    secondPick->action()->trigger();
    EXPECT_EQ(host->activeTool(), pick);
    EXPECT_EQ(feedback.count(QStringLiteral("beep")), 1);
    EXPECT_TRUE(secondPick->log.isEmpty());
    // A mode chosen meanwhile takes over once the area is measured.
    other->action()->trigger();
    EXPECT_EQ(host->activeTool(), pick);
    EXPECT_TRUE(other->action()->isChecked());
    pick->planOnly = false;
    pick->done();
    EXPECT_EQ(host->activeTool(), other);
}

} // namespace
