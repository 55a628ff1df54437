#pragma once

#include <QDialog>

class ColorPanel;
class FormStateSaver;
class LineGridDelegate;
class LineGridView;
class LineTableModel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;
class WorkModel;

// "方位の設定": the direction-line settings dialog. It shows and edits the work's line set: the
// grid shows the work's table, the file name field its name, the colour panel the default line
// colour, the font sample the label font with its colour, the "A" button the colour of label 2.
// Every change counts at once: the grid is the table in use, saved or not. The controls are
// also what the settings store keeps between runs, which a new work starts from (Preferences).
class LineSettingsDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int FormWidth = 486;
    static constexpr int FormHeight = 483;
    static constexpr int LabelFontLabelMaxWidth = 113;

    explicit LineSettingsDialog(WorkModel& work, QWidget* parent = nullptr);

    // Colour of the label font (label 1) and of label 2.
    QColor labelColor() const;
    QColor label2Color() const;

public slots:
    // OK: checks the table and saves it under the file name shown when it passes, then closes.
    // A table that came with a work file replaces a file of that name that holds another
    // table only when the user agrees.
    void acceptTable();
    void openLineFile();
    void saveLineFileAs();
    void insertRow();
    void deleteRow();
    void clearTable();
    void chooseDefaultColor();
    void chooseLabelFont();
    void chooseLabel2Color();

signals:
    // The table, a colour or the font changed: the drawing should follow.
    void drawingChanged();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    // The form's own look: the colours of its panels.
    void restoreSettings();
    // Stores the settings and asks for a repaint: runs at every close, and once more at
    // exit while the dialog is hidden.
    void storeSettings();
    void prepareToShow();
    void layOutControls();
    void fitLabelFontLabel();
    int currentRow() const;
    void setLabel2Color(const QColor& color);
    // A press on a colour cell of a table row picks the cell's colour.
    void chooseCellColor(Qt::MouseButton button);
    // Runs after each change of a cell's text by in-place editing.
    void cellEdited(int row, int col);
    // False when the file of that name in the data folder exists but is no table file
    // and the user did not agree to replace it.
    bool mayReplace(const QString& path);
    // The line set's file holds a table other than the grid's.
    bool holdsAnotherTable(const QString& path) const;
    // The work follows the controls, and the controls the work.
    void updateWork();
    void showWork();
    void setLabelFont(const QFont& font, const QColor& color);

    WorkModel& work_;
    LineTableModel* lineTable_ = nullptr;
    QLineEdit* fileNameEdit_ = nullptr;
    ColorPanel* defaultColorPanel_ = nullptr;
    QLabel* labelFontLabel_ = nullptr;
    QPushButton* label2ColorButton_ = nullptr;
    // One side is following the other: what it sets is no edit of the user's.
    bool updatingWork_ = false;

    // Panels, in the order their colours are kept.
    ColorPanel* buttonPanel_ = nullptr;
    ColorPanel* tablePanel_ = nullptr;
    ColorPanel* filePanel_ = nullptr;
    ColorPanel* rowButtonPanel_ = nullptr;
    ColorPanel* settingsPanel_ = nullptr;
    ColorPanel* defaultsPanel_ = nullptr;
    ColorPanel* lineColorPanel_ = nullptr;
    ColorPanel* fontPanel_ = nullptr;

    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QLabel* settingsCaption_ = nullptr; // "設定"
    QLabel* fileCaption_ = nullptr;     // "ﾌｧｲﾙ"
    QToolButton* openButton_ = nullptr;
    QToolButton* saveButton_ = nullptr;
    QPushButton* insertRowButton_ = nullptr; // "行挿入"
    QPushButton* deleteRowButton_ = nullptr; // "行削除"
    QPushButton* clearButton_ = nullptr;     // "全クリア"
    LineGridView* lineGrid_ = nullptr;
    QGroupBox* lineColorBox_ = nullptr;  // "標準の線色"
    QGroupBox* fontBox_ = nullptr;       // "フォント"
    QLabel* labelFontCaption_ = nullptr; // "文字１のフォント"
    QPushButton* labelFontButton_ = nullptr;
    QLabel* label2Caption_ = nullptr; // "文字２の色"
    FormStateSaver* stateSaver_ = nullptr;
    LineGridDelegate* delegate_ = nullptr;
    QTimer* changeTimer_ = nullptr;
};
