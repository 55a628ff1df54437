#pragma once

#include "work/WorkState.h"

#include <QColor>
#include <QDate>
#include <QFont>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class LineTableModel;

// Everything the user builds up while reading a house: the plan, the centre, north, the
// declination, the line set, the compass, the drawing toggle and the kept outline. No widgets:
// the window and the dialogs edit it, the scene, the exports and the batch renderer read it.
// Every setter announces a real change with its signal and with workChanged(); setting the
// value already held says nothing. It holds its values as a WorkState, which an undo step and
// the work file take whole or in parts.
class WorkModel : public QObject {
    Q_OBJECT
public:
    // The compass box before the user moves it, in picture-area pixels.
    static constexpr QPoint DefaultCompassTopLeft = WorkCompass::DefaultTopLeft;
    static constexpr int DefaultCompassSize = WorkCompass::DefaultSize;

    explicit WorkModel(QObject* parent = nullptr);
    ~WorkModel() override;

    // The plan and where it came from.
    const QImage& plan() const { return state_.plan.plan; }
    const PlanSource& planSource() const { return state_.plan.source; }
    // A plan as its file gives it: neither straightened nor turned.
    void setPlan(const QImage& plan, const PlanSource& source);
    // The shown plan with the picture it was made from: sourcePlan straightened, then turned
    // clockwise by turn quarter turns.
    void setPlan(const QImage& sourcePlan, const PlanSource& source,
                 const PlanStraightening& straightening, int turn, const QImage& plan);
    // A plan newly opened or pasted. The kept outline and its centres were traced on the old
    // plan and go with it, in the same step; the centre stays where it is.
    void takeNewPlan(const QImage& plan, const PlanSource& source);
    // Quarter turns clockwise (0..3) of the plan from the picture its file gives.
    int planTurn() const { return state_.plan.turn; }
    // Turns the plan, and with it every point held on it (the centre, the kept outline and
    // its centres, the marks), so that they stay on the same spots of the house. The compass
    // box, the north offset and the lines keep their place on the screen.
    void turnPlan(int quarterTurnsClockwise);
    // The picture as read from the plan's file, before any straightening, and how the shown
    // plan was made from it.
    const QImage& sourcePlan() const { return state_.plan.sourcePlan; }
    const PlanStraightening& straightening() const { return state_.plan.straightening; }
    // Straightens the picture read from the file (corners in its pixels) and carries the
    // centre, the kept outline with its centres, the marks and the scale's points onto the
    // new plan. A plan straightened before is made again from that picture, and the result
    // stands unturned. Empty on success, else why not, and the work is as it was.
    QString straighten(const PaperStraightener::Corners& corners, QSizeF proportions);
    // A point of the shown plan in pixels of the picture read from the file.
    QPointF sourcePointOf(QPointF planPoint) const;
    // A point of the picture read from the file on the shown plan.
    QPointF planPointOf(QPointF sourcePoint) const;

    // Two points on the plan and their real distance; distances and the area are in pixels
    // while unset. A new plan unsets it.
    const PlanScale& scale() const { return state_.scale; }
    void setScale(const PlanScale& scale);

    // The centre of the lines, a point on the plan in plan pixels: (x, y) is the middle of
    // plan pixel (x, y), so that at 100 % it is the picture-area pixel. Kept fractional so
    // that a press at any zoom puts it under the pressed pixel.
    QPointF centre() const { return state_.centre; }
    void setCentre(QPointF centre);
    // The plan pixel that holds the centre.
    QPoint centrePixel() const;
    // While locked, a press on the plan leaves the centre where it is.
    bool centreLocked() const { return state_.centreLocked; }
    void setCentreLocked(bool locked);

    // The angle (-89..89) the lines and the rose are turned by.
    int northOffset() const { return state_.northOffset; }
    void setNorthOffset(int offset);

    // The declination as typed (empty draws as 0), and the list entry ("place/angle") it was
    // taken from; the entry is empty when none is selected.
    const QString& declinationText() const { return state_.declination.text; }
    void setDeclinationText(const QString& text);
    const QString& placeEntry() const { return state_.declination.placeEntry; }
    void setPlaceEntry(const QString& entry);
    // The place part of the entry.
    QString placeName() const;
    // Where the declination was computed from; any other change of the declination text
    // unsets it, so that it never describes a value it did not give.
    const DeclinationOrigin& declinationOrigin() const { return state_.declination.origin; }
    void setDeclinationOrigin(const DeclinationOrigin& origin);
    // "北緯35.6812° 東経139.7671° WMM2025 2026-12-17", or empty while unset.
    QString declinationOriginText() const;

    // The line table in use, saved or not, and the name of the line set it came from.
    LineTableModel& lineTable() const { return *lineTable_; }
    const QString& lineSetName() const { return state_.lineSet.name; }
    void setLineSetName(const QString& name);
    // The SEN file the table was read from or saved to: the line settings start from it at
    // each showing. Empty for a table that came with a work file, which stays the work's own.
    const QString& lineSetFile() const { return state_.lineSet.file; }
    void setLineSetFile(const QString& file);
    QColor defaultLineColor() const { return state_.lineSet.defaultLineColor; }
    void setDefaultLineColor(const QColor& color);
    // The font of label 1 with its colour, and the colour of label 2.
    const QFont& labelFont() const { return state_.lineSet.labelFont; }
    void setLabelFont(const QFont& font);
    QColor label1Color() const { return state_.lineSet.label1Color; }
    void setLabel1Color(const QColor& color);
    QColor label2Color() const { return state_.lineSet.label2Color; }
    void setLabel2Color(const QColor& color);

    // The compass box: its top left in picture-area pixels and its size. It shows while it is
    // shown, the lines are drawn (the drawing toggle) and no area is being picked.
    QPoint compassTopLeft() const { return state_.compass.topLeft; }
    void setCompassTopLeft(QPoint topLeft);
    int compassSize() const { return state_.compass.size; }
    void setCompassSize(int size);
    // Whether the rose is drawn at all; the window always draws it, the batch renderer only
    // when asked.
    bool compassShown() const { return state_.compass.shown; }
    void setCompassShown(bool shown);

    // The drawing toggle: the lines, labels and rose are drawn while it is down.
    bool drawing() const { return state_.drawing; }
    void setDrawing(bool on);

    // The outline the last measurement kept, in plan coordinates, with its three centres.
    const QVector<QPointF>& outline() const { return state_.outline.points; }
    const CentrePoints& centrePoints() const { return state_.outline.centres; }
    void setOutline(const QVector<QPointF>& outline, const CentrePoints& points);
    // Drops the kept outline and its centres.
    void clearOutline();
    // Which of the centres a measurement makes the centre.
    CentreMethod centreMethod() const { return state_.centreMethod; }
    void setCentreMethod(CentreMethod method);
    // Whether the kept outline shows.
    bool outlineShown() const { return state_.outlineShown; }
    void setOutlineShown(bool shown);

    // The room marks, in the order they were placed. Each edit is one call, announced by
    // marksChanged(); an index out of range or a change to the same value says nothing.
    // Names are taken as given: the places that take a name from the user check it.
    const MarkList& marks() const { return state_.marks; }
    void setMarks(const MarkList& marks);
    // Appends the mark; returns its index.
    int addMark(const Mark& mark);
    void moveMark(int index, QPointF point);
    void renameMark(int index, const QString& name);
    void removeMark(int index);
    // Whether the marks are drawn (the panel lists them either way).
    bool marksShown() const { return state_.marksShown; }
    void setMarksShown(bool shown);
    // The client, consultant and note of the printed page, and how it scales the plan.
    const PrintSettings& printSettings() const { return state_.print; }
    void setPrintSettings(const PrintSettings& settings);

    // The work whole, the table's cells included.
    WorkState state() const;
    // Sets those parts of the work to the state, each only where the work holds something
    // else, and announces each part that changed once, after all are set: nothing is
    // announced (and nothing redrawn or rescaled) for a part that already matches.
    void setState(const WorkState& state, WorkParts parts);

signals:
    void planChanged();
    void centreChanged();
    void centreLockChanged();
    void northOffsetChanged();
    void declinationChanged();
    void declinationOriginChanged();
    // The name, the file, a colour or the font of the line set; a change of the table's cells is
    // announced by the table itself and by workChanged().
    void lineSetChanged();
    void compassChanged();
    void drawingChanged();
    void outlineChanged();
    void marksChanged();
    void marksShownChanged();
    void scaleChanged();
    void printSettingsChanged();
    // Any of the above: what is drawn may differ.
    void workChanged();

private:
    template <typename T, typename Signal> void assign(T& field, const T& value, Signal signal);
    // The signals of the parts that changed, in the order they are set.
    void announce(WorkParts changed, bool lineSetLookChanged);
    // Moves every point that lies on the plan (the centre, the kept outline and its centres,
    // the marks, the scale's points) by the same map, as a plan is reshaped under them.
    void mapPlanPoints(const std::function<QPointF(QPointF)>& map);
    static QPointF sourcePointOf(QPointF planPoint, QSize planSize, int turn,
                                 const PlanStraightening& straightening);

    // Every value but the table's cells, which live in the table the grid edits in place.
    WorkState state_;
    LineTableModel* lineTable_;
};
