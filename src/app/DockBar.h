#pragma once

#include "app/WindowCommand.h"

#include <QFrame>

class LinkLabel;
class QAction;
class QMenu;
class QToolBar;
class QToolButton;
class WorkHistory;
class WorkModel;

// The teal dock above the picture area: the main toolbar, the area-picking toolbar, the zoom
// toolbar and the maker's link. Its buttons give window commands; the drawing toggle and the
// lock button show and set the work's toggles.
class DockBar : public QFrame {
    Q_OBJECT
public:
    static constexpr int Height = 28;

    // layoutWidth: the window's width at creation, where the maker's link starts.
    DockBar(WorkModel& work, WorkHistory& history, int layoutWidth, QWidget* parent);

    // The drop-downs of the lines and declination buttons.
    QMenu* lineSetMenu() const { return lineSetMenu_; }
    QMenu* placeMenu() const { return placeMenu_; }
    // The toolbar area picking puts its buttons on.
    QToolBar* pickingToolBar() const { return centroidToolBar_; }
    // The toggle of the placing mode for room marks; it follows the action and sets it.
    void bindMarkButton(QAction* placeAction);

    // Puts the maker's link at the right of a window that wide (outer width), and lets the
    // zoom buttons give way to it in a narrow window.
    void placeMakerLink(int windowWidth);

signals:
    void triggered(WindowCommand command);
    // A press of any button on the lines or the declination button, before the drop-down
    // may show: its entries are made afresh.
    void lineSetMenuPressed();
    void placeMenuPressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMainToolBar();
    void buildViewToolBar();
    void fitViewToolBar();
    QToolButton* commandButton(QToolBar* bar, const QString& name, const QString& hint,
                               WindowCommand command);

    WorkModel& work_;
    WorkHistory& history_;
    QToolBar* mainToolBar_ = nullptr;
    QToolBar* centroidToolBar_ = nullptr;
    QToolBar* viewToolBar_ = nullptr;
    LinkLabel* makerLink_ = nullptr;
    QToolButton* linesButton_ = nullptr;
    QToolButton* declinationButton_ = nullptr;
    QToolButton* drawButton_ = nullptr;
    QToolButton* lockButton_ = nullptr;
    QToolButton* markButton_ = nullptr;
    QMenu* lineSetMenu_ = nullptr;
    QMenu* placeMenu_ = nullptr;
};
