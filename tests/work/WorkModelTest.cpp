// The work: each change is announced once, by its own signal and by workChanged, and setting
// what is already held says nothing, so that the views that follow it never loop.
#include "work/WorkModel.h"
#include "lines/LineTableModel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Each case names a setter and the signal it must raise; several setters share a signal, such as
// the place entry with the declination, the centre method and outline visibility with the outline,
// and the line set file with the line set.
TEST(WorkModelTest, EachChangeIsAnnouncedOnceAndARepeatNotAtAll) {
    struct Case {
        const char* what;
        // A pointer to the signal member, which QSignalSpy takes as it is.
        void (WorkModel::*signal)();
        std::function<void(WorkModel&)> change;
    };
    const Case cases[] = {
        {"centre", &WorkModel::centreChanged,
         [](WorkModel& w) {
             w.setCentre({10.25, 7.5});
         }},
        {"lock", &WorkModel::centreLockChanged, [](WorkModel& w) { w.setCentreLocked(true); }},
        {"north", &WorkModel::northOffsetChanged, [](WorkModel& w) { w.setNorthOffset(-12); }},
        {"declination", &WorkModel::declinationChanged,
         [](WorkModel& w) { w.setDeclinationText(QStringLiteral("-7.5")); }},
        {"place", &WorkModel::declinationChanged,
         [](WorkModel& w) { w.setPlaceEntry(QStringLiteral("東京/-7.5")); }},
        {"line set", &WorkModel::lineSetChanged,
         [](WorkModel& w) { w.setLineSetName(QStringLiteral("45度.sen")); }},
        {"line colour", &WorkModel::lineSetChanged,
         [](WorkModel& w) { w.setDefaultLineColor(Qt::red); }},
        {"label font", &WorkModel::lineSetChanged,
         [](WorkModel& w) { w.setLabelFont(QFont(QStringLiteral("IPAGothic"), 20)); }},
        {"label 2 colour", &WorkModel::lineSetChanged,
         [](WorkModel& w) { w.setLabel2Color(Qt::green); }},
        {"compass place", &WorkModel::compassChanged,
         [](WorkModel& w) {
             w.setCompassTopLeft({100, 50});
         }},
        {"compass size", &WorkModel::compassChanged, [](WorkModel& w) { w.setCompassSize(140); }},
        {"compass shown", &WorkModel::compassChanged,
         [](WorkModel& w) { w.setCompassShown(false); }},
        {"drawing", &WorkModel::drawingChanged, [](WorkModel& w) { w.setDrawing(false); }},
        {"method", &WorkModel::outlineChanged,
         [](WorkModel& w) { w.setCentreMethod(CentreMethod::Box); }},
        {"outline shown", &WorkModel::outlineChanged,
         [](WorkModel& w) { w.setOutlineShown(false); }},
        {"line set file", &WorkModel::lineSetChanged,
         [](WorkModel& w) { w.setLineSetFile(QStringLiteral("/data/45度.sen")); }},
        {"marks", &WorkModel::marksChanged,
         [](WorkModel& w) {
             w.setMarks({{QStringLiteral("玄関"), {3, 4}}});
         }},
        {"marks shown", &WorkModel::marksShownChanged,
         [](WorkModel& w) { w.setMarksShown(false); }},
    };
    // A fresh work per case, so the first call moves a value away from its default.
    for (const Case& c : cases) {
        WorkModel work;
        QSignalSpy own(&work, c.signal);
        QSignalSpy any(&work, &WorkModel::workChanged);
        c.change(work);
        EXPECT_EQ(own.count(), 1) << c.what;
        EXPECT_EQ(any.count(), 1) << c.what;
        // The same value again must emit neither signal; both counts stay at 1.
        c.change(work);
        EXPECT_EQ(own.count(), 1) << c.what << " again";
        EXPECT_EQ(any.count(), 1) << c.what << " again";
    }
}

TEST(WorkModelTest, ThePlanAndTheOutlineAreAnnouncedEvenWhenTheyLookAlike) {
    // A plan read again from its changed file is a new plan, whatever it compares equal to.
    WorkModel work;
    QSignalSpy plan(&work, &WorkModel::planChanged);
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Both calls give the same image and the same source, file, page 1 and 300 dpi, yet each is
    // announced.
    work.setPlan(image, {QStringLiteral("/tmp/plan.pdf"), 1, 300});
    work.setPlan(image, {QStringLiteral("/tmp/plan.pdf"), 1, 300});
    EXPECT_EQ(plan.count(), 2);
    EXPECT_EQ(work.planSource().pdfDpi, 300);
    EXPECT_EQ(work.planSource().pdfPage, 1);

    QSignalSpy outline(&work, &WorkModel::outlineChanged);
    CentrePoints points;
    points.box = QPointF(2, 2);
    // Only the box point is given; the median and mass stay empty.
    work.setOutline({{0, 0}, {4, 0}, {4, 4}}, points);
    EXPECT_EQ(outline.count(), 1);
    // Clearing drops the centre points with the outline, so box reads as unset afterwards.
    work.clearOutline();
    EXPECT_EQ(outline.count(), 2);
    EXPECT_TRUE(work.outline().isEmpty());
    EXPECT_FALSE(work.centrePoints().box);
    // Nothing kept: nothing to clear, nothing said.
    work.clearOutline();
    EXPECT_EQ(outline.count(), 2);
}

TEST(WorkModelTest, TheCentrePixelIsThePlanPixelThatHoldsTheCentre) {
    const struct {
        QPointF centre;
        QPoint pixel;
    } cases[] = {
        {{10, 20}, {10, 20}},    {{10.49, 20.51}, {10, 21}}, {{10.5, 20.5}, {11, 21}},
        {{-0.4, -0.6}, {0, -1}}, {{-0.5, 0}, {0, 0}},        {{1799.7, 0.2}, {1800, 0}},
    };
    for (const auto& c : cases) {
        WorkModel work;
        work.setCentre(c.centre);
        EXPECT_EQ(work.centrePixel(), c.pixel) << c.centre.x() << "," << c.centre.y();
    }
}

// A cell set through the work's table reaches workChanged once, so the work follows its table's
// edits.
TEST(WorkModelTest, TheTableIsTheWorksOwn) {
    WorkModel work;
    QSignalSpy any(&work, &WorkModel::workChanged);
    work.lineTable().setCell(1, LineTableModel::AngleColumn, QStringLiteral("45"));
    EXPECT_EQ(work.lineTable().cell(1, LineTableModel::AngleColumn), QStringLiteral("45"));
    EXPECT_EQ(any.count(), 1);
}

TEST(WorkModelTest, EachMarkEditIsOneAnnouncedStepAndAMissingMarkIsLeftAlone) {
    WorkModel work;
    QSignalSpy marks(&work, &WorkModel::marksChanged);
    QSignalSpy any(&work, &WorkModel::workChanged);
    // addMark returns the new mark's index: 0 for the first, 1 for the second.
    EXPECT_EQ(work.addMark({QStringLiteral("玄関"), {10, 20}}), 0);
    EXPECT_EQ(work.addMark({QStringLiteral("トイレ"), {30, 40}}), 1);
    work.moveMark(1, {31.5, 40});
    work.renameMark(0, QStringLiteral("勝手口"));
    // Add, add, move, rename: four edits, four signals.
    EXPECT_EQ(marks.count(), 4);
    EXPECT_EQ(work.marks(), MarkList({{QStringLiteral("勝手口"), {10, 20}},
                                      {QStringLiteral("トイレ"), {31.5, 40}}}));

    // The same place, the same name, or an index nobody holds: nothing changes, nothing said.
    work.moveMark(1, {31.5, 40});
    work.renameMark(0, QStringLiteral("勝手口"));
    // With two marks held, -1 and 2 are both out of range, and move, rename and remove all pass
    // them by.
    for (int index : {-1, 2}) {
        work.moveMark(index, {0, 0});
        work.renameMark(index, QStringLiteral("x"));
        work.removeMark(index);
    }
    EXPECT_EQ(marks.count(), 4);

    // Removing index 0 moves the second mark into its place; this fifth edit gives the fifth
    // signal on both spies.
    work.removeMark(0);
    EXPECT_EQ(work.marks(), MarkList({{QStringLiteral("トイレ"), {31.5, 40}}}));
    EXPECT_EQ(marks.count(), 5);
    EXPECT_EQ(any.count(), 5);
}

} // namespace

TEST(WorkModelTest, AComputedDeclinationKeepsItsOriginUntilTheValueChanges) {
    WorkModel work;
    QSignalSpy origin(&work, &WorkModel::declinationOriginChanged);
    // The text is set before the origin, because a text that differs from the held one clears any
    // origin already set.
    work.setDeclinationText(QStringLiteral("7.6"));
    const DeclinationOrigin tokyo{
        true, {35.6812L, 139.7671L}, QStringLiteral("wmm2025"), QDate(2026, 12, 17)};
    work.setDeclinationOrigin(tokyo);
    EXPECT_EQ(origin.count(), 1);
    // The origin text is made from the latitude and longitude with degree signs, the model's name
    // in capitals and the date.
    EXPECT_EQ(work.declinationOriginText(),
              QStringLiteral("北緯35.6812° 東経139.7671° WMM2025 2026-12-17"));

    // Setting the value it gave, as the dialog does after every edit, keeps it.
    work.setDeclinationText(QStringLiteral("7.6"));
    EXPECT_EQ(work.declinationOrigin(), tokyo);

    // A typed value or a place picked from the list is no longer the computed one.
    work.setDeclinationText(QStringLiteral("7.5"));
    EXPECT_FALSE(work.declinationOrigin().set);
    EXPECT_TRUE(work.declinationOriginText().isEmpty());
    EXPECT_EQ(origin.count(), 2);
}

// A work taken whole from another, as opening a work file takes the one read: every part,
// the table's cells and the view's toggles included, each said once; taken again, nothing.
TEST(WorkModelTest, AWorkTakenWholeHoldsEveryPartAndSaysEachOnce) {
    // A source work with every part moved off its default, the view's toggles included.
    WorkModel from;
    QImage plan(40, 30, QImage::Format_RGB32);
    plan.fill(Qt::white);
    from.setPlan(plan, {QStringLiteral("a.png")});
    from.setCentre({5, 6});
    from.setCentreLocked(true);
    from.setNorthOffset(12);
    from.setPlaceEntry(QStringLiteral("東京/7.5"));
    from.setDeclinationText(QStringLiteral("7.5"));
    from.lineTable().setCell(1, LineTableModel::AngleColumn, QStringLiteral("15"));
    from.setLineSetName(QStringLiteral("45度.sen"));
    from.setCompassSize(140);
    from.setDrawing(false);
    from.setOutline({{1, 1}, {9, 1}, {9, 9}}, {QPointF(6, 4), {}, {}});
    from.setCentreMethod(CentreMethod::Box);
    from.setMarks({{QStringLiteral("玄関"), {3, 4}}});
    from.setScale({true, {0, 0}, {10, 0}, 910});
    from.setPrintSettings({QStringLiteral("山田邸"), {}, {}, PaperScale::Actual});
    from.setOutlineShown(false);
    from.setMarksShown(false);

    WorkModel to;
    QSignalSpy planned(&to, &WorkModel::planChanged);
    QSignalSpy lineSet(&to, &WorkModel::lineSetChanged);
    QSignalSpy cells(&to.lineTable(), &QAbstractItemModel::modelReset);
    QSignalSpy outline(&to, &WorkModel::outlineChanged);
    QSignalSpy marksShown(&to, &WorkModel::marksShownChanged);
    // all() asks for every part to be taken.
    to.setState(from.state(), WorkState::all());
    EXPECT_EQ(WorkState::differing(from.state(), to.state()), WorkParts());
    EXPECT_EQ(to.lineTable().cell(1, LineTableModel::AngleColumn), QStringLiteral("15"));
    EXPECT_FALSE(to.outlineShown());
    // Each spied signal fires once even where several values behind it changed.
    EXPECT_EQ(planned.count(), 1);
    EXPECT_EQ(lineSet.count(), 1);
    EXPECT_EQ(cells.count(), 1);
    // The outline, its method and whether it shows.
    EXPECT_EQ(outline.count(), 3);
    EXPECT_EQ(marksShown.count(), 1);

    // Made now, so only the second take is counted.
    QSignalSpy any(&to, &WorkModel::workChanged);
    // Nothing differs, so nothing is said.
    to.setState(from.state(), WorkState::all());
    EXPECT_EQ(any.count(), 0);

    // Only cells: the table says so; the line set's name, colours and font are as they were.
    WorkState edited = to.state();
    // The cells are held row by row in one flat list of Columns entries a row, so row 1's angle
    // cell is at Columns + AngleColumn.
    edited.lineCells[std::size_t(LineTableModel::Columns) + LineTableModel::AngleColumn] =
        QStringLiteral("30");
    // Only Lines is taken and only cells differ: the table resets once more while lineSetChanged
    // stays at 1.
    to.setState(edited, WorkPart::Lines);
    EXPECT_EQ(to.lineTable().cell(1, LineTableModel::AngleColumn), QStringLiteral("30"));
    EXPECT_EQ(lineSet.count(), 1);
    EXPECT_EQ(cells.count(), 2);
}
