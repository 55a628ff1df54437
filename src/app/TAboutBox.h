#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class TURLLink;

// "バージョン情報": the about box.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    QFrame* Panel1 = nullptr;
    QLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* CopyR = nullptr;
    // Link to the maker's home page; the main window's W1 item presses it.
    TURLLink* URLLink = nullptr;
    QPushButton* OKButton = nullptr;

private:
    void FormCreate();
};
