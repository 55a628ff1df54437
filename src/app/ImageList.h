#pragma once

#include <QIcon>
#include <QPixmap>

// The 16 x 16 pictures of the toolbar buttons and menu items, by the index the forms use,
// and the program icon. Drawn in code so that no image files need shipping.
class ImageList {
public:
    enum Index {
        Copy = 1,
        Paste = 2,
        Exit = 5,
        Open = 7,
        Save = 8,
        Compass = 16,
        Help = 18,
        HomePage = 19,
        About = 21,
        // The view buttons and items.
        ZoomFit = 22,
        ZoomActual = 23,
        ZoomIn = 24,
        ZoomOut = 25,
    };

    // A transparent 16 x 16 picture; an index without a picture gives an empty pixmap.
    static QPixmap picture(int index);
    static QIcon icon(int index);
    // The program icon (compass over a plan), 32 x 32 and larger.
    static QPixmap programIcon(int size = 32);
};
