#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <Qt>

#include <functional>
#include <optional>

// The value side of the numeric edit: one decimal number kept as text, with limits on its
// integer digits and decimals, an optional minus, thousands commas, fill zeros and marks
// left and right. No window here: whatever the control must do in response (repaint, move
// its caret, beep, fire its change event, use the clipboard, move the focus) goes through
// Hooks, so that every rule can be tried without one.
//
// The whole text is either selected or not, and the caret always stands at the end of the
// typed number.
class NumericEditModel {
public:
    enum Alignment { AlignLeft, AlignRight, AlignCenter };
    enum VerticalAlignment { AlignTop, AlignBottom, AlignVCenter };
    enum BorderStyle { NoBorder, SingleBorder };
    enum Option { MinusOnly, ArrowUp, ArrowDown, AutoWidthSize, StopInputAtWidth };
    // One bit per option, bit n = option n.
    using Options = unsigned;
    static constexpr Options bit(Option o) { return 1u << unsigned(o); }

    struct Hooks {
        // Pixel width of a text in the control's font, as drawn (no extra pixel).
        std::function<int(const QString&)> measure;
        std::function<void()> invalidate;
        std::function<void()> updateCaret;
        std::function<void()> adjustHeight;
        // The window's frame changes with BorderStyle.
        std::function<void()> recreateWindow;
        std::function<void()> changed; // a user edit
        std::function<void()> beep;
        // nullopt when the clipboard holds no text.
        std::function<std::optional<QString>()> clipboardText;
        std::function<void(const QString&)> setClipboardText;
        // Queues a move to the previous or next control of the form; false when there is
        // no form to move in.
        std::function<bool(bool previous)> moveFocus;
    };

    // The parts of a value text.
    struct Parts {
        QString sign, integer, point, decimals;
    };

    // Menu items of the built-in edit menu, by tag.
    enum MenuTag {
        UndoItem = 0,
        CutItem = 2,
        CopyItem = 3,
        PasteItem = 4,
        DeleteItem = 5,
        SelectAllItem = 7,
        MenuItemCount = 8
    };

    NumericEditModel();

    Hooks hooks;

    // --- Text: reading gives the value text; writing normalises it (no change event, no undo).
    QString text() const { return valueText_; }
    void setText(const QString& text);
    // The text-get message: the first characters of the value that fit a buffer of size
    // bytes with its terminating NUL; the count written (without the NUL).
    int textToBuffer(char* buffer, int size) const;

    QString displayText() const { return displayText_; }
    QString undoText() const { return undoText_; }
    bool canUndo() const { return canUndo_; }
    int selectedLength() const { return selectedLength_; }
    bool isSelected() const { return selectedLength_ != 0; }
    bool afterDblClick() const { return afterDblClick_; }

    // --- Properties, with their defaults.
    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment value);
    bool arrowFocusMove() const { return arrowFocusMove_; }
    void setArrowFocusMove(bool value) { arrowFocusMove_ = value; }
    bool autoSelect() const { return autoSelect_; }
    void setAutoSelect(bool value);
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool value);
    BorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(BorderStyle value);
    bool ctl3D() const { return ctl3D_; }
    void setCtl3D(bool value);
    int bottomMargin() const { return bottomMargin_; }
    void setBottomMargin(int value);
    bool comma() const { return comma_; }
    void setComma(bool value);
    bool decimalFixed() const { return decimalFixed_; }
    void setDecimalFixed(bool value);
    int decimalLength() const { return decimalLength_; }
    void setDecimalLength(int value);
    bool enterFocusMove() const { return enterFocusMove_; }
    void setEnterFocusMove(bool value) { enterFocusMove_ = value; }
    bool errorBeep() const { return errorBeep_; }
    void setErrorBeep(bool value) { errorBeep_ = value; }
    bool hideSelection() const { return hideSelection_; }
    void setHideSelection(bool value) { hideSelection_ = value; }
    bool imageCopy() const { return imageCopy_; }
    void setImageCopy(bool value) { imageCopy_ = value; }
    bool integerFixed() const { return integerFixed_; }
    void setIntegerFixed(bool value);
    int integerLength() const { return integerLength_; }
    void setIntegerLength(int value);
    int leftMargin() const { return leftMargin_; }
    void setLeftMargin(int value);
    QString leftMark() const { return leftMark_; }
    void setLeftMark(const QString& value);
    bool minus() const { return minus_; }
    void setMinus(bool value);
    Options options() const { return options_; }
    void setOptions(Options value) { options_ = value; }
    bool hasOption(Option o) const { return (options_ & bit(o)) != 0; }
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool value) { readOnly_ = value; }
    int rightMargin() const { return rightMargin_; }
    void setRightMargin(int value);
    QString rightMark() const { return rightMark_; }
    void setRightMark(const QString& value);
    int topMargin() const { return topMargin_; }
    void setTopMargin(int value);
    VerticalAlignment vertAlignment() const { return vertAlignment_; }
    void setVertAlignment(VerticalAlignment value);

    // --- Formatting.
    QString normalizeText(const QString& s) const;
    static QString trimLeadingZeros(const QString& s);
    static Parts splitNumber(const QString& s);
    static QString joinNumber(const Parts& p);
    static QString insertCommas(const QString& digits);
    QString formatNumber(const QString& s) const;
    QString formatWithMarks(const QString& s) const;
    QString fieldText() const;
    QString maxText() const;
    // A character code from the input method, with the full-width digits, minus and full
    // stop turned into their plain forms; anything else comes back unchanged.
    static char32_t mapImeChar(char32_t code);

    // --- Measurements; textWidth is the drawn width plus one pixel (0 for nothing).
    int textWidth(const QString& s) const;
    int fieldWidth() const { return textWidth(fieldText()); }
    int displayWidth(const QString& s) const { return textWidth(formatWithMarks(s)); }
    int caretOffset() const;
    int availableWidth() const;
    bool fitsWidth(const QString& s) const { return displayWidth(s) <= availableWidth(); }

    // --- Layout in client coordinates; the control keeps these two up to date.
    void setClientSize(QSize size) { clientSize_ = size; }
    QSize clientSize() const { return clientSize_; }
    void setCharHeight(int height) { charHeight_ = height; }
    int charHeight() const { return charHeight_; }
    // Client height that AutoSize asks for.
    int autoHeight() const { return charHeight_ + topMargin_ + bottomMargin_; }
    QRect leftMarkRect() const;
    QRect fieldRect() const;
    QRect layoutValueRect() const;
    QRect rightMarkRect() const;
    QPoint caretPos() const;

    // --- Edit operations.
    void inputDigit(QChar c);
    void inputPoint();
    void inputMinus();
    void deleteLastChar();
    void clearValue();
    void undo();
    void selectAll();
    void deselect();
    void copyToClipboard();
    void cutToClipboard();
    void pasteFromClipboard();

    // --- Keyboard, focus and mouse rules. Modifiers are compared as a whole (Shift, Ctrl
    // and Alt). The return values tell whether the key was consumed.
    bool keyDown(int key, Qt::KeyboardModifiers modifiers);
    bool keyPress(char32_t code);
    void enter();
    void exit();
    void mouseDown(Qt::MouseButton button);
    void doubleClick();
    // x in client coordinates; valueRect is where the number was last painted.
    void mouseMove(int x, bool leftHeld, const QRect& valueRect);

    // --- Edit menu.
    bool menuItemEnabled(int tag) const;
    void menuCommand(int tag);

private:
    void commit(const QString& n);
    void reject();
    void refresh();
    void recomputeDisplay();
    void renormalize();
    void fire(const std::function<void()>& f) const {
        if (f)
            f();
    }

    QString valueText_;
    QString displayText_;
    QString undoText_;
    bool canUndo_ = false;
    int selectedLength_ = 0;
    bool afterDblClick_ = false;

    Alignment alignment_ = AlignRight;
    bool arrowFocusMove_ = false;
    bool autoSelect_ = true;
    bool autoSize_ = true;
    BorderStyle borderStyle_ = SingleBorder;
    bool ctl3D_ = true;
    int bottomMargin_ = 2;
    bool comma_ = true;
    bool decimalFixed_ = false;
    int decimalLength_ = 3;
    bool enterFocusMove_ = false;
    bool errorBeep_ = true;
    bool hideSelection_ = true;
    bool imageCopy_ = false;
    bool integerFixed_ = false;
    int integerLength_ = 9;
    int leftMargin_ = 2;
    QString leftMark_;
    bool minus_ = true;
    Options options_ = bit(ArrowUp) | bit(ArrowDown);
    bool readOnly_ = false;
    int rightMargin_ = 2;
    QString rightMark_;
    int topMargin_ = 2;
    VerticalAlignment vertAlignment_ = AlignVCenter;

    QSize clientSize_{117, 16};
    int charHeight_ = 0;
};
