#pragma once

#include "controls/NumericEditModel.h"

#include <QMenu>
#include <QPointer>
#include <QWidget>

class QAction;
class QTimer;

// A single-line edit for one decimal number. It keeps, draws and edits its value itself:
// the whole text is selected or not, the caret stands at the end of the typed number, and
// a built-in popup menu offers undo, cut, copy, paste, delete and select all. text() is the
// plain value ("-1234.5"); what is shown may carry commas, fill zeros and marks.
class NumericEdit : public QWidget {
    Q_OBJECT
public:
    using Alignment = NumericEditModel::Alignment;
    using VerticalAlignment = NumericEditModel::VerticalAlignment;
    using BorderStyle = NumericEditModel::BorderStyle;
    using Option = NumericEditModel::Option;
    using Options = NumericEditModel::Options;
    using enum NumericEditModel::Alignment;
    using enum NumericEditModel::VerticalAlignment;
    using enum NumericEditModel::BorderStyle;
    using enum NumericEditModel::Option;

    explicit NumericEdit(QWidget* parent = nullptr);

    QString text() const { return model_.text(); }
    void setText(const QString& text) { model_.setText(text); }
    // The text-get message: copies at most size - 1 characters and a NUL; returns the count.
    int textToBuffer(char* buffer, int size) const { return model_.textToBuffer(buffer, size); }
    // The text-set message: a NUL-terminated text in the system's code page.
    void setTextFromBuffer(const char* text);

    // Properties.
    Alignment alignment() const { return model_.alignment(); }
    void setAlignment(Alignment v) { model_.setAlignment(v); }
    bool arrowFocusMove() const { return model_.arrowFocusMove(); }
    void setArrowFocusMove(bool v) { model_.setArrowFocusMove(v); }
    bool autoSelect() const { return model_.autoSelect(); }
    void setAutoSelect(bool v) { model_.setAutoSelect(v); }
    bool autoSize() const { return model_.autoSize(); }
    void setAutoSize(bool v) { model_.setAutoSize(v); }
    BorderStyle borderStyle() const { return model_.borderStyle(); }
    void setBorderStyle(BorderStyle v) { model_.setBorderStyle(v); }
    bool ctl3D() const { return model_.ctl3D(); }
    void setCtl3D(bool v) { model_.setCtl3D(v); }
    int bottomMargin() const { return model_.bottomMargin(); }
    void setBottomMargin(int v) { model_.setBottomMargin(v); }
    bool comma() const { return model_.comma(); }
    void setComma(bool v) { model_.setComma(v); }
    bool decimalFixed() const { return model_.decimalFixed(); }
    void setDecimalFixed(bool v) { model_.setDecimalFixed(v); }
    int decimalLength() const { return model_.decimalLength(); }
    void setDecimalLength(int v) { model_.setDecimalLength(v); }
    // Colours as stored colour values (0x00BBGGRR, system colours negative).
    qint32 disabledColor() const { return disabledColor_; }
    void setDisabledColor(qint32 v);
    qint32 color() const { return color_; }
    void setColor(qint32 v);
    bool enterFocusMove() const { return model_.enterFocusMove(); }
    void setEnterFocusMove(bool v) { model_.setEnterFocusMove(v); }
    bool errorBeep() const { return model_.errorBeep(); }
    void setErrorBeep(bool v) { model_.setErrorBeep(v); }
    bool hideSelection() const { return model_.hideSelection(); }
    void setHideSelection(bool v) { model_.setHideSelection(v); }
    bool imageCopy() const { return model_.imageCopy(); }
    void setImageCopy(bool v) { model_.setImageCopy(v); }
    bool integerFixed() const { return model_.integerFixed(); }
    void setIntegerFixed(bool v) { model_.setIntegerFixed(v); }
    int integerLength() const { return model_.integerLength(); }
    void setIntegerLength(int v) { model_.setIntegerLength(v); }
    int leftMargin() const { return model_.leftMargin(); }
    void setLeftMargin(int v) { model_.setLeftMargin(v); }
    QString leftMark() const { return model_.leftMark(); }
    void setLeftMark(const QString& v) { model_.setLeftMark(v); }
    bool minus() const { return model_.minus(); }
    void setMinus(bool v) { model_.setMinus(v); }
    Options options() const { return model_.options(); }
    void setOptions(Options v) { model_.setOptions(v); }
    bool readOnly() const { return model_.readOnly(); }
    void setReadOnly(bool v) { model_.setReadOnly(v); }
    int rightMargin() const { return model_.rightMargin(); }
    void setRightMargin(int v) { model_.setRightMargin(v); }
    QString rightMark() const { return model_.rightMark(); }
    void setRightMark(const QString& v) { model_.setRightMark(v); }
    int topMargin() const { return model_.topMargin(); }
    void setTopMargin(int v) { model_.setTopMargin(v); }
    VerticalAlignment vertAlignment() const { return model_.vertAlignment(); }
    void setVertAlignment(VerticalAlignment v) { model_.setVertAlignment(v); }

    // State.
    QString displayText() const { return model_.displayText(); }
    bool isSelected() const { return model_.isSelected(); }
    bool canUndo() const { return model_.canUndo(); }
    int charHeight() const { return model_.charHeight(); }
    int caretWidth() const { return caretWidth_; }
    // Where the number was last painted, in widget coordinates.
    QRect valueRect() const { return valueRect_.translated(frameWidth(), frameWidth()); }
    // The caret, in widget coordinates; empty while the control has no focus.
    QRect caretRect() const;
    const NumericEditModel& model() const { return model_; }

    // Operations.
    void clearValue() { model_.clearValue(); }
    void copyToClipboard() { model_.copyToClipboard(); }
    void cutToClipboard() { model_.cutToClipboard(); }
    void pasteFromClipboard() { model_.pasteFromClipboard(); }
    void selectAll() { model_.selectAll(); }
    void deselect() { model_.deselect(); }
    void undo() { model_.undo(); }

    // The built-in edit menu; a menu set with setPopupMenu replaces it on right clicks.
    QMenu* editMenu() const { return editMenu_; }
    QMenu* popupMenu() const { return popupMenu_; }
    void setPopupMenu(QMenu* menu) { popupMenu_ = menu; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

signals:
    void changed(); // a user edit
    void entered(); // before the entry rules (AutoSelect)
    void exited();  // before the exit rules: still sees a lone "-"
    void doubleClicked();

public slots:
    void showEditMenu();
    void editMenuTriggered(QAction* item);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    int frameWidth() const;
    void fontChanged();
    void adjustHeight();
    void updateCaret();
    void createCaret();
    void destroyCaret();
    bool postFocusMove(bool previous);
    bool defaultButtonTakesEnter() const;
    void handleChar(char32_t code, QKeyEvent* e);

    NumericEditModel model_;
    QMenu* editMenu_ = nullptr;
    qint32 color_;
    qint32 disabledColor_;
    int caretWidth_ = 1;
    bool caretExists_ = false;
    bool caretOn_ = false;
    // The control is its form's current control: entered and not yet left. Switching windows
    // or opening a menu takes the keyboard focus away without leaving the control.
    bool isActiveControl_ = false;
    QTimer* blink_ = nullptr;
    QRect valueRect_;
    QPointer<QMenu> popupMenu_;
};
