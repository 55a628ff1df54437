#pragma once

#include "app/ToolTable.h"

#include <QDialog>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;

// "ﾂｰﾙの設定": the external tools dialog. Its table builds the Tools menu of the main window;
// choosing a tool there starts its program.
class ToolsDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpContext = 40040;

    // toolsMenu: the main window's fourth menu, whose first two items stay.
    explicit ToolsDialog(QMenu* toolsMenu, QWidget* parent = nullptr);

    QTableWidget* SG1 = nullptr;
    QPushButton* Button2 = nullptr; // "削除"
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Edit1 = nullptr;     // title
    QLineEdit* Edit2 = nullptr;     // program
    QLineEdit* Edit3 = nullptr;     // file
    QLineEdit* Edit4 = nullptr;     // folder of the program, hidden
    QPushButton* Button1 = nullptr; // "追加"
    QPushButton* BitBtn1 = nullptr; // "参照"
    QFrame* Panel1 = nullptr;
    QPushButton* BitBtn2 = nullptr; // OK
    QPushButton* BitBtn3 = nullptr; // help

    int SelectedToolRow = 0;

    const ToolTable& table() const { return table_; }

    void RebuildToolsMenu();
    // Starts the tool of a Tools menu item, detached and without a shell.
    void ToolItemClick(QAction* item);

    void SG1SelectCell(int row, int column);
    void SG1Click();
    void Button1Click();
    void Button2Click();
    void BitBtn1Click();
    void BitBtn3Click();

    // Every way of closing the dialog stores the table.
    void done(int result) override;

    static QString settingsSection() { return QStringLiteral("Tool"); }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormCreate();
    void FormClose();
    void showTable();
    QLineEdit* makeEdit(const QString& name, QRect geometry);

    QMenu* toolsMenu_;
    ToolTable table_;
};
