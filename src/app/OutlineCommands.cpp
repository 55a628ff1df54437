/*
 * Builds the centre-method radio items and the outline-visibility check item, and keeps both in
 * step with the WorkModel. A method item goes through the history as a named step that calls
 * setMethod. setMethod sets the work's method, checks the item and stores the choice as a
 * preference. The show item writes straight to the work, is not recorded in the history, and emits
 * changed. showWork runs on every outlineChanged and re-checks the items from the work, so undo or
 * a loaded work shows up in the menus.
 */
#include "app/OutlineCommands.h"

#include "work/Preferences.h"
#include "work/WorkHistory.h"
#include "work/WorkModel.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QSignalBlocker>

OutlineCommands::OutlineCommands(WorkModel& work, WorkHistory& history, QObject* parent)
    : QObject(parent), work_(work), history_(history) {
    // Until addActions has run, every action pointer is null; showWork checks for that and does
    // nothing.
    connect(&work_, &WorkModel::outlineChanged, this, &OutlineCommands::showWork);
}

void OutlineCommands::addActions(QMenu* settingsMenu, QMenu* editMenu) {
    QMenu* methods = settingsMenu->addMenu(QStringLiteral("中心の求め方(&M)"));
    methods->setObjectName(QStringLiteral("centreMethodMenu"));
    methods->menuAction()->setObjectName(QStringLiteral("centreMethodMenu"));
    methods->menuAction()->setStatusTip(QStringLiteral("重心算出で中心にする点の選択"));
    methodGroup_ = new QActionGroup(this);
    // The exclusive group unchecks the other two items, so showWork and setMethod only need to
    // check the current method's item.
    methodGroup_->setExclusive(true);
    const struct {
        CentreMethod method;
        const char* name;
        QString caption;
        QString hint;
    } items[] = {
        {CentreMethod::Median, "medianMethodAction", QStringLiteral("面積二分点(&A)"),
         QStringLiteral("面積を縦・横それぞれ半分に分ける点を中心にする")},
        {CentreMethod::Mass, "massMethodAction", QStringLiteral("重心(&G)"),
         QStringLiteral("囲んだ形の重心（面積×中心の和÷面積）を中心にする")},
        {CentreMethod::Box, "boxMethodAction", QStringLiteral("外接矩形の中心(&R)"),
         QStringLiteral("囲みに外接する長方形の中心を中心にする")},
    };
    for (const auto& item : items) {
        QAction* a = methods->addAction(item.caption);
        a->setObjectName(QString::fromLatin1(item.name));
        a->setCheckable(true);
        a->setChecked(item.method == work_.centreMethod());
        a->setStatusTip(item.hint);
        methodGroup_->addAction(a);
        // The array is indexed by the enum's value, giving each of the three methods its own slot.
        methodActions_[std::size_t(item.method)] = a;
        connect(a, &QAction::triggered, this, [this, m = item.method] {
            // triggered fires only on user activation, so a setChecked from code never starts
            // another recorded step.
            history_.record(QStringLiteral("中心の求め方"), [this, m] { setMethod(m); });
        });
    }

    editMenu->addSeparator()->setObjectName(QStringLiteral("outlineSeparator"));
    showAction_ = editMenu->addAction(QStringLiteral("囲みを表示(&V)"));
    showAction_->setObjectName(QStringLiteral("showOutlineAction"));
    showAction_->setCheckable(true);
    showAction_->setChecked(work_.outlineShown());
    showAction_->setStatusTip(QStringLiteral("重心算出で囲んだ線と3つの中心の印を表示する"));
    // toggled also fires on setChecked from code, which is why showWork blocks this action's
    // signals before it syncs the item.
    connect(showAction_, &QAction::toggled, this, [this](bool on) {
        work_.setOutlineShown(on);
        emit changed();
    });
}

void OutlineCommands::setMethod(CentreMethod method) {
    work_.setCentreMethod(method);
    // The item is null before addActions has run; the work and the preference are still set.
    if (QAction* a = methodActions_[std::size_t(method)])
        a->setChecked(true);
    Preferences::setCentreMethod(method);
}

void OutlineCommands::showWork() {
    // Checking a group item from code emits toggled but not triggered, so this sync records
    // nothing.
    if (QAction* a = methodActions_[std::size_t(work_.centreMethod())]; a && !a->isChecked())
        a->setChecked(true);
    if (showAction_ && showAction_->isChecked() != work_.outlineShown()) {
        // The blocker keeps a change that came from the work from being written back to it and
        // from emitting changed.
        const QSignalBlocker blocker(showAction_);
        showAction_->setChecked(work_.outlineShown());
    }
}
