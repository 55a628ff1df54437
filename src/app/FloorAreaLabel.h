#pragma once

#include <QLabel>

class WorkModel;

// The kept outline's floor area at the right of the status bar ("面積 57.97 m²（17.54坪・35.8
// 畳）"), shown while the plan has a scale and an outline.
class FloorAreaLabel : public QLabel {
    Q_OBJECT
public:
    FloorAreaLabel(const WorkModel& work, QWidget* parent = nullptr);

private:
    void showWork();

    const WorkModel& work_;
};
