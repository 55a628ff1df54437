#pragma once

#include <QObject>
#include <QPointF>

class MarkNameDialog;
class QAction;
class QWidget;
class WorkModel;

// The room marks' commands in the main window: 印を表示 (the work's toggle), asking a new
// mark's name, renaming or deleting one, and the mark the 方位一覧 has selected, which the
// picture draws so that it stands out. Every edit is one call on the work.
class MarkCommands : public QObject {
    Q_OBJECT
public:
    MarkCommands(WorkModel& work, QWidget* window);

    // 印を表示: whether the pins are drawn.
    QAction* showAction() const { return showAction_; }
    // The dialog that asks a mark's name, made when first used.
    MarkNameDialog* nameDialog();

    // The mark the 方位一覧 has selected; -1 for none.
    int highlighted() const { return highlighted_; }
    void setHighlighted(int mark);

    // Asks the new mark's name and puts it at the plan point; nothing when cancelled.
    void place(QPointF point);
    // Renames or deletes the mark, as its dialog answers.
    void edit(int mark);

signals:
    void highlightChanged(int mark);
    // What the picture shows of the marks changed.
    void changed();

private:
    WorkModel& work_;
    QWidget* window_;
    MarkNameDialog* nameDialog_ = nullptr;
    QAction* showAction_ = nullptr;
    int highlighted_ = -1;
};
