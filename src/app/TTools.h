#pragma once

#include <QDialog>

class QMenu;

// "ﾂｰﾙの設定": the external tools dialog. Its table builds the Tools menu of the main window.
class TTools : public QDialog {
    Q_OBJECT
public:
    // toolsMenu: the main window's fourth menu, whose first two items stay.
    explicit TTools(QMenu* toolsMenu, QWidget* parent = nullptr);

private:
    QMenu* toolsMenu_;
};
