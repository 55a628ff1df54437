#pragma once

#include <QProxyStyle>

// The platform's own style, with the overflow arrows of toolbars and the menu bar drawn
// here. The style reads them from image files, and the first image read loads every image
// plugin: time the window need not spend before it first shows.
class ProgramStyle : public QProxyStyle {
public:
    // Wraps a fresh copy of the application's present style.
    ProgramStyle();

    // Makes it the application's style.
    static void install();

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
