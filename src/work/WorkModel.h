#pragma once

#include "centroid/CentrePoints.h"
#include "declination/Coordinates.h"
#include "plan/PaperStraightener.h"
#include "plan/PlanSource.h"
#include "work/Mark.h"
#include "work/PlanScale.h"
#include "work/PrintSettings.h"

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

// How the shown plan was straightened from the picture read from its file: the paper's four
// corners in pixels of that picture, and the paper's proportions (width × height).
struct PlanStraightening {
    bool set = false;
    PaperStraightener::Corners corners{};
    QSizeF proportions;
    bool operator==(const PlanStraightening&) const = default;
};

// How a declination was computed from where the house stands: the place, the model's name
// ("gsi2020", "wmm2025") and the date. Unset while the declination was typed or taken from the
// list.
struct DeclinationOrigin {
    bool set = false;
    GeoPoint point;
    QString model;
    QDate date;
    bool operator==(const DeclinationOrigin&) const = default;
};

// Everything the user builds up while reading a house: the plan, the centre, north, the
// declination, the line set, the compass, the drawing toggle and the kept outline. No widgets:
// the window and the dialogs edit it, the scene, the exports and the batch renderer read it.
// Every setter announces a real change with its signal and with workChanged(); setting the
// value already held says nothing.
class WorkModel : public QObject {
    Q_OBJECT
public:
    // The compass box before the user moves it, in picture-area pixels.
    static constexpr QPoint DefaultCompassTopLeft{32, 12};
    static constexpr int DefaultCompassSize = 80;

    explicit WorkModel(QObject* parent = nullptr);
    ~WorkModel() override;

    // The plan and where it came from.
    const QImage& plan() const { return plan_; }
    const PlanSource& planSource() const { return planSource_; }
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
    int planTurn() const { return planTurn_; }
    // Turns the plan, and with it every point held on it (the centre, the kept outline and
    // its centres, the marks), so that they stay on the same spots of the house. The compass
    // box, the north offset and the lines keep their place on the screen.
    void turnPlan(int quarterTurnsClockwise);
    // The picture as read from the plan's file, before any straightening, and how the shown
    // plan was made from it.
    const QImage& sourcePlan() const { return sourcePlan_; }
    const PlanStraightening& straightening() const { return straightening_; }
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
    const PlanScale& scale() const { return scale_; }
    void setScale(const PlanScale& scale);

    // The centre of the lines, a point on the plan in plan pixels: (x, y) is the middle of
    // plan pixel (x, y), so that at 100 % it is the picture-area pixel. Kept fractional so
    // that a press at any zoom puts it under the pressed pixel.
    QPointF centre() const { return centre_; }
    void setCentre(QPointF centre);
    // The plan pixel that holds the centre.
    QPoint centrePixel() const;
    // While locked, a press on the plan leaves the centre where it is.
    bool centreLocked() const { return centreLocked_; }
    void setCentreLocked(bool locked);

    // The angle (-89..89) the lines and the rose are turned by.
    int northOffset() const { return northOffset_; }
    void setNorthOffset(int offset);

    // The declination as typed (empty draws as 0), and the list entry ("place/angle") it was
    // taken from; the entry is empty when none is selected.
    const QString& declinationText() const { return declinationText_; }
    void setDeclinationText(const QString& text);
    const QString& placeEntry() const { return placeEntry_; }
    void setPlaceEntry(const QString& entry);
    // The place part of the entry.
    QString placeName() const;
    // The entries ("place/angle") of the declination list the place is chosen from. The list
    // is the user's, kept in Henkaku.dat, not the work's: it is neither undone nor saved
    // with the work, and a change says placesChanged() only.
    const QStringList& places() const { return places_; }
    void setPlaces(const QStringList& places);
    // Where the declination was computed from; any other change of the declination text
    // unsets it, so that it never describes a value it did not give.
    const DeclinationOrigin& declinationOrigin() const { return declinationOrigin_; }
    void setDeclinationOrigin(const DeclinationOrigin& origin);
    // "北緯35.6812° 東経139.7671° WMM2025 2026-12-17", or empty while unset.
    QString declinationOriginText() const;

    // The line table in use, saved or not, and the name of the line set it came from.
    LineTableModel& lineTable() const { return *lineTable_; }
    const QString& lineSetName() const { return lineSetName_; }
    void setLineSetName(const QString& name);
    QColor defaultLineColor() const { return defaultLineColor_; }
    void setDefaultLineColor(const QColor& color);
    // The font of label 1 with its colour, and the colour of label 2.
    const QFont& labelFont() const { return labelFont_; }
    void setLabelFont(const QFont& font);
    QColor label1Color() const { return label1Color_; }
    void setLabel1Color(const QColor& color);
    QColor label2Color() const { return label2Color_; }
    void setLabel2Color(const QColor& color);

    // The compass box: its top left in picture-area pixels and its size. It shows while it is
    // shown, the lines are drawn (the drawing toggle) and no area is being picked.
    QPoint compassTopLeft() const { return compassTopLeft_; }
    void setCompassTopLeft(QPoint topLeft);
    int compassSize() const { return compassSize_; }
    void setCompassSize(int size);
    // Whether the rose is drawn at all; the window always draws it, the batch renderer only
    // when asked.
    bool compassShown() const { return compassShown_; }
    void setCompassShown(bool shown);

    // The drawing toggle: the lines, labels and rose are drawn while it is down.
    bool drawing() const { return drawing_; }
    void setDrawing(bool on);

    // The outline the last measurement kept, in plan coordinates, with its three centres.
    const QVector<QPointF>& outline() const { return outline_; }
    const CentrePoints& centrePoints() const { return centrePoints_; }
    void setOutline(const QVector<QPointF>& outline, const CentrePoints& points);
    // Drops the kept outline and its centres.
    void clearOutline();
    // Which of the centres a measurement makes the centre.
    CentreMethod centreMethod() const { return centreMethod_; }
    void setCentreMethod(CentreMethod method);
    // Whether the kept outline shows, and whether it is being corrected.
    bool outlineShown() const { return outlineShown_; }
    void setOutlineShown(bool shown);
    bool outlineEditing() const { return outlineEditing_; }
    void setOutlineEditing(bool editing);

    // The room marks, in the order they were placed. Each edit is one call, announced by
    // marksChanged(); an index out of range or a change to the same value says nothing.
    // Names are taken as given: the places that take a name from the user check it.
    const MarkList& marks() const { return marks_; }
    void setMarks(const MarkList& marks);
    // Appends the mark; returns its index.
    int addMark(const Mark& mark);
    void moveMark(int index, QPointF point);
    void renameMark(int index, const QString& name);
    void removeMark(int index);
    // Whether the marks are drawn (the panel lists them either way).
    bool marksShown() const { return marksShown_; }
    void setMarksShown(bool shown);
    // The client, consultant and note of the printed page, and how it scales the plan.
    const PrintSettings& printSettings() const { return printSettings_; }
    void setPrintSettings(const PrintSettings& settings);

signals:
    void planChanged();
    void centreChanged();
    void centreLockChanged();
    void northOffsetChanged();
    void declinationChanged();
    void declinationOriginChanged();
    void placesChanged();
    // The name, a colour or the font of the line set; a change of the table's cells is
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
    // Moves every point that lies on the plan (the centre, the kept outline and its centres,
    // the marks, the scale's points) by the same map, as a plan is reshaped under them.
    void mapPlanPoints(const std::function<QPointF(QPointF)>& map);
    static QPointF sourcePointOf(QPointF planPoint, QSize planSize, int turn,
                                 const PlanStraightening& straightening);

    QImage plan_;
    QImage sourcePlan_;
    PlanStraightening straightening_;
    PlanSource planSource_;
    int planTurn_ = 0;
    PlanScale scale_;
    QPointF centre_;
    bool centreLocked_ = false;
    int northOffset_ = 0;
    QString declinationText_ = QStringLiteral("0.0");
    QString placeEntry_;
    QStringList places_;
    DeclinationOrigin declinationOrigin_;
    LineTableModel* lineTable_;
    QString lineSetName_;
    QColor defaultLineColor_;
    QFont labelFont_;
    QColor label1Color_;
    QColor label2Color_;
    QPoint compassTopLeft_ = DefaultCompassTopLeft;
    int compassSize_ = DefaultCompassSize;
    bool compassShown_ = true;
    bool drawing_ = true;
    QVector<QPointF> outline_;
    CentrePoints centrePoints_;
    CentreMethod centreMethod_ = CentreMethod::Median;
    bool outlineShown_ = true;
    bool outlineEditing_ = false;
    MarkList marks_;
    bool marksShown_ = true;
    PrintSettings printSettings_;
};
