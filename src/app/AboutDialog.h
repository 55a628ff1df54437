#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class LinkLabel;

// "バージョン情報": the about box.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);

    QFrame* Panel1 = nullptr;
    QLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* CopyR = nullptr;
    // Link to the maker's home page; the main window's W1 item presses it.
    LinkLabel* URLLink = nullptr;
    QPushButton* OKButton = nullptr;

private:
    void FormCreate();
};
