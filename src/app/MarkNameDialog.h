#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QPushButton;

// Asks the name of a room mark: one of the common names, or typed (what code page 932 can
// hold). Placing a mark asks with OK and キャンセル; a mark's right-click asks with 削除 too,
// which closes the dialog with DeleteResult.
class MarkNameDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int DeleteResult = 2;

    explicit MarkNameDialog(QWidget* parent = nullptr);

    // The names the list offers.
    static QStringList commonNames();

    // For a new mark (no delete button) or an existing one, starting from the name given.
    void ask(const QString& name, bool existing);
    // The name chosen or typed, without surrounding blanks.
    QString name() const;
    void setName(const QString& name);

private:
    QComboBox* nameCombo_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
};
