// The undo history of a work: an action is one step, undo and redo put back exactly the parts
// it changed and announce nothing else, and the plan is shared between the work and its steps.
#include "work/WorkHistory.h"
#include "lines/LineTableModel.h"
#include "work/WorkModel.h"

#include <QSignalSpy>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Builds a plan of one flat colour, so the test plans are told apart by their size and colour
// alone.
QImage planOf(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The stack's index counts the commands applied, so the command at index - 1 is the one undo would
// take back; at index 0 nothing has been applied and null is returned, as it also is when that
// command is not a WorkStep.
const WorkStep* lastStep(const WorkHistory& history) {
    const QUndoStack* stack = history.stack();
    return stack->index() > 0 ? dynamic_cast<const WorkStep*>(stack->command(stack->index() - 1))
                              : nullptr;
}

// Each case pairs one edit with the parts its recorded step must name and the undo text the
// history gives the step when record is called with an empty name.
TEST(WorkHistoryTest, EachKindOfEditIsUndoneAndRedoneAlone) {
    struct Case {
        const char* what;
        WorkParts parts;
        QString name; // from the parts, none being given
        // Run inside record, so everything it does lands in one step.
        std::function<void(WorkModel&)> edit;
    };
    const Case cases[] = {
        {"centre", WorkPart::Centre, QStringLiteral("中心の移動"),
         [](WorkModel& w) {
             w.setCentre({120.5, 80});
         }},
        {"lock", WorkPart::Lock, QStringLiteral("中心の固定"),
         [](WorkModel& w) { w.setCentreLocked(true); }},
        {"north", WorkPart::North, QStringLiteral("真北の設定"),
         [](WorkModel& w) { w.setNorthOffset(-12); }},
        {"declination and place", WorkPart::Declination, QStringLiteral("偏角の設定"),
         [](WorkModel& w) {
             // The place entry and the declination text both count as the Declination part, so the
             // step names one part, not two.
             w.setPlaceEntry(QStringLiteral("東京/-7.5"));
             w.setDeclinationText(QStringLiteral("-7.5"));
         }},
        {"a cell of the table", WorkPart::Lines, QStringLiteral("方位線の設定"),
         [](WorkModel& w) { w.lineTable().setCell(3, LineTableModel::AngleColumn, "33"); }},
        {"line set name and font", WorkPart::Lines, QStringLiteral("方位線の設定"),
         [](WorkModel& w) {
             // The line set's name and its label font come under Lines, the same part as a table
             // cell.
             w.setLineSetName(QStringLiteral("45度.sen"));
             w.setLabelFont(QFont(QStringLiteral("IPAGothic"), 21));
         }},
        {"compass moved and resized", WorkPart::Compass, QStringLiteral("コンパスの変更"),
         [](WorkModel& w) {
             w.setCompassTopLeft({200, 90});
             w.setCompassSize(140);
         }},
        {"compass hidden", WorkPart::Compass, QStringLiteral("コンパスの変更"),
         [](WorkModel& w) { w.setCompassShown(false); }},
        {"drawing toggle", WorkPart::Drawing, QStringLiteral("描画の切り替え"),
         [](WorkModel& w) { w.setDrawing(false); }},
        {"centre method", WorkPart::CentreMethod, QStringLiteral("中心の求め方"),
         [](WorkModel& w) { w.setCentreMethod(CentreMethod::Box); }},
        {"outline edit that moves the centre", WorkPart::Outline | WorkPart::Centre,
         QStringLiteral("囲みの修正"),
         [](WorkModel& w) {
             // Setting the outline with its centre points and moving the centre in one action
             // makes a step of two parts, which takes the outline's name rather than the centre's.
             w.setOutline({{0, 0}, {40, 0}, {40, 20}}, {QPointF(30, 5), QPointF(26, 6), {}});
             w.setCentre({26, 6});
         }},
        {"a new plan that drops the kept outline", WorkPart::Plan | WorkPart::Outline,
         QStringLiteral("図面の読み込み"),
         [](WorkModel& w) {
             // The new plan comes with the outline kept by the loop's setup being dropped, so Plan
             // and Outline both differ and the plan's name is the one used.
             w.setPlan(planOf({30, 20}, Qt::blue), {QStringLiteral("b.png")});
             w.clearOutline();
         }},
        {"a computed declination", WorkPart::Declination, QStringLiteral("偏角の設定"),
         [](WorkModel& w) {
             w.setDeclinationText(QStringLiteral("7.60"));
             w.setDeclinationOrigin(
                 {true, {35.68L, 139.77L}, QStringLiteral("gsi2020"), QDate(2026, 4, 1)});
         }},
        {"a mark placed", WorkPart::Marks, QStringLiteral("印の追加"),
         [](WorkModel& w) {
             w.addMark({QStringLiteral("トイレ"), QPointF(20, 10)});
         }},
        {"a mark dragged", WorkPart::Marks, QStringLiteral("印の移動"),
         [](WorkModel& w) {
             // Two moves in one action: the step runs from the mark's first place to its last, so
             // undo skips the middle one.
             w.moveMark(0, QPointF(6, 6));
             w.moveMark(0, QPointF(7, 8));
         }},
        {"a mark renamed", WorkPart::Marks, QStringLiteral("印の名前の変更"),
         [](WorkModel& w) { w.renameMark(0, QStringLiteral("勝手口")); }},
        {"a mark deleted", WorkPart::Marks, QStringLiteral("印の削除"),
         [](WorkModel& w) { w.removeMark(0); }},
        {"a scale", WorkPart::Scale, QStringLiteral("縮尺の設定"),
         [](WorkModel& w) {
             w.setScale({true, {0, 0}, {10, 0}, 910});
         }},
        {"a straightening that carries what lies on the plan",
         WorkPart::Plan | WorkPart::Centre | WorkPart::Outline | WorkPart::Marks,
         QStringLiteral("図面の読み込み"),
         [](WorkModel& w) {
             // Straightening makes a new plan, and the expected parts show that the centre,
             // outline and marks set up by the loop change with it.
             w.straighten({QPointF(1, 1), QPointF(25, 2), QPointF(28, 18), QPointF(0, 17)}, {4, 3});
         }},
        {"the printed page's names and scale", WorkPart::Print, QStringLiteral("印刷の設定"),
         [](WorkModel& w) {
             w.setPrintSettings({QStringLiteral("山田邸"), QStringLiteral("佐藤"),
                                 QStringLiteral("備考"), PaperScale::Actual});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh work for each case with a plan, an outline and one mark, so editing mark 0,
        // clearing the outline and straightening all have something to act on.
        WorkModel work;
        work.setPlan(planOf({40, 30}, Qt::white), {QStringLiteral("a.png")});
        work.setOutline({{1, 1}, {9, 1}, {9, 9}}, {QPointF(6, 4), QPointF(6.3, 3.6), {}});
        work.setMarks({{QStringLiteral("玄関"), QPointF(5, 5)}});
        // Made after the setup, so the setup is where the history starts and never a step of its
        // own.
        WorkHistory history(work);
        const WorkState before = work.state();

        // Every case changes something, so record returns true; the empty name makes the history
        // pick the name from the parts.
        EXPECT_TRUE(history.record({}, [&] { c.edit(work); }));
        const WorkState after = work.state();
        // differing gives the set of parts in which two states disagree, so this checks the step
        // covers exactly the expected parts.
        EXPECT_EQ(WorkState::differing(before, after), c.parts);
        EXPECT_EQ(history.stack()->undoText(), c.name);

        history.undo();
        // An empty set means undo put every part back, not only the ones this case touched.
        EXPECT_EQ(WorkState::differing(before, work.state()), WorkParts());
        EXPECT_EQ(history.stack()->redoText(), c.name);
        history.redo();
        EXPECT_EQ(WorkState::differing(after, work.state()), WorkParts());
    }
}

TEST(WorkHistoryTest, UndoingACentreMoveAnnouncesOnlyTheCentre) {
    WorkModel work;
    // The plan is set before the history exists, so it is not part of the step and undo has no
    // reason to touch it.
    work.setPlan(planOf({400, 300}, Qt::white), {});
    WorkHistory history(work);
    history.record(QStringLiteral("中心の移動"), [&] { work.setCentre({50, 60}); });

    // The spies start after record, so they count only what undo and redo emit.
    QSignalSpy plan(&work, &WorkModel::planChanged);
    QSignalSpy centre(&work, &WorkModel::centreChanged);
    QSignalSpy lines(&work, &WorkModel::lineSetChanged);
    QSignalSpy table(&work.lineTable(), &QAbstractItemModel::modelReset);
    QSignalSpy outline(&work, &WorkModel::outlineChanged);
    QSignalSpy any(&work, &WorkModel::workChanged);
    history.undo();
    history.redo();
    // Undo and redo each emit centreChanged and workChanged once: 1 + 1 = 2 for both.
    EXPECT_EQ(centre.count(), 2);
    EXPECT_EQ(any.count(), 2);
    // Only the step's own part is restored, so the plan, line set, table reset and outline signals
    // stay silent.
    EXPECT_EQ(plan.count(), 0);
    EXPECT_EQ(lines.count(), 0);
    EXPECT_EQ(table.count(), 0);
    EXPECT_EQ(outline.count(), 0);
}

TEST(WorkHistoryTest, UndoPutsBackOnlyWhatItsStepChanged) {
    WorkModel work;
    WorkHistory history(work);
    history.record(QStringLiteral("中心の移動"), [&] { work.setCentre({50, 60}); });
    // Changed outside any action (the outline's view toggles are not steps).
    work.setNorthOffset(15);
    work.setOutlineShown(false);
    // The step holds only Centre, so undo restores the centre and leaves the later north offset of
    // 15 and the hidden outline as they are.
    history.undo();
    EXPECT_EQ(work.centre(), QPointF());
    EXPECT_EQ(work.northOffset(), 15);
    EXPECT_FALSE(work.outlineShown());
}

TEST(WorkHistoryTest, AnActionIsOneStepWhateverHappensInside) {
    WorkModel work;
    WorkHistory history(work);

    // A drag: many moves, one step from where it started to where it ended.
    const WorkHistory::Action drag = history.begin(QStringLiteral("コンパスの移動"));
    // Seven moves, x = 40 to x = 100 in tens, which the step records as one change from the
    // default place to (100, 20).
    for (int x = 40; x <= 100; x += 10)
        work.setCompassTopLeft({x, 20});
    // A press inside it (or a second press whose release never came) is taken in.
    const WorkHistory::Action inner = history.begin();
    // A begin while another action is open returns 0, a handle that owns nothing, so what follows
    // joins the outer action.
    EXPECT_EQ(inner, 0);
    work.setCentre({5, 5});
    // Ending the 0 handle records nothing and returns false.
    EXPECT_FALSE(history.end(inner));
    EXPECT_FALSE(history.canUndo()); // nothing is taken back from under a drag
    // Only the outer end pushes a step, so the stack holds one command.
    EXPECT_TRUE(history.end(drag));
    EXPECT_EQ(history.stack()->count(), 1);
    // The centre set under the inner handle is in the drag's step beside the compass.
    EXPECT_EQ(lastStep(history)->parts(), WorkPart::Compass | WorkPart::Centre);
    EXPECT_FALSE(history.end(drag)); // already ended

    // An action that changed nothing (a dialog cancelled, a toggle set to what it was)
    // leaves no step, and neither does one that went and came back.
    history.record(QStringLiteral("コンパスの設定"), [] {});
    history.record(QStringLiteral("コンパスの設定"), [&] {
        work.setNorthOffset(30);
        work.setNorthOffset(0);
    });
    EXPECT_EQ(history.stack()->count(), 1);

    // One undo takes back the whole drag: the compass to its default place and the centre to the
    // null point.
    history.undo();
    EXPECT_EQ(work.compassTopLeft(), WorkModel::DefaultCompassTopLeft);
    EXPECT_EQ(work.centre(), QPointF());
}

TEST(WorkHistoryTest, StepsShareThePlanWithTheWork) {
    WorkModel work;
    // At 4 bytes a pixel this plan is 3000 × 2000 × 4 = 24,000,000 bytes, so a copy for each step
    // would be large.
    const QImage first = planOf({3000, 2000}, Qt::white);
    work.setPlan(first, {QStringLiteral("first.png")});
    WorkHistory history(work);
    const QImage second = planOf({3000, 2000}, Qt::gray);
    history.record(QStringLiteral("図面を開く"),
                   [&] { work.setPlan(second, {QStringLiteral("second.png")}); });
    // Fifty more steps over the same plan copy no pixels either.
    for (int i = 1; i <= 50; ++i)
        history.record({}, [&] { work.setCentre({qreal(i), qreal(i)}); });

    // Fifty-one commands: the plan change and the fifty centre moves.
    for (int i = 0; i < history.stack()->count(); ++i) {
        const auto* step = dynamic_cast<const WorkStep*>(history.stack()->command(i));
        ASSERT_NE(step, nullptr);
        // Each step stores the whole state before and after, plan included.
        for (const QImage* plan : {&step->before().plan.plan, &step->after().plan.plan}) {
            // Equal cache keys mean the images share one data block; equal constBits, which never
            // detaches, means the very same pixel buffer.
            EXPECT_TRUE(plan->cacheKey() == first.cacheKey() ||
                        plan->cacheKey() == second.cacheKey());
            EXPECT_TRUE(plan->constBits() == first.constBits() ||
                        plan->constBits() == second.constBits());
        }
    }
    // Undoing to the bottom gives back the first plan and its source, still on the first image's
    // pixels.
    while (history.canUndo())
        history.undo();
    EXPECT_EQ(work.plan().constBits(), first.constBits());
    EXPECT_EQ(work.planSource().fileName, QStringLiteral("first.png"));
    // Redo brings back the second plan's own buffer.
    history.redo();
    EXPECT_EQ(work.plan().constBits(), second.constBits());
}

TEST(WorkHistoryTest, TheCleanPointAndClearingAreTheStacks) {
    WorkModel work;
    WorkHistory history(work);
    // cleanChanged is the QUndoStack's own signal, so the clean point is kept by the stack.
    QSignalSpy clean(history.stack(), &QUndoStack::cleanChanged);
    history.record({}, [&] { work.setNorthOffset(10); });
    // Marks the state after north offset 10, index 1, as clean.
    history.setClean();
    history.record({}, [&] { work.setNorthOffset(20); });
    EXPECT_FALSE(history.isClean());
    // Undo returns to index 1, so the history is clean again and the last cleanChanged carries
    // true.
    history.undo();
    EXPECT_TRUE(history.isClean());
    ASSERT_FALSE(clean.isEmpty());
    EXPECT_TRUE(clean.last().at(0).toBool());

    // Another work opened: nothing of the old one can be undone into it.
    history.clear();
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(work.northOffset(), 10);
}

} // namespace
