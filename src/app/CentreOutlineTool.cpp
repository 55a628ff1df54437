/*
 * Keeps the outline of the last measurement editable and pickable on the picture area, while the
 * work model owns the outline, its centre points, the chosen method and the shown flag. The tool's
 * OutlineEditor holds a working copy. Edits go through recompute, which rebuilds the centre points
 * and writes outline and points back with keep. showWork copies the work back into the editor and
 * the menu items when the work changed from elsewhere, and the keeping_ flag makes it ignore any
 * outlineChanged that arrives while the tool itself is writing. Until addActions has run, the
 * action pointers are null and the syncing steps skip them.
 */
#include "app/CentreOutlineTool.h"

#include "view/PlanView.h"
#include "work/Preferences.h"
#include "work/WorkEdits.h"
#include "work/WorkModel.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QScopedValueRollback>
#include <QSignalBlocker>

CentreOutlineTool::CentreOutlineTool(WorkModel& work, Hooks hooks, QObject* parent)
    : QObject(parent), work_(work), hooks_(std::move(hooks)) {
    // The editor and the menu items follow every change of the work's outline through showWork.
    connect(&work_, &WorkModel::outlineChanged, this, &CentreOutlineTool::showWork);
}

CentreMethod CentreOutlineTool::method() const {
    return work_.centreMethod();
}

const CentrePoints& CentreOutlineTool::points() const {
    return work_.centrePoints();
}

void CentreOutlineTool::keep(const CentrePoints& points) {
    // keeping_ is true only for the duration of setOutline and is restored when the guard leaves
    // scope. This makes showWork return at once, so the editor, which already holds this outline,
    // is not reset and the hovered marker is kept.
    const QScopedValueRollback<bool> guard(keeping_, true);
    work_.setOutline(editor_.outline(), points);
}

void CentreOutlineTool::showWork() {
    if (keeping_)
        return;
    // Only a different outline replaces the editor's copy and forgets the hovered marker, since
    // that marker may no longer lie under the pointer.
    if (work_.outline() != editor_.outline()) {
        editor_.setOutline(work_.outline());
        hovered_.reset();
    }
    // methodActions_ has three slots indexed by the method's enum value; a slot stays null until
    // addActions fills it.
    if (QAction* a = methodActions_[std::size_t(work_.centreMethod())]; a && !a->isChecked())
        a->setChecked(true);
    if (showAction_ && showAction_->isChecked() != work_.outlineShown()) {
        // Blocking signals keeps the toggled handler from writing the same flag back into the work
        // and repainting.
        const QSignalBlocker blocker(showAction_);
        showAction_->setChecked(work_.outlineShown());
    }
}

QPointF CentreOutlineTool::toPlan(QPoint at) const {
    // The view is asked for at each call, so the current zoom and scroll are used when area pixels
    // become plan coordinates.
    return hooks_.view().toPlan(QPointF(at));
}

QAction* CentreOutlineTool::makeToggle(QMenu* menu, const QString& name, const QString& caption,
                                       const QString& hint, bool checked) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(name);
    a->setCheckable(true);
    a->setChecked(checked);
    a->setStatusTip(hint);
    return a;
}

void CentreOutlineTool::addActions(QMenu* settingsMenu, QMenu* editMenu) {
    QMenu* methods = settingsMenu->addMenu(QStringLiteral("中心の求め方(&M)"));
    methods->setObjectName(QStringLiteral("centreMethodMenu"));
    methods->menuAction()->setObjectName(QStringLiteral("centreMethodMenu"));
    methods->menuAction()->setStatusTip(QStringLiteral("重心算出で中心にする点の選択"));
    // The exclusive group keeps at most one method item checked, so checking one unchecks the
    // others.
    methodGroup_ = new QActionGroup(this);
    methodGroup_->setExclusive(true);
    const struct {
        CentreMethod method;
        const char* name;
        QString caption;
        QString hint;
    } items[] = {
        {CentreMethod::Median, "medianMethodAction", QStringLiteral("面積二分点(&A)"),
         QStringLiteral("面積を縦・横それぞれ半分に分ける点を中心にする")},
        {CentreMethod::Mass, "massMethodAction", QStringLiteral("重心(&G)"),
         QStringLiteral("囲んだ形の重心（面積×中心の和÷面積）を中心にする")},
        {CentreMethod::Box, "boxMethodAction", QStringLiteral("外接矩形の中心(&R)"),
         QStringLiteral("囲みに外接する長方形の中心を中心にする")},
    };
    for (const auto& item : items) {
        QAction* a = makeToggle(methods, QString::fromLatin1(item.name), item.caption, item.hint,
                                item.method == work_.centreMethod());
        methodGroup_->addAction(a);
        methodActions_[std::size_t(item.method)] = a;
        // Each item captures its own method by value. With a record hook the change runs as one
        // named step of the work's history; without one it runs directly.
        connect(a, &QAction::triggered, this, [this, m = item.method] {
            const auto choose = [this, m] { setMethod(m); };
            if (hooks_.record)
                hooks_.record(QStringLiteral("中心の求め方"), choose);
            else
                choose();
        });
    }

    editMenu->addSeparator()->setObjectName(QStringLiteral("outlineSeparator"));
    showAction_ = makeToggle(
        editMenu, QStringLiteral("showOutlineAction"), QStringLiteral("囲みを表示(&V)"),
        QStringLiteral("重心算出で囲んだ線と3つの中心の印を表示する"), work_.outlineShown());
    editAction_ = makeToggle(
        editMenu, QStringLiteral("editOutlineAction"), QStringLiteral("囲みの修正(&D)"),
        QStringLiteral(
            "頂点のドラッグで移動、辺のダブルクリックで頂点を追加、頂点の右クリックで削除"),
        editing_);
    // Following is not part of the work: it starts unchecked whenever the items are built.
    followAction_ =
        makeToggle(editMenu, QStringLiteral("followCentreAction"), QStringLiteral("中心を追従(&F)"),
                   QStringLiteral("囲みを直すと中心も選んだ求め方の点へ動かす"), false);
    connect(showAction_, &QAction::toggled, this, [this](bool on) {
        work_.setOutlineShown(on);
        changed();
    });
    connect(editAction_, &QAction::toggled, this, [this](bool on) {
        // Any running vertex drag is ended first, so no drag survives a switch between editing and
        // not editing.
        editor_.endDrag();
        editing_ = on;
        changed();
    });
}

void CentreOutlineTool::setMethod(CentreMethod method) {
    // The work changes first. The item is then checked for calls that did not come from the menu,
    // and the choice is stored in the preferences.
    work_.setCentreMethod(method);
    if (QAction* a = methodActions_[std::size_t(method)])
        a->setChecked(true);
    Preferences::setCentreMethod(method);
}

bool CentreOutlineTool::shown() const {
    // Both a non-empty outline and the work's flag are needed. Since editing() also needs shown(),
    // hiding or clearing the outline stops editing in effect, while editing_ keeps its value.
    return !editor_.isEmpty() && work_.outlineShown();
}

bool CentreOutlineTool::editing() const {
    return shown() && editing_;
}

void CentreOutlineTool::endEditing() {
    editor_.endDrag();
    editing_ = false;
    if (editAction_) {
        // Blocked so the toggled handler does not run again and repaint.
        const QSignalBlocker blocker(editAction_);
        editAction_->setChecked(false);
    }
}

bool CentreOutlineTool::following() const {
    return followAction_ && followAction_->isChecked();
}

void CentreOutlineTool::tracingStarted() {
    // A new tracing empties the editor and stores an empty outline with default centre points in
    // the work; going through keep stops showWork from reacting.
    editor_.clear();
    keep({});
    hovered_.reset();
}

QPointF CentreOutlineTool::measured(const QVector<QPoint>& vertices, QPoint median) {
    // The traced vertices, the median and the centre are all plan pixels.
    QVector<QPointF> outline;
    outline.reserve(vertices.size());
    for (QPoint v : vertices)
        outline << QPointF(v);
    // The editor gets the outline before the work does, so once takeMeasurement changes the work
    // the editor already matches it, and keeping_ stops showWork from reacting.
    editor_.setOutline(outline);
    const QScopedValueRollback<bool> guard(keeping_, true);
    return WorkEdits::takeMeasurement(work_, outline, QPointF(median));
}

qreal CentreOutlineTool::planReach() const {
    // Reach is in area pixels; dividing by the view scale keeps the same on-screen distance in
    // plan units. For example, at scale 2 a reach of 5 becomes 2.5 plan pixels.
    return Reach / hooks_.view().scale();
}

void CentreOutlineTool::recompute(bool median) {
    // The centres are rebuilt from the edited outline using the work's last median. Only when
    // median is true is the median measured again, on the plan snapshot against the edited
    // outline.
    CentrePoints points = CentrePoints::of(editor_.outline(), work_.centrePoints().median);
    if (median)
        points.median = CentrePoints::medianOn(hooks_.planSnapshot(), editor_.outline());
    keep(points);
    // With following on, the centre moves to the point of the current method; an empty point
    // leaves the centre where it is.
    if (following())
        takeCentre(points.point(work_.centreMethod()));
}

void CentreOutlineTool::takeCentre(std::optional<QPointF> point) {
    // Rounded to whole plan pixels before the move, e.g. (10.6, 3.2) becomes (11, 3).
    if (point)
        hooks_.moveCentre(QPointF(point->toPoint()));
}

void CentreOutlineTool::changed() {
    hooks_.repaint();
}

bool CentreOutlineTool::press(Qt::MouseButton button, QPoint at) {
    if (!shown())
        return false;
    const QPointF plan = toPlan(at);
    if (editing()) {
        // A left press that misses every vertex falls through to the marker test. A right press
        // while editing is always taken, whether or not a vertex was removed.
        if (button == Qt::LeftButton && editor_.beginDrag(plan, planReach()))
            return true;
        if (button == Qt::RightButton) {
            if (editor_.removeVertex(plan, planReach())) {
                recompute(true);
                changed();
            }
            return true;
        }
    }
    if (button == Qt::LeftButton) {
        // Markers are hit-tested in area pixels, not at the plan point.
        if (const std::optional<CentreMethod> m =
                OutlineLayer::markerAt(points(), at, hooks_.view())) {
            // While the position is locked only a measurement moves the centre: the
            // marker just says what it is.
            if (work_.centreLocked())
                hooks_.showHint(OutlineLayer::markerHint(*m));
            else
                takeCentre(points().point(*m));
            return true;
        }
    }
    // While editing a press beside the outline must not throw the centre away.
    return editing();
}

void CentreOutlineTool::move(QPoint at) {
    if (editor_.dragging()) {
        // During a drag the centres are recomputed only when dragTo reports a change. The median
        // follows each move only if medianWhileDragging_ is set.
        if (editor_.dragTo(toPlan(at))) {
            recompute(medianWhileDragging_);
            changed();
        }
        return;
    }
    showHint(at);
}

void CentreOutlineTool::release(Qt::MouseButton button, QPoint at) {
    if (button != Qt::LeftButton || !editor_.dragging())
        return;
    // The release position becomes the vertex's last place, and the median is measured here
    // whatever medianWhileDragging_ said.
    editor_.dragTo(toPlan(at));
    editor_.endDrag();
    recompute(true);
    changed();
}

void CentreOutlineTool::doubleClick(Qt::MouseButton button, QPoint at) {
    if (button != Qt::LeftButton || !editing())
        return;
    // A drag begun by the double click's first press is ended before the vertex is inserted.
    editor_.endDrag();
    // A negative result means the point lay within reach of no edge, and nothing changes.
    if (editor_.insertVertex(toPlan(at), planReach()) >= 0) {
        // On an edge the outline keeps its shape, and so do its centres; they are
        // recomputed all the same, so the new vertex is where they come from.
        recompute(true);
        changed();
    }
}

void CentreOutlineTool::showHint(QPoint at) {
    const std::optional<CentreMethod> over =
        shown() ? OutlineLayer::markerAt(points(), at, hooks_.view()) : std::nullopt;
    // The status hint is rewritten only when the marker under the pointer changes, so moves over
    // the same marker or over empty area leave the status bar alone.
    if (over == hovered_)
        return;
    hovered_ = over;
    hooks_.showHint(over ? OutlineLayer::markerHint(*over) : QString());
}

void CentreOutlineTool::paint(QPainter& painter, const PlanView& view) const {
    if (!shown())
        return;
    // The editing flag goes to the layer together with the outline and its points.
    OutlineLayer::paint(painter, {editor_.outline(), points(), editing()}, view);
}
