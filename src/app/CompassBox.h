#pragma once

#include <QPoint>
#include <QWidget>

class WorkModel;

// The compass box: a transparent square over the picture area marking where the rose is
// drawn into the picture. A left drag moves it with the pointer, keeping the spot that was
// grabbed under the pointer; it only follows while the pointer is over the picture area, so
// a release outside leaves it at the last place reached inside. It never leaves the area: a
// box that reached under the dock or the menu could not be grabbed again; a box made larger
// grows from its top left corner and is pulled back inside in the same way. Its place and size
// are the work's compass: it follows the work, and a drag moves the work's compass.
class CompassBox : public QWidget {
    Q_OBJECT
public:
    static constexpr int DefaultSize = 80;

    CompassBox(WorkModel& work, QWidget* pictureArea);

    int boxSize() const { return width(); }
    bool dragging() const { return dragging_; }
    // The nearest top left at which the whole box lies inside the area (the top left corner
    // when the box is larger than the area).
    static QPoint placedInside(QPoint topLeft, QSize box, QSize area);
    // Moves the box back into its picture area where it lies partly outside.
    void keepInside();

signals:
    // Every press, before a left press starts the drag.
    void pressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
    // A left drag starts at the press and ends at the release.
    void dragStarted();
    void dragEnded();

protected:
    void paintEvent(QPaintEvent* event) override;
    // However the box is moved or sized, the work's compass follows.
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Where and how large the work keeps the compass.
    void showWork();
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool dragging_ = false;
    QPoint grabOffset_;
    WorkModel& work_;
};
