#pragma once

#include "tools/ToolTable.h"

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
    // F1 in the dialog opens its own topic; the help button opens the main topic.
    static constexpr int HelpContext = 40040;
    static constexpr int HelpButtonContext = 10000;

    // toolsMenu: the main window's fourth menu, whose first two items stay.
    explicit ToolsDialog(QMenu* toolsMenu, QWidget* parent = nullptr);

    const ToolTable& table() const { return table_; }
    // The row the edits show and the delete button removes.
    int selectedRow() const { return selectedRow_; }

    void rebuildToolsMenu();
    // Starts the tool of a Tools menu item, detached and without a shell.
    void startTool(QAction* item);

    // The edits' fields into the first free row.
    void addTool();
    void deleteTool();
    // A program chosen in the file dialog fills the program and folder fields.
    void browseProgram();
    void showHelp(int context);

    // Every way of closing the dialog stores the table.
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void loadTable();
    void storeTable();
    void showTable();
    QLineEdit* makeEdit(const QString& name, QRect geometry);

    void selectRow(int row);
    void showSelectedRow();

    QTableWidget* toolGrid_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    QLabel* titleLabel_ = nullptr;
    QLabel* programLabel_ = nullptr;
    QLabel* fileLabel_ = nullptr;
    QLabel* folderLabel_ = nullptr;
    QLineEdit* titleEdit_ = nullptr;
    QLineEdit* programEdit_ = nullptr;
    QLineEdit* fileEdit_ = nullptr;
    QLineEdit* folderEdit_ = nullptr; // folder of the program, hidden
    QPushButton* addButton_ = nullptr;
    QPushButton* browseButton_ = nullptr;
    QFrame* buttonPanel_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* helpButton_ = nullptr;

    int selectedRow_ = 0;
    QMenu* toolsMenu_;
    ToolTable table_;
};
