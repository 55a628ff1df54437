#pragma once

#include "work/PrintSettings.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

// 印刷の設定: the names and the note of the printed page's title block, and whether the plan
// prints fitted to the paper or at its own size. The window puts the work's settings in and
// takes them back on OK.
class PrintSettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit PrintSettingsDialog(QWidget* parent = nullptr);

    void setSettings(const PrintSettings& settings);
    PrintSettings settings() const;

private:
    QLineEdit* clientEdit_ = nullptr;
    QLineEdit* consultantEdit_ = nullptr;
    QPlainTextEdit* noteEdit_ = nullptr;
    QRadioButton* fitButton_ = nullptr;
    QRadioButton* actualButton_ = nullptr;
};
