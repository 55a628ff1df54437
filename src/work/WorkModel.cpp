#include "work/WorkModel.h"

#include "declination/DeclinationModels.h"
#include "lines/LineDefaults.h"
#include "lines/LineTableModel.h"
#include "platform/ColorRef.h"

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
    plan_ = plan;
    planSource_ = source;
    emit planChanged();
    emit workChanged();
}

void WorkModel::takeNewPlan(const QImage& plan, const PlanSource& source) {
    clearOutline();
    setPlan(plan, source);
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
