/*
 * Fills the title block of a work's printed page from the work model: the plan's name, the current
 * date, orientation, place, area, scale, marks table, print settings, centre method and plan
 * resolution.
 */
#include "output/WorkPage.h"

#include "reading/FloorArea.h"
#include "reading/MarkTable.h"
#include "work/WorkEdits.h"
#include "work/WorkModel.h"

#include <QFileInfo>

TitleBlock WorkPage::title(const WorkModel& work) {
    TitleBlock title;
    // A pasted plan has no file: the title says so rather than naming the last file opened.
    const QString& planFile = work.planSource().fileName;
    // Three cases: the plan file's name without its folder, an empty name when no plan is loaded,
    // else the pasted label.
    title.planName = !planFile.isEmpty()    ? QFileInfo(planFile).fileName()
                     : work.plan().isNull() ? QString()
                                            : QStringLiteral("(貼り付け)");
    title.date = QDate::currentDate();
    title.northOffset = work.northOffset();
    title.declination = WorkEdits::declinationOf(work.declinationText());
    title.place = work.placeName();
    title.declinationOrigin = work.declinationOriginText();
    title.lineSet = work.lineSetName();
    // The area is left at its default when the outline gives none.
    if (const std::optional<FloorArea> area = FloorArea::ofOutline(work))
        title.area = area->text();
    title.markMetres = work.scale().usable();
    // Without a usable scale the millimetres per pixel stay at their default, matching markMetres
    // being false.
    if (work.scale().usable())
        title.planMmPerPixel = work.scale().millimetresPerPixel();
    if (work.marksShown())
        for (const MarkRow& row : MarkTable::of(work))
            title.markRows << MarkTable::cells(row);
    const PrintSettings& print = work.printSettings();
    title.client = print.client;
    title.consultant = print.consultant;
    title.note = print.note;
    if (!work.outline().isEmpty())
        title.centreMethod = CentrePoints::methodName(work.centreMethod());
    title.paperScale = print.paperScale;
    title.planDpi = PageComposer::planDpi(work.plan(), work.planSource());
    return title;
}
