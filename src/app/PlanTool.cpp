#include "app/PlanTool.h"

#include "app/Cursors.h"

#include <QAction>

PlanTool::PlanTool(ToolContext& context, QObject* parent) : QObject(parent), context_(context) {}

QCursor PlanTool::cursor() const {
    // Drawn when first needed: the window's start makes one.
    return cursor_ ? *cursor_ : Cursors::cursor(Cursors::Point);
}

void PlanTool::setAction(QAction* action) {
    action_ = action;
}

void PlanTool::setStatusText(const QString& text) {
    // A hint said again shows again: the status bar may have cleared it meanwhile.
    statusText_ = text;
    emit statusTextChanged(text);
}

void PlanTool::setCursor(const QCursor& cursor) {
    cursor_ = cursor;
    emit cursorChanged(cursor);
}
