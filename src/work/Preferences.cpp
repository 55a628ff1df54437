/*
 * Reads the settings kept between runs through SettingsStore under StoredNames keys, with the
 * defaults given here when a key was never stored, and writes back the paper scale, the centre
 * method and the compass position. applyTo pushes the look, the line set, the paper scale and the
 * centre method into a WorkModel. applyPlace is separate because it needs a loaded PlaceList.
 */
#include "work/Preferences.h"

#include "controls/NumericEditModel.h"
#include "controls/StoredFont.h"
#include "declination/DeclinationList.h"
#include "declination/PlaceList.h"
#include "lines/LineDefaults.h"
#include "lines/SenFile.h"
#include "platform/ColorRef.h"
#include "platform/DataFolder.h"
#include "platform/SettingsStore.h"
#include "platform/StoredNames.h"
#include "work/WorkEdits.h"
#include "work/WorkModel.h"

#include <QFileInfo>

// The two line colours are stored as ints and turned into colours by ColorRef. The label font and
// the first label colour come from one StoredFont section.
Preferences::Look Preferences::look() {
    Look look;
    look.defaultLineColor = ColorRef::toQColor(SettingsStore::readInt(
        StoredNames::lineSettingsForm, StoredNames::defaultColorPanel, LineDefaults::lineColor));
    look.label2Color = ColorRef::toQColor(SettingsStore::readInt(
        StoredNames::lineSettingsForm, StoredNames::label2ColorButton, LineDefaults::label2Color));
    // The line settings' label keeps the font: its size, style, face and colour.
    const StoredFont label =
        StoredFont::read(SettingsStore::sectionKey(StoredNames::labelFontSection),
                         {LineDefaults::labelFont(), ColorRef::toQColor(LineDefaults::labelColor)});
    look.labelFont = label.font;
    look.label1Color = label.color;
    return look;
}

void Preferences::applyLook(WorkModel& work) {
    const Look stored = look();
    work.setDefaultLineColor(stored.defaultLineColor);
    work.setLabelFont(stored.labelFont);
    work.setLabel1Color(stored.label1Color);
    work.setLabel2Color(stored.label2Color);
}

// A missing key reads as an empty string and is then checked like any other name. The fallback
// Default.sen is not checked for existence.
QString Preferences::lineSetFile() {
    QString name =
        SettingsStore::readString(SettingsStore::sectionKey(StoredNames::lineSettingsForm),
                                  StoredNames::lineFileName)
            .value_or(QString());
    if (!QFileInfo(SenFile::pathInDataFolder(name)).isFile())
        name = QStringLiteral("Default.sen");
    return DataFolder::current() + name;
}

std::optional<QString> Preferences::placeEntry(const PlaceList& places) {
    if (!places.isLoaded())
        return std::nullopt;
    // -1 when never stored. An index that is negative or past the list gives an empty entry rather
    // than none, so callers can tell "nothing selected" from "list unreadable".
    const int index =
        SettingsStore::readInt(StoredNames::declinationForm, StoredNames::placeCombo, -1);
    const QStringList& entries = places.entries();
    return index >= 0 && index < entries.size() ? entries.at(index) : QString();
}

// Only a stored 1 means Actual. 0, a missing key or any other number means Fit.
PaperScale Preferences::paperScale() {
    return SettingsStore::readInt(StoredNames::printSection, StoredNames::paperScale, 0) == 1
               ? PaperScale::Actual
               : PaperScale::Fit;
}

void Preferences::setPaperScale(PaperScale scale) {
    SettingsStore::writeInt(StoredNames::printSection, StoredNames::paperScale,
                            scale == PaperScale::Actual ? 1 : 0);
}

// A method never stored defaults to Median. methodFromStored turns the stored int back into a
// method.
CentreMethod Preferences::centreMethod() {
    return CentrePoints::methodFromStored(SettingsStore::readInt(
        StoredNames::centreSection, StoredNames::centreMethod, int(CentreMethod::Median)));
}

void Preferences::setCentreMethod(CentreMethod method) {
    SettingsStore::writeInt(StoredNames::centreSection, StoredNames::centreMethod, int(method));
}

// Each coordinate falls back on its own, so a stored left with a missing top mixes the stored x
// with fallback.y().
QPoint Preferences::compassClientPos(QPoint fallback) {
    return QPoint(
        SettingsStore::readInt(StoredNames::compassSection, StoredNames::compassLeft, fallback.x()),
        SettingsStore::readInt(StoredNames::compassSection, StoredNames::compassTop, fallback.y()));
}

void Preferences::setCompassClientPos(QPoint pos) {
    SettingsStore::writeInt(StoredNames::compassSection, StoredNames::compassTop, pos.y());
    SettingsStore::writeInt(StoredNames::compassSection, StoredNames::compassLeft, pos.x());
}

// Only the paper scale of the work's print settings is replaced, so client, consultant and note
// stay as they were. takeLineSet changes only the differing table cells, and SenFile::report
// decides whether to tell parent.
void Preferences::applyTo(WorkModel& work, QWidget* parent) {
    applyLook(work);
    const QString lineSet = lineSetFile();
    SenFile::report(WorkEdits::takeLineSet(work, lineSet), lineSet, parent);
    PrintSettings print = work.printSettings();
    print.paperScale = paperScale();
    work.setPrintSettings(print);
    work.setCentreMethod(centreMethod());
}

void Preferences::applyPlace(WorkModel& work, const PlaceList& places) {
    // With the list unread nothing is touched, so the work keeps its place entry and declination.
    const std::optional<QString> entry = placeEntry(places);
    if (!entry)
        return;
    // The angle as the angle field would hold it.
    NumericEditModel field;
    // Only the angle part of the split entry is used; the rest of the entry is stored whole.
    field.setText(DeclinationList::split(*entry).angle);
    work.setPlaceEntry(*entry);
    work.setDeclinationText(field.text());
}
