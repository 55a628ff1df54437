/*
 * Shows the kept outline's floor area, refreshing on each workChanged signal and hiding itself
 * whenever FloorArea yields no area.
 */
#include "app/FloorAreaLabel.h"

#include "reading/FloorArea.h"
#include "work/WorkModel.h"

FloorAreaLabel::FloorAreaLabel(const WorkModel& work, QWidget* parent)
    : QLabel(parent), work_(work) {
    setObjectName(QStringLiteral("areaStatus"));
    connect(&work_, &WorkModel::workChanged, this, &FloorAreaLabel::showWork);
    showWork();
}

void FloorAreaLabel::showWork() {
    const std::optional<FloorArea> area = FloorArea::ofOutline(work_);
    setText(area ? QStringLiteral("面積 %1").arg(area->text()) : QString());
    setVisible(area.has_value());
}
