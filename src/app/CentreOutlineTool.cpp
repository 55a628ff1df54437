#include "app/CentreOutlineTool.h"

#include "app/MainWindow.h"
#include "app/SceneComposer.h"
#include "platform/SettingsStore.h"
#include "platform/StoredNames.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QStatusBar>

CentreOutlineTool::CentreOutlineTool(MainWindow* window) : QObject(window), window_(window) {
    method_ = CentrePoints::methodFromStored(SettingsStore::readInt(
        StoredNames::centreSection, StoredNames::centreMethod, int(CentreMethod::Median)));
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
                                item.method == method_);
        methodGroup_->addAction(a);
        methodActions_[std::size_t(item.method)] = a;
        connect(a, &QAction::triggered, this, [this, m = item.method] { setMethod(m); });
    }

    editMenu->addSeparator()->setObjectName(QStringLiteral("outlineSeparator"));
    showAction_ =
        makeToggle(editMenu, QStringLiteral("showOutlineAction"), QStringLiteral("囲みを表示(&V)"),
                   QStringLiteral("重心算出で囲んだ線と3つの中心の印を表示する"), true);
    editAction_ = makeToggle(
        editMenu, QStringLiteral("editOutlineAction"), QStringLiteral("囲みの修正(&D)"),
        QStringLiteral(
            "頂点のドラッグで移動、辺のダブルクリックで頂点を追加、頂点の右クリックで削除"),
        false);
    followAction_ =
        makeToggle(editMenu, QStringLiteral("followCentreAction"), QStringLiteral("中心を追従(&F)"),
                   QStringLiteral("囲みを直すと中心も選んだ求め方の点へ動かす"), false);
    connect(showAction_, &QAction::toggled, this, [this] { changed(); });
    connect(editAction_, &QAction::toggled, this, [this] {
        editor_.endDrag();
        changed();
    });
}

void CentreOutlineTool::setMethod(CentreMethod method) {
    method_ = method;
    if (QAction* a = methodActions_[std::size_t(method)])
        a->setChecked(true);
    SettingsStore::writeInt(StoredNames::centreSection, StoredNames::centreMethod, int(method));
}

bool CentreOutlineTool::shown() const {
    return !editor_.isEmpty() && (!showAction_ || showAction_->isChecked());
}

bool CentreOutlineTool::editing() const {
    return shown() && editAction_ && editAction_->isChecked();
}

bool CentreOutlineTool::following() const {
    return followAction_ && followAction_->isChecked();
}

void CentreOutlineTool::tracingStarted() {
    editor_.clear();
    points_ = {};
    hovered_.reset();
}

QPoint CentreOutlineTool::measured(const QVector<QPoint>& vertices, QPoint median) {
    // The traced vertices, the median and the centre are all plan pixels.
    QVector<QPointF> outline;
    outline.reserve(vertices.size());
    for (QPoint v : vertices)
        outline << QPointF(v);
    editor_.setOutline(outline);
    points_ = CentrePoints::of(outline, QPointF(median));
    // An outline without area still has a median made of its line pixels.
    const std::optional<QPointF> chosen = points_.point(method_);
    return chosen ? chosen->toPoint() : median;
}

qreal CentreOutlineTool::planReach() const {
    return Reach / window_->planView().scale();
}

void CentreOutlineTool::recompute(bool median) {
    const std::optional<QPointF> kept = points_.median;
    points_ = CentrePoints::of(editor_.outline(), kept);
    if (median)
        points_.median = CentrePoints::medianOn(window_->planSnapshot(), editor_.outline());
    if (following())
        takeCentre(points_.point(method_));
}

void CentreOutlineTool::takeCentre(std::optional<QPointF> point) {
    if (point)
        window_->moveCentre(point->toPoint());
}

void CentreOutlineTool::changed() {
    window_->repaintPictureArea();
}

bool CentreOutlineTool::press(Qt::MouseButton button, QPoint at) {
    if (!shown())
        return false;
    const QPointF plan = window_->toPlan(at);
    if (editing()) {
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
        if (const std::optional<CentreMethod> m =
                OutlineLayer::markerAt(points_, at, window_->planView())) {
            takeCentre(points_.point(*m));
            return true;
        }
    }
    // While editing a press beside the outline must not throw the centre away.
    return editing();
}

void CentreOutlineTool::move(QPoint at) {
    if (editor_.dragging()) {
        if (editor_.dragTo(window_->toPlan(at))) {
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
    editor_.dragTo(window_->toPlan(at));
    editor_.endDrag();
    recompute(true);
    changed();
}

void CentreOutlineTool::doubleClick(Qt::MouseButton button, QPoint at) {
    if (button != Qt::LeftButton || !editing())
        return;
    editor_.endDrag();
    if (editor_.insertVertex(window_->toPlan(at), planReach()) >= 0) {
        // On an edge the outline keeps its shape, and so do its centres; they are
        // recomputed all the same, so the new vertex is where they come from.
        recompute(true);
        changed();
    }
}

void CentreOutlineTool::showHint(QPoint at) {
    const std::optional<CentreMethod> over =
        shown() ? OutlineLayer::markerAt(points_, at, window_->planView()) : std::nullopt;
    if (over == hovered_)
        return;
    hovered_ = over;
    if (over)
        window_->statusBar()->showMessage(OutlineLayer::markerHint(*over));
    else
        window_->statusBar()->clearMessage();
}

void CentreOutlineTool::paint(QPainter& painter) const {
    if (!shown())
        return;
    OutlineLayer::paint(painter, {editor_.outline(), points_, editing()});
}
