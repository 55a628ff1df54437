#pragma once

#include "centroid/CentrePoints.h"
#include "declination/Coordinates.h"
#include "plan/PlanSource.h"
#include "work/Mark.h"
#include "work/PrintSettings.h"

#include <QColor>
#include <QDate>
#include <QFont>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <QVector>

class LineTableModel;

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
    void setPlan(const QImage& plan, const PlanSource& source);
    // A plan newly opened or pasted. The kept outline and its centres were traced on the old
    // plan and go with it, in the same step; the centre stays where it is.
    void takeNewPlan(const QImage& plan, const PlanSource& source);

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
    // The name, a colour or the font of the line set; a change of the table's cells is
    // announced by the table itself and by workChanged().
    void lineSetChanged();
    void compassChanged();
    void drawingChanged();
    void outlineChanged();
    void marksChanged();
    void marksShownChanged();
    void printSettingsChanged();
    // Any of the above: what is drawn may differ.
    void workChanged();

private:
    template <typename T, typename Signal> void assign(T& field, const T& value, Signal signal);

    QImage plan_;
    PlanSource planSource_;
    QPointF centre_;
    bool centreLocked_ = false;
    int northOffset_ = 0;
    QString declinationText_ = QStringLiteral("0.0");
    QString placeEntry_;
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
