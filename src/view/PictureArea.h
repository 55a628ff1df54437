#pragma once

#include <QImage>
#include <QWidget>

// The picture area: shows an offscreen image the size of the widget, on which the plan, the
// direction lines, the labels and the rose are composed, and reports the mouse in picture
// pixels. Drawing that must stay visible goes into image(), then update() or repaint().
class PictureArea : public QWidget {
    Q_OBJECT
public:
    explicit PictureArea(QWidget* parent = nullptr);

    QImage& image() { return image_; }
    const QImage& image() const { return image_; }
    // Replaces the shown image (normally one exactly the size of the widget).
    void setImage(const QImage& image);
    // For a painting handler: the image this paint draws, with no further paint asked for.
    void replaceImageForThisPaint(const QImage& image) { image_ = image; }

signals:
    void mousePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
    void mouseMoved(Qt::KeyboardModifiers modifiers, QPoint pos);
    void mouseReleased(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
    // Comes before the press that the second click of a double click also gives.
    void mouseDoubleClicked(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos);
    // The size changed; the owner composes a new image.
    void resized();
    // Emitted at every paint, before the image is shown.
    void painting();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QImage image_;
};
