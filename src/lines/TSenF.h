#pragma once

#include <QDialog>

class ColorPanel;
class LineTableModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

// "方位の設定": the direction-line settings dialog. Its controls are the stored state of the
// direction-line table: SG1 is the table, FileE the current SEN file name, ClrPnl the default
// line colour, FntL's font the label font, Fnt2Btn's text colour the colour of label 2.
class TSenF : public QDialog {
    Q_OBJECT
public:
    explicit TSenF(QWidget* parent = nullptr);

    QTableView* SG1 = nullptr;
    QLineEdit* FileE = nullptr;
    ColorPanel* ClrPnl = nullptr;
    QLabel* FntL = nullptr;
    QPushButton* Fnt2Btn = nullptr;
    // The direction-line table itself; SG1 shows it.
    LineTableModel* Grid = nullptr;

    // Colour of the label font (label 1) and of label 2.
    QColor labelColor() const;
    QColor label2Color() const;
};
