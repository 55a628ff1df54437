#include "work/WorkModel.h"

#include "declination/DeclinationModels.h"
#include "lines/LineTableModel.h"
#include "work/PlanTurn.h"

#include <QtMath>

WorkModel::WorkModel(QObject* parent) : QObject(parent), lineTable_(new LineTableModel(this)) {
    // Cells change through the table, which the grid edits in place.
    connect(lineTable_, &QAbstractItemModel::dataChanged, this, &WorkModel::workChanged);
    connect(lineTable_, &QAbstractItemModel::modelReset, this, &WorkModel::workChanged);
}

WorkModel::~WorkModel() = default;

template <typename T, typename Signal>
void WorkModel::assign(T& field, const T& value, Signal signal) {
    if (field == value)
        return;
    field = value;
    emit(this->*signal)();
    emit workChanged();
}

void WorkModel::setPlan(const QImage& plan, const PlanSource& source) {
    setPlan(plan, source, {}, 0, plan);
}

void WorkModel::setPlan(const QImage& sourcePlan, const PlanSource& source,
                        const PlanStraightening& straightening, int turn, const QImage& plan) {
    state_.plan = {plan, sourcePlan, straightening, source, PlanTurn::normalized(turn)};
    emit planChanged();
    emit workChanged();
}

void WorkModel::takeNewPlan(const QImage& plan, const PlanSource& source) {
    clearOutline();
    // A scale measured on the old plan says nothing about the new one.
    setScale({});
    setPlan(plan, source);
}

void WorkModel::turnPlan(int quarterTurnsClockwise) {
    const int turns = PlanTurn::normalized(quarterTurnsClockwise);
    const WorkPlan& plan = state_.plan;
    if (turns == 0 || plan.plan.isNull())
        return;
    const QSize before = plan.plan.size();
    setPlan(plan.sourcePlan, plan.source, plan.straightening, plan.turn + turns,
            PlanTurn::image(plan.plan, turns));
    mapPlanPoints([&](QPointF p) { return PlanTurn::point(p, before, turns); });
}

QString WorkModel::straighten(const PaperStraightener::Corners& corners, QSizeF proportions) {
    const PaperStraightener::Result result =
        PaperStraightener::straighten(state_.plan.sourcePlan, corners, proportions);
    if (!result.ok())
        return result.error;
    const QTransform forward = result.transform;
    // Points go back to the file's picture through the old plan's turn and straightening.
    const WorkPlan old = state_.plan;
    setPlan(old.sourcePlan, old.source, {true, corners, proportions}, 0, result.image);
    mapPlanPoints([&](QPointF p) {
        return PaperStraightener::map(
            forward, sourcePointOf(p, old.plan.size(), old.turn, old.straightening));
    });
    return {};
}

QPointF WorkModel::sourcePointOf(QPointF planPoint) const {
    return sourcePointOf(planPoint, plan().size(), planTurn(), straightening());
}

QPointF WorkModel::sourcePointOf(QPointF planPoint, QSize planSize, int turn,
                                 const PlanStraightening& straightening) {
    // Back through the turn first: the straightened picture is what was turned.
    const QSize straightSize = PlanTurn::size(planSize, -turn);
    const QPointF unturned = PlanTurn::point(planPoint, planSize, -turn);
    if (!straightening.set)
        return unturned;
    return PaperStraightener::map(
        PaperStraightener::transform(straightening.corners, straightSize).inverted(), unturned);
}

QPointF WorkModel::planPointOf(QPointF sourcePoint) const {
    const QSize straightSize = PlanTurn::size(plan().size(), -planTurn());
    const PlanStraightening& straightening = this->straightening();
    const QPointF straight =
        straightening.set
            ? PaperStraightener::map(
                  PaperStraightener::transform(straightening.corners, straightSize), sourcePoint)
            : sourcePoint;
    return PlanTurn::point(straight, straightSize, planTurn());
}

void WorkModel::mapPlanPoints(const std::function<QPointF(QPointF)>& map) {
    setCentre(map(centre()));
    if (!outline().isEmpty() || centrePoints().median || centrePoints().mass ||
        centrePoints().box) {
        QVector<QPointF> outline = this->outline();
        for (QPointF& p : outline)
            p = map(p);
        CentrePoints points = centrePoints();
        for (std::optional<QPointF>* p : {&points.median, &points.mass, &points.box})
            if (p->has_value())
                *p = map(**p);
        setOutline(outline, points);
    }
    MarkList marks = this->marks();
    for (Mark& mark : marks)
        mark.point = map(mark.point);
    setMarks(marks);
    if (scale().set) {
        PlanScale scale = this->scale();
        scale.from = map(scale.from);
        scale.to = map(scale.to);
        setScale(scale);
    }
}

void WorkModel::setScale(const PlanScale& scale) {
    assign(state_.scale, scale, &WorkModel::scaleChanged);
}

void WorkModel::setCentre(QPointF centre) {
    assign(state_.centre, centre, &WorkModel::centreChanged);
}

QPoint WorkModel::centrePixel() const {
    return QPoint(qFloor(centre().x() + 0.5), qFloor(centre().y() + 0.5));
}

void WorkModel::setCentreLocked(bool locked) {
    assign(state_.centreLocked, locked, &WorkModel::centreLockChanged);
}

void WorkModel::setNorthOffset(int offset) {
    assign(state_.northOffset, offset, &WorkModel::northOffsetChanged);
}

void WorkModel::setDeclinationText(const QString& text) {
    if (text == declinationText())
        return;
    setDeclinationOrigin({});
    assign(state_.declination.text, text, &WorkModel::declinationChanged);
}

void WorkModel::setDeclinationOrigin(const DeclinationOrigin& origin) {
    assign(state_.declination.origin, origin, &WorkModel::declinationOriginChanged);
}

QString WorkModel::declinationOriginText() const {
    const DeclinationOrigin& origin = declinationOrigin();
    if (!origin.set)
        return QString();
    const std::optional<DeclinationModels::Model> model = DeclinationModels::fromName(origin.model);
    return Coordinates::japaneseText(origin.point) + u' ' +
           (model ? DeclinationModels::caption(*model) : origin.model) + u' ' +
           origin.date.toString(Qt::ISODate);
}

void WorkModel::setPlaceEntry(const QString& entry) {
    assign(state_.declination.placeEntry, entry, &WorkModel::declinationChanged);
}

QString WorkModel::placeName() const {
    return placeEntry().section(u'/', 0, 0);
}

void WorkModel::setLineSetName(const QString& name) {
    assign(state_.lineSet.name, name, &WorkModel::lineSetChanged);
}

void WorkModel::setLineSetFile(const QString& file) {
    assign(state_.lineSet.file, file, &WorkModel::lineSetChanged);
}

void WorkModel::setDefaultLineColor(const QColor& color) {
    assign(state_.lineSet.defaultLineColor, color, &WorkModel::lineSetChanged);
}

void WorkModel::setLabelFont(const QFont& font) {
    assign(state_.lineSet.labelFont, font, &WorkModel::lineSetChanged);
}

void WorkModel::setLabel1Color(const QColor& color) {
    assign(state_.lineSet.label1Color, color, &WorkModel::lineSetChanged);
}

void WorkModel::setLabel2Color(const QColor& color) {
    assign(state_.lineSet.label2Color, color, &WorkModel::lineSetChanged);
}

void WorkModel::setCompassTopLeft(QPoint topLeft) {
    assign(state_.compass.topLeft, topLeft, &WorkModel::compassChanged);
}

void WorkModel::setCompassSize(int size) {
    assign(state_.compass.size, size, &WorkModel::compassChanged);
}

void WorkModel::setCompassShown(bool shown) {
    assign(state_.compass.shown, shown, &WorkModel::compassChanged);
}

void WorkModel::setDrawing(bool on) {
    assign(state_.drawing, on, &WorkModel::drawingChanged);
}

void WorkModel::setOutline(const QVector<QPointF>& outline, const CentrePoints& points) {
    state_.outline = {outline, points};
    emit outlineChanged();
    emit workChanged();
}

void WorkModel::clearOutline() {
    if (outline().isEmpty() && !centrePoints().median && !centrePoints().mass &&
        !centrePoints().box)
        return;
    setOutline({}, {});
}

void WorkModel::setCentreMethod(CentreMethod method) {
    assign(state_.centreMethod, method, &WorkModel::outlineChanged);
}

void WorkModel::setOutlineShown(bool shown) {
    assign(state_.outlineShown, shown, &WorkModel::outlineChanged);
}

void WorkModel::setMarks(const MarkList& marks) {
    assign(state_.marks, marks, &WorkModel::marksChanged);
}

int WorkModel::addMark(const Mark& mark) {
    state_.marks.append(mark);
    emit marksChanged();
    emit workChanged();
    return int(state_.marks.size()) - 1;
}

void WorkModel::moveMark(int index, QPointF point) {
    MarkList& marks = state_.marks;
    if (index < 0 || index >= marks.size() || marks[index].point == point)
        return;
    marks[index].point = point;
    emit marksChanged();
    emit workChanged();
}

void WorkModel::renameMark(int index, const QString& name) {
    MarkList& marks = state_.marks;
    if (index < 0 || index >= marks.size() || marks[index].name == name)
        return;
    marks[index].name = name;
    emit marksChanged();
    emit workChanged();
}

void WorkModel::removeMark(int index) {
    if (index < 0 || index >= state_.marks.size())
        return;
    state_.marks.remove(index);
    emit marksChanged();
    emit workChanged();
}

void WorkModel::setMarksShown(bool shown) {
    assign(state_.marksShown, shown, &WorkModel::marksShownChanged);
}

void WorkModel::setPrintSettings(const PrintSettings& settings) {
    assign(state_.print, settings, &WorkModel::printSettingsChanged);
}

WorkState WorkModel::state() const {
    WorkState state = state_;
    for (int row = 0; row < LineTableModel::Rows; ++row)
        for (int col = 0; col < LineTableModel::Columns; ++col)
            state.lineCells[std::size_t(row) * LineTableModel::Columns + col] =
                lineTable_->cell(row, col);
    return state;
}

void WorkModel::setState(const WorkState& state, WorkParts parts) {
    WorkState now = this->state();
    const bool newCells = parts & WorkPart::Lines && now.lineCells != state.lineCells;
    const bool newLook = parts & WorkPart::Lines && !(now.lineSet == state.lineSet);
    const WorkParts changed = now.take(state, parts);
    if (!changed)
        return;
    state_ = std::move(now);
    // The table announces its cells itself (and so workChanged()).
    if (newCells)
        lineTable_->setCells(state.lineCells);
    announce(changed, newLook);
}

void WorkModel::announce(WorkParts changed, bool lineSetLookChanged) {
    const struct {
        WorkPart part;
        void (WorkModel::*signal)();
    } partSignals[] = {
        {WorkPart::Plan, &WorkModel::planChanged},
        {WorkPart::Scale, &WorkModel::scaleChanged},
        {WorkPart::Outline, &WorkModel::outlineChanged},
        {WorkPart::CentreMethod, &WorkModel::outlineChanged},
        {WorkPart::Centre, &WorkModel::centreChanged},
        {WorkPart::Lock, &WorkModel::centreLockChanged},
        {WorkPart::North, &WorkModel::northOffsetChanged},
        {WorkPart::Declination, &WorkModel::declinationChanged},
        {WorkPart::Lines, &WorkModel::lineSetChanged},
        {WorkPart::Compass, &WorkModel::compassChanged},
        {WorkPart::Drawing, &WorkModel::drawingChanged},
        {WorkPart::Marks, &WorkModel::marksChanged},
        {WorkPart::Print, &WorkModel::printSettingsChanged},
        {WorkPart::OutlineShown, &WorkModel::outlineChanged},
        {WorkPart::MarksShown, &WorkModel::marksShownChanged},
    };
    for (const auto& [part, signal] : partSignals) {
        if (!(changed & part) || (part == WorkPart::Lines && !lineSetLookChanged))
            continue;
        emit(this->*signal)();
        if (part == WorkPart::Declination)
            emit declinationOriginChanged();
        emit workChanged();
    }
}
