#pragma once

#include <QPoint>
#include <QWidget>

// The compass box: a transparent square over the picture area marking where the rose is
// drawn into the picture. A left drag moves it with the pointer, keeping the spot that was
// grabbed under the pointer; it only follows while the pointer is over the picture area, so
// a release outside leaves it at the last place reached inside. It never leaves the area: a
// box that reached under the dock or the menu could not be grabbed again.
class CompassBox : public QWidget {
    Q_OBJECT
public:
    static constexpr int DefaultSize = 80;

    explicit CompassBox(QWidget* pictureArea);

    // Square size in pixels; the top left corner stays.
    void setBoxSize(int size);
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
    // The box moved during a drag.
    void moved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool dragging_ = false;
    QPoint grabOffset_;
};
