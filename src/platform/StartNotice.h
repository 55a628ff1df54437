#pragma once

#include <QString>

class QWidget;

// What the program tells the user once, when it has started: that the settings file was
// damaged, and where the whole of it was kept.
class StartNotice {
public:
    // The notice, once; empty when there is nothing to tell.
    static QString take();
    // Shows the notice in a plain message box, if there is one.
    static void show(QWidget* parent);
};
