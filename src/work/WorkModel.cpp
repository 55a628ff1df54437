#include "work/WorkModel.h"

#include "declination/DeclinationModels.h"
#include "lines/LineDefaults.h"
#include "lines/LineTableModel.h"
#include "platform/ColorRef.h"
#include "work/PlanTurn.h"

#include <QtMath>

WorkModel::WorkModel(QObject* parent)
    : QObject(parent), lineTable_(new LineTableModel(this)),
      defaultLineColor_(ColorRef::toQColor(LineDefaults::lineColor)),
      labelFont_(LineDefaults::labelFont()),
      label1Color_(ColorRef::toQColor(LineDefaults::labelColor)),
      label2Color_(ColorRef::toQColor(LineDefaults::label2Color)) {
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
    plan_ = plan;
    sourcePlan_ = sourcePlan;
    straightening_ = straightening;
    planSource_ = source;
    planTurn_ = PlanTurn::normalized(turn);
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
    if (turns == 0 || plan_.isNull())
        return;
    const QSize before = plan_.size();
    setPlan(sourcePlan_, planSource_, straightening_, planTurn_ + turns,
            PlanTurn::image(plan_, turns));
    mapPlanPoints([&](QPointF p) { return PlanTurn::point(p, before, turns); });
}

QString WorkModel::straighten(const PaperStraightener::Corners& corners, QSizeF proportions) {
    const PaperStraightener::Result result =
        PaperStraightener::straighten(sourcePlan_, corners, proportions);
    if (!result.ok())
        return result.error;
    const QTransform forward = result.transform;
    // Points go back to the file's picture through the old plan's turn and straightening.
    const QImage oldPlan = plan_;
    const int oldTurn = planTurn_;
    const PlanStraightening oldStraightening = straightening_;
    setPlan(sourcePlan_, planSource_, {true, corners, proportions}, 0, result.image);
    mapPlanPoints([&](QPointF p) {
        return PaperStraightener::map(forward,
                                      sourcePointOf(p, oldPlan.size(), oldTurn, oldStraightening));
    });
    return {};
}

QPointF WorkModel::sourcePointOf(QPointF planPoint) const {
    return sourcePointOf(planPoint, plan_.size(), planTurn_, straightening_);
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
    const QSize straightSize = PlanTurn::size(plan_.size(), -planTurn_);
    const QPointF straight =
        straightening_.set
            ? PaperStraightener::map(
                  PaperStraightener::transform(straightening_.corners, straightSize), sourcePoint)
            : sourcePoint;
    return PlanTurn::point(straight, straightSize, planTurn_);
}

void WorkModel::mapPlanPoints(const std::function<QPointF(QPointF)>& map) {
    setCentre(map(centre_));
    if (!outline_.isEmpty() || centrePoints_.median || centrePoints_.mass || centrePoints_.box) {
        QVector<QPointF> outline = outline_;
        for (QPointF& p : outline)
            p = map(p);
        CentrePoints points = centrePoints_;
        for (std::optional<QPointF>* p : {&points.median, &points.mass, &points.box})
            if (p->has_value())
                *p = map(**p);
        setOutline(outline, points);
    }
    MarkList marks = marks_;
    for (Mark& mark : marks)
        mark.point = map(mark.point);
    setMarks(marks);
    if (scale_.set) {
        PlanScale scale = scale_;
        scale.from = map(scale.from);
        scale.to = map(scale.to);
        setScale(scale);
    }
}

void WorkModel::setScale(const PlanScale& scale) {
    assign(scale_, scale, &WorkModel::scaleChanged);
}

void WorkModel::setCentre(QPointF centre) {
    assign(centre_, centre, &WorkModel::centreChanged);
}

QPoint WorkModel::centrePixel() const {
    return QPoint(qFloor(centre_.x() + 0.5), qFloor(centre_.y() + 0.5));
}

void WorkModel::setCentreLocked(bool locked) {
    assign(centreLocked_, locked, &WorkModel::centreLockChanged);
}

void WorkModel::setNorthOffset(int offset) {
    assign(northOffset_, offset, &WorkModel::northOffsetChanged);
}

void WorkModel::setDeclinationText(const QString& text) {
    if (text == declinationText_)
        return;
    setDeclinationOrigin({});
    assign(declinationText_, text, &WorkModel::declinationChanged);
}

void WorkModel::setDeclinationOrigin(const DeclinationOrigin& origin) {
    assign(declinationOrigin_, origin, &WorkModel::declinationOriginChanged);
}

QString WorkModel::declinationOriginText() const {
    if (!declinationOrigin_.set)
        return QString();
    const std::optional<DeclinationModels::Model> model =
        DeclinationModels::fromName(declinationOrigin_.model);
    return Coordinates::japaneseText(declinationOrigin_.point) + u' ' +
           (model ? DeclinationModels::caption(*model) : declinationOrigin_.model) + u' ' +
           declinationOrigin_.date.toString(Qt::ISODate);
}

void WorkModel::setPlaceEntry(const QString& entry) {
    assign(placeEntry_, entry, &WorkModel::declinationChanged);
}

void WorkModel::setPlaces(const QStringList& places) {
    if (places_ == places)
        return;
    places_ = places;
    emit placesChanged();
}

QString WorkModel::placeName() const {
    return placeEntry_.section(u'/', 0, 0);
}

void WorkModel::setLineSetName(const QString& name) {
    assign(lineSetName_, name, &WorkModel::lineSetChanged);
}

void WorkModel::setDefaultLineColor(const QColor& color) {
    assign(defaultLineColor_, color, &WorkModel::lineSetChanged);
}

void WorkModel::setLabelFont(const QFont& font) {
    assign(labelFont_, font, &WorkModel::lineSetChanged);
}

void WorkModel::setLabel1Color(const QColor& color) {
    assign(label1Color_, color, &WorkModel::lineSetChanged);
}

void WorkModel::setLabel2Color(const QColor& color) {
    assign(label2Color_, color, &WorkModel::lineSetChanged);
}

void WorkModel::setCompassTopLeft(QPoint topLeft) {
    assign(compassTopLeft_, topLeft, &WorkModel::compassChanged);
}

void WorkModel::setCompassSize(int size) {
    assign(compassSize_, size, &WorkModel::compassChanged);
}

void WorkModel::setCompassShown(bool shown) {
    assign(compassShown_, shown, &WorkModel::compassChanged);
}

void WorkModel::setDrawing(bool on) {
    assign(drawing_, on, &WorkModel::drawingChanged);
}

void WorkModel::setOutline(const QVector<QPointF>& outline, const CentrePoints& points) {
    outline_ = outline;
    centrePoints_ = points;
    emit outlineChanged();
    emit workChanged();
}

void WorkModel::clearOutline() {
    if (outline_.isEmpty() && !centrePoints_.median && !centrePoints_.mass && !centrePoints_.box)
        return;
    setOutline({}, {});
}

void WorkModel::setCentreMethod(CentreMethod method) {
    assign(centreMethod_, method, &WorkModel::outlineChanged);
}

void WorkModel::setOutlineShown(bool shown) {
    assign(outlineShown_, shown, &WorkModel::outlineChanged);
}

void WorkModel::setOutlineEditing(bool editing) {
    assign(outlineEditing_, editing, &WorkModel::outlineChanged);
}

void WorkModel::setMarks(const MarkList& marks) {
    assign(marks_, marks, &WorkModel::marksChanged);
}

int WorkModel::addMark(const Mark& mark) {
    marks_.append(mark);
    emit marksChanged();
    emit workChanged();
    return int(marks_.size()) - 1;
}

void WorkModel::moveMark(int index, QPointF point) {
    if (index < 0 || index >= marks_.size() || marks_[index].point == point)
        return;
    marks_[index].point = point;
    emit marksChanged();
    emit workChanged();
}

void WorkModel::renameMark(int index, const QString& name) {
    if (index < 0 || index >= marks_.size() || marks_[index].name == name)
        return;
    marks_[index].name = name;
    emit marksChanged();
    emit workChanged();
}

void WorkModel::removeMark(int index) {
    if (index < 0 || index >= marks_.size())
        return;
    marks_.remove(index);
    emit marksChanged();
    emit workChanged();
}

void WorkModel::setMarksShown(bool shown) {
    assign(marksShown_, shown, &WorkModel::marksShownChanged);
}

void WorkModel::setPrintSettings(const PrintSettings& settings) {
    assign(printSettings_, settings, &WorkModel::printSettingsChanged);
}
