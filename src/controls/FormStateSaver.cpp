/*
 * Saves and restores a form's controls through SettingsStore. walk visits the owner's named,
 * non-window descendants in child order. It sorts each into edit, combo box, radio group, check
 * box, group box or colour panel, and it descends through plain widgets, group boxes and panels.
 * loadState and saveState then apply one switch case per kind. Every value of a form sits under
 * the section keyName()\<form object name>, or under the form name alone when the shared key is
 * empty. The target label's font and colour go through StoredFont under a section named after the
 * label.
 */
#include "controls/FormStateSaver.h"

#include "controls/ColorPanel.h"
#include "controls/RadioGroup.h"
#include "controls/StoredFont.h"
#include "platform/Feedback.h"
#include "platform/Fonts.h"
#include "platform/SettingsStore.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <functional>

namespace {

// A function-local static created on first use and shared by every FormStateSaver.
QString& sharedKeyName() {
    static QString key;
    return key;
}

enum class Kind { None, Edit, Combo, Radio, Check, GroupBox, Panel };

// The first cast that matches decides the kind, so a widget of several handled classes takes the
// earliest one listed.
Kind kindOf(QWidget* w) {
    if (qobject_cast<QLineEdit*>(w))
        return Kind::Edit;
    if (qobject_cast<QComboBox*>(w))
        return Kind::Combo;
    if (qobject_cast<RadioGroup*>(w))
        return Kind::Radio;
    if (qobject_cast<QCheckBox*>(w))
        return Kind::Check;
    if (qobject_cast<QGroupBox*>(w))
        return Kind::GroupBox;
    if (qobject_cast<ColorPanel*>(w))
        return Kind::Panel;
    return Kind::None;
}

// Composite widgets whose inner parts are not controls of the form.
bool hasInnerParts(QWidget* w) {
    // The walk never descends into these, so their inner editors and view parts are never read or
    // written as form controls.
    return qobject_cast<QAbstractItemView*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
           qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w);
}

// Whether the controls of the form may lie inside: plain widgets, panels and group boxes
// do; the handled edits, combo boxes, radio groups and check boxes are one control each.
bool holdsControls(QWidget* w, Kind kind) {
    // Kind::None here is any unhandled widget, such as a plain QWidget or QFrame, which may still
    // hold controls.
    const bool container = kind == Kind::None || kind == Kind::GroupBox || kind == Kind::Panel;
    return container && !hasInnerParts(w);
}

// The form's controls in creation order, each container before what it holds, however deep
// the panels and group boxes of its layout nest them. Separate windows (menus, child
// dialogs) and Qt's own unnamed parts are not the form's controls. The visitor returns false
// to stop the walk.
bool walk(QObject* parent, const std::function<bool(QWidget*, Kind)>& visit) {
    // children() is in creation order, so a form's values are loaded and written in that order.
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // A window is skipped together with everything it holds.
        if (!w || w->isWindow())
            continue;
        const QString name = w->objectName();
        // An unnamed widget has no value name, so it is not visited, but it is still searched for
        // named controls inside it.
        const bool named = !name.isEmpty() && !name.startsWith(QStringLiteral("qt_"));
        const Kind kind = kindOf(w);
        // A false from the visitor unwinds the whole recursion, since each enclosing call checks
        // its nested walk's result as well.
        if (named && kind != Kind::None && !visit(w, kind))
            return false;
        if (holdsControls(w, kind) && !walk(w, visit))
            return false;
    }
    return true;
}

} // namespace

// The owner is also the QObject parent, so the saver is deleted with the form; owner_ itself is
// only checked for null.
FormStateSaver::FormStateSaver(QWidget* owner) : QObject(owner), owner_(owner) {}

void FormStateSaver::setKeyName(const QString& key) {
    sharedKeyName() = key;
}

QString FormStateSaver::keyName() {
    return sharedKeyName();
}

void FormStateSaver::setSavePanelColor(bool on) {
    if (on != savePanelColor_)
        savePanelColor_ = on;
}

void FormStateSaver::setSaveGroupBoxCaption(bool on) {
    if (on != saveGroupBoxCaption_)
        saveGroupBoxCaption_ = on;
}

void FormStateSaver::setTargetLabel(QLabel* label) {
    targetLabel_ = label;
}

QString FormStateSaver::sectionKey(const QString& section) const {
    const QString key = keyName();
    // For example, key Opt and section Dlg give Opt\Dlg; an empty key gives Dlg.
    return key.isEmpty() ? section : key + u'\\' + section;
}

void FormStateSaver::reportWriteFailure(const QString& key, const QString& name) const {
    // The message names the key, the value name and the settings file, so the user can see which
    // entry failed.
    Feedback::instance().error(owner_, QStringLiteral("設定を書き込めませんでした。\n%1\\%2\n%3")
                                           .arg(key, name, SettingsStore::filePath()));
}

void FormStateSaver::loadState() {
    if (!owner_)
        return;
    // The shared key is created before any read when one is set.
    if (!keyName().isEmpty())
        SettingsStore::createKey(keyName());
    const QString key = sectionKey(owner_->objectName());
    walk(owner_, [&](QWidget* w, Kind kind) {
        const QString name = w->objectName();
        switch (kind) {
        case Kind::Edit:
            // A missing entry gives no value, and the text is left as it is.
            if (const auto text = SettingsStore::readString(key, name))
                static_cast<QLineEdit*>(w)->setText(*text);
            break;
        case Kind::Combo: {
            auto* combo = static_cast<QComboBox*>(w);
            // The current index is the fallback, so a missing or non-numeric entry keeps the
            // present selection.
            combo->setCurrentIndex(SettingsStore::readInteger(key, name, combo->currentIndex()));
            break;
        }
        case Kind::Radio: {
            auto* group = static_cast<RadioGroup*>(w);
            group->setItemIndex(SettingsStore::readInteger(key, name, group->itemIndex()));
            break;
        }
        case Kind::Check: {
            auto* box = static_cast<QCheckBox*>(w);
            // Any non-zero number reads as checked; for example, a stored 2 checks the box, and a
            // missing entry keeps its state.
            box->setChecked(SettingsStore::readInteger(key, name, box->isChecked() ? 1 : 0) != 0);
            break;
        }
        case Kind::GroupBox:
            // Captions are read only when enabled; the default is off.
            if (saveGroupBoxCaption_)
                if (const auto text = SettingsStore::readString(key, name))
                    static_cast<QGroupBox*>(w)->setTitle(*text);
            break;
        case Kind::Panel:
            // Panel colours are restored unless turned off; the default is on.
            if (savePanelColor_) {
                auto* panel = static_cast<ColorPanel*>(w);
                panel->setColorRef(SettingsStore::readInteger(key, name, panel->colorRef()));
            }
            break;
        case Kind::None:
            break;
        }
        // Loading never stops the walk.
        return true;
    });
}

bool FormStateSaver::saveState() {
    if (!owner_)
        return true;
    const QString key = sectionKey(owner_->objectName());
    // walk yields false at the first failed write and true when all writes succeed.
    return walk(owner_, [&](QWidget* w, Kind kind) {
        const QString name = w->objectName();
        bool ok = true;
        switch (kind) {
        case Kind::Edit:
            ok = SettingsStore::writeString(key, name, static_cast<QLineEdit*>(w)->text());
            break;
        case Kind::Combo:
            ok = SettingsStore::writeInteger(key, name, static_cast<QComboBox*>(w)->currentIndex());
            break;
        case Kind::Radio:
            ok = SettingsStore::writeInteger(key, name, static_cast<RadioGroup*>(w)->itemIndex());
            break;
        case Kind::Check:
            // Read back through readInteger in loadState, where any non-zero value counts as
            // checked.
            ok = SettingsStore::writeBool(key, name, static_cast<QCheckBox*>(w)->isChecked());
            break;
        case Kind::GroupBox:
            if (saveGroupBoxCaption_)
                ok = SettingsStore::writeString(key, name, static_cast<QGroupBox*>(w)->title());
            break;
        case Kind::Panel:
            if (savePanelColor_)
                ok =
                    SettingsStore::writeInteger(key, name, static_cast<ColorPanel*>(w)->colorRef());
            break;
        case Kind::None:
            break;
        }
        // Reported once, then false stops the walk, so controls after the failed one are not
        // written.
        if (!ok)
            reportWriteFailure(key, name);
        return ok;
    });
}

void FormStateSaver::loadLabelFont() {
    // targetLabel_ is a QPointer, so a deleted label reads as null and the call does nothing.
    QLabel* label = targetLabel_;
    if (!label)
        return;
    // The label's current font and text colour are the fallbacks when stored values are missing.
    const StoredFont stored =
        StoredFont::read(sectionKey(label->objectName()),
                         {label->font(), label->palette().color(QPalette::WindowText)});
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, stored.color);
    label->setPalette(palette);
    label->setFont(stored.font);
    // The label then shows its own restored font's caption, drawn in that font.
    label->setText(Fonts::caption(stored.font));
}

bool FormStateSaver::saveLabelFont() {
    QLabel* label = targetLabel_;
    if (!label)
        return true;
    const QString key = sectionKey(label->objectName());
    const StoredFont stored{label->font(), label->palette().color(QPalette::WindowText)};
    QString failed;
    // When writing fails, failed receives the value name that reportWriteFailure names.
    if (stored.write(key, &failed))
        return true;
    reportWriteFailure(key, failed);
    return false;
}
