#pragma once

#include "centroid/CentrePoints.h"
#include "work/PrintSettings.h"

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QString>

#include <optional>

class PlaceList;
class QWidget;
class WorkModel;

// What a new work starts from, as the settings store keeps it between runs: the look of the
// lines and labels and the line set as the line settings were left, the place chosen last in
// the declination dialog with its angle, the paper scale chosen last, the centre method, and
// where the compass box was. The window, the dialogs and the batch renderer read them here, and
// the program writes here the ones it stores itself (the paper scale, the centre method, the
// compass's place); the dialogs' forms keep their own fields as before.
class Preferences {
public:
    // How the lines and labels look.
    struct Look {
        QColor defaultLineColor;
        QFont labelFont;
        QColor label1Color;
        QColor label2Color;
    };
    static Look look();
    static void applyLook(WorkModel& work);

    // The SEN file of the line set named last, in the data folder; Default.sen there when that
    // file is not.
    static QString lineSetFile();

    // The entry of the list selected last, empty when none was (or it is beyond the list); none
    // while the list could not be read, which restores nothing.
    static std::optional<QString> placeEntry(const PlaceList& places);

    static PaperScale paperScale();
    static void setPaperScale(PaperScale scale);

    static CentreMethod centreMethod();
    static void setCentreMethod(CentreMethod method);

    // Where the compass box was, in the window's client pixels; fallback when never stored.
    static QPoint compassClientPos(QPoint fallback);
    static void setCompassClientPos(QPoint pos);

    // A new work as the user left the last one: the look, the line set (a file that does not
    // load is told to parent), the paper scale and the centre method.
    static void applyTo(WorkModel& work, QWidget* parent = nullptr);
    // The place selected last, and its angle, as the angle field holds it, as the declination.
    // No place selected leaves the declination empty, for the caller to settle.
    static void applyPlace(WorkModel& work, const PlaceList& places);
};
