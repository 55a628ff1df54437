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

    // Opens the maker's home page as a click on the box's link does.
    void openHomePage();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QFrame* panel_ = nullptr;
    QLabel* iconLabel_ = nullptr;
    QLabel* productNameLabel_ = nullptr;
    QLabel* creditLabel_ = nullptr;
    LinkLabel* homePageLink_ = nullptr;
    QPushButton* okButton_ = nullptr;
    bool textsPlaced_ = false;
};
