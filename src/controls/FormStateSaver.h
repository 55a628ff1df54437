#pragma once

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

// Keeps the input state of a form between runs in the settings store: the texts of its
// edits, the selections of its combo boxes and radio groups, its check boxes, optionally
// its group-box captions and panel colours, and the font of one chosen label.
//
// Section = the form's object name, value name = the control's object name, below the key
// keyName(). keyName() is one text shared by every instance: whoever sets it last decides where
// the next operation of any instance goes.
class FormStateSaver : public QObject {
    Q_OBJECT
public:
    explicit FormStateSaver(QWidget* owner);

    static void setKeyName(const QString& key);
    static QString keyName();

    bool savePanelColor() const { return savePanelColor_; }
    void setSavePanelColor(bool on);
    bool saveGroupBoxCaption() const { return saveGroupBoxCaption_; }
    void setSaveGroupBoxCaption(bool on);
    QLabel* targetLabel() const { return targetLabel_; }
    void setTargetLabel(QLabel* label);

    // Restores every handled control; a missing value or a non-number leaves it as it is.
    void loadState();
    // Writes every handled control; stops at the first value that cannot be written and
    // reports it (false).
    bool saveState();
    // Restores the target label's font and colour (see StoredFont) and shows its caption
    // ("<face><size>point") on it.
    void loadLabelFont();
    bool saveLabelFont();

private:
    QString sectionKey(const QString& section) const;
    void reportWriteFailure(const QString& key, const QString& name) const;

    QWidget* owner_;
    bool savePanelColor_ = true;
    bool saveGroupBoxCaption_ = false;
    QPointer<QLabel> targetLabel_;
};
