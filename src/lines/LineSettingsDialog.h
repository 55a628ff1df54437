#pragma once

#include <QDialog>

class ColorPanel;
class LineGridDelegate;
class LineGridView;
class LineTableModel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;
class FormStateSaver;

// "方位の設定": the direction-line settings dialog. Its controls are the stored state of the
// direction-line table: SG1 shows the table lineTable, fileNameEdit holds the current SEN file name,
// defaultColorPanel the default line colour, labelFontLabel's font the label font, label2ColorButton's text colour the
// colour of label 2. Every change counts at once: the grid is the table in use, saved or not.
class LineSettingsDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int FormWidth = 486;
    static constexpr int FormHeight = 483;
    static constexpr int FntLMaxWidth = 113;

    explicit LineSettingsDialog(QWidget* parent = nullptr);

    // Panels, in the order their colours are kept.
    ColorPanel* Panel2 = nullptr;
    ColorPanel* SetPnl = nullptr;
    ColorPanel* Panel1 = nullptr;
    ColorPanel* Panel5 = nullptr;
    ColorPanel* CnfPnl = nullptr;
    ColorPanel* DefPnl = nullptr;
    ColorPanel* ColorPnl = nullptr;
    ColorPanel* FntPnl = nullptr;

    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;
    QLabel* Label1 = nullptr; // "設定"
    QLabel* Label2 = nullptr; // "ﾌｧｲﾙ"
    QLineEdit* fileNameEdit = nullptr;
    QToolButton* OpenBtn = nullptr;
    QToolButton* SaveBtn = nullptr;
    QPushButton* Button1 = nullptr; // "行挿入"
    QPushButton* LClr = nullptr;    // "行削除"
    QPushButton* ClrBtn = nullptr;  // "全クリア"
    LineGridView* SG1 = nullptr;
    QGroupBox* GroupBox1 = nullptr; // "標準の線色"
    ColorPanel* defaultColorPanel = nullptr;
    QGroupBox* GroupBox2 = nullptr; // "フォント"
    QLabel* Label3 = nullptr;       // "文字１のフォント"
    QPushButton* FntBtn = nullptr;
    QLabel* labelFontLabel = nullptr;
    QPushButton* label2ColorButton = nullptr;
    QLabel* Label4 = nullptr; // "文字２の色"
    FormStateSaver* RegSave1 = nullptr;
    // The direction-line table itself; SG1 shows it.
    LineTableModel* lineTable = nullptr;

    // Colour of the label font (label 1) and of label 2.
    QColor labelColor() const;
    QColor label2Color() const;

    // White (16777215) or black (0), whichever reads on a swatch of the colour.
    static qint32 ContrastTextColor(qint32 color);
    // "<face><size>point", the caption labelFontLabel shows for its font.
    static QString fontCaption(const QFont& font);

    // Stores the settings and asks for a repaint: runs at every close, and once more at
    // exit while the dialog is hidden.
    void FormClose();

public slots:
    void OKBtnClick();
    void CancelBtnClick();
    void OpenBtnClick();
    void SaveBtnClick();
    void Button1Click();
    void LClrClick();
    void ClrBtnClick();
    void ClrPnlClick();
    void FntBtnClick();
    void Fnt2BtnClick();
    void SG1MouseDown(Qt::MouseButton button);
    void SG1SetEditText(int row, int col);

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
    void FormCreate();
    void FormShow();
    void FormResize();
    void fitFntL();
    int currentRow() const;
    void setFnt2Color(const QColor& color);

    LineGridDelegate* delegate_ = nullptr;
    QTimer* changeTimer_ = nullptr;
};
