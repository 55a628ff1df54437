/*
 * Puts NumericEditModel on screen as a custom-painted input field. The widget fills the model's
 * hooks with callbacks for measuring, repainting, caret, clipboard, beep, change and focus moves.
 * It feeds the model keys, committed input-method text, mouse actions and edit-menu commands. The
 * model keeps the text, selection, caret position and layout rectangles, and paintEvent draws
 * them. The caret is a flag plus a blink timer, created on focus-in and removed on focus-out.
 * entered and exited fire once per entry into the control; losing focus to a popup or another
 * window does not count as leaving.
 */
#include "controls/NumericEdit.h"

#include "platform/ColorRef.h"
#include "platform/Cp932.h"
#include "platform/Feedback.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>

namespace {

// Indexed by menu tag, the number menuItemEnabled and menuCommand take; "-" becomes a separator
// that still carries its tag, so position and tag stay equal.
const char* const kMenuCaptions[NumericEditModel::MenuItemCount] = {
    "元に戻す(&U)", "-", "切り取り(&T)",   "コピー(&C)", "貼り付け(&P)",
    "削除(&D)",     "-", "すべて選択(&A)",
};

} // namespace

NumericEdit::NumericEdit(QWidget* parent)
    : QWidget(parent), color_(ColorRef::window), disabledColor_(ColorRef::grayText) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setCursor(Qt::IBeamCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto& h = model_.hooks;
    // Measures with the widget's current font, so the model's layout follows font changes.
    h.measure = [this](const QString& s) { return QFontMetrics(font()).horizontalAdvance(s); };
    h.invalidate = [this] { update(); };
    h.updateCaret = [this] { updateCaret(); };
    h.adjustHeight = [this] { adjustHeight(); };
    // Called when the model asks; it resends the client size, which is the widget minus the frame
    // on each side, and then relayouts and repaints.
    h.recreateWindow = [this] {
        const int fw = frameWidth();
        model_.setClientSize(size() - QSize(2 * fw, 2 * fw));
        updateGeometry();
        update();
    };
    h.changed = [this] { emit changed(); };
    h.beep = [] { Feedback::instance().beep(Feedback::Beep::Default); };
    // No clipboard data, or data without text, gives nullopt, which the model can tell apart from
    // an empty string.
    h.clipboardText = []() -> std::optional<QString> {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        if (!data || !data->hasText())
            return std::nullopt;
        return data->text();
    };
    h.setClipboardText = [](const QString& s) { QGuiApplication::clipboard()->setText(s); };
    // Reports whether a focus move was queued; it is false for a field that is its own window.
    h.moveFocus = [this](bool previous) { return postFocusMove(previous); };

    editMenu_ = new QMenu(this);
    for (int tag = 0; tag < NumericEditModel::MenuItemCount; ++tag) {
        const QString caption = QString::fromUtf8(kMenuCaptions[tag]);
        QAction* item = caption == QStringLiteral("-") ? editMenu_->addSeparator()
                                                       : editMenu_->addAction(caption);
        item->setData(tag);
    }
    connect(editMenu_, &QMenu::triggered, this, &NumericEdit::editMenuTriggered);
    // The edit menu is the initial popup; contextMenuEvent sets its items' enabled states only
    // while this menu is the popup.
    popupMenu_ = editMenu_;

    blink_ = new QTimer(this);
    // Each tick toggles the caret and repaints; the interval is set in updateCaret.
    connect(blink_, &QTimer::timeout, this, [this] {
        caretOn_ = !caretOn_;
        update();
    });

    // The model needs the line height before any layout, and adjustHeight below already uses it.
    model_.setCharHeight(QFontMetrics(font()).height());
    // A bold font gets a 2-pixel caret, any other font a 1-pixel one.
    caretWidth_ = font().bold() ? 2 : 1;
    resize(121, 20);
    adjustHeight();
}

void NumericEdit::setTextFromBuffer(const char* text) {
    // A null buffer leaves the text unchanged; the bytes are decoded as code page 932.
    if (text)
        setText(Cp932::decode(QByteArray(text)));
}

void NumericEdit::setDisabledColor(qint32 v) {
    if (v == disabledColor_)
        return;
    disabledColor_ = v;
    update();
}

void NumericEdit::setColor(qint32 v) {
    if (v == color_)
        return;
    color_ = v;
    update();
}

int NumericEdit::frameWidth() const {
    // No border gives 0; otherwise a 3D look gives 2 pixels and a flat one 1.
    if (model_.borderStyle() == NoBorder)
        return 0;
    return model_.ctl3D() ? 2 : 1;
}

QSize NumericEdit::sizeHint() const {
    const int fw = frameWidth();
    // With auto-size on, the height is the model's auto height plus the frame at top and bottom.
    return QSize(121, model_.autoSize() ? model_.autoHeight() + 2 * fw : 20);
}

QSize NumericEdit::minimumSizeHint() const {
    const QSize hint = sizeHint();
    // The minimum width fits one "0" plus the frame on both sides, at the hinted height.
    return QSize(model_.textWidth(QStringLiteral("0")) + 2 * frameWidth(), hint.height());
}

QRect NumericEdit::caretRect() const {
    if (!caretExists_)
        return QRect();
    const int fw = frameWidth();
    // The model's caret position is in client coordinates; adding the frame width moves it into
    // widget coordinates.
    return QRect(model_.caretPos() + QPoint(fw, fw), QSize(caretWidth_, model_.charHeight()));
}

// --- Size, font, caret ------------------------------------------------------------------

void NumericEdit::adjustHeight() {
    // Only auto-size changes the height; otherwise the height set from outside stays.
    if (!model_.autoSize())
        return;
    const int h = model_.autoHeight() + 2 * frameWidth();
    // updateGeometry runs even when the height is already right, so layouts still see the new size
    // hint.
    updateGeometry();
    if (height() != h)
        resize(width(), h);
}

void NumericEdit::fontChanged() {
    // A caret present before the change is recreated afterwards, with the new line height and the
    // width for a bold or normal font.
    const bool hadCaret = caretExists_;
    if (hadCaret)
        destroyCaret();
    model_.setCharHeight(QFontMetrics(font()).height());
    adjustHeight();
    caretWidth_ = font().bold() ? 2 : 1;
    if (hadCaret)
        createCaret();
    update();
}

void NumericEdit::createCaret() {
    caretExists_ = true;
    updateCaret();
}

void NumericEdit::updateCaret() {
    if (!caretExists_)
        return;
    // Solid after every change, then blinking.
    caretOn_ = true;
    const int flash = QApplication::cursorFlashTime();
    // For example, a flash time of 1000 ms toggles every 500 ms; with 0 or less the timer is not
    // started here.
    if (flash > 0)
        blink_->start(flash / 2);
    update();
    // The input method is told the caret rectangle and font only while the field has focus.
    if (hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle | Qt::ImFont);
}

void NumericEdit::destroyCaret() {
    caretExists_ = false;
    caretOn_ = false;
    blink_->stop();
    update();
}

// --- Events ---------------------------------------------------------------------------------

bool NumericEdit::event(QEvent* e) {
    if (e->type() == QEvent::ShortcutOverride) {
        // Keys this field uses itself must not fire shortcuts of the window around it.
        auto* ke = static_cast<QKeyEvent*>(e);
        // Other modifier bits, such as keypad, are masked off, so only Shift, Ctrl, Alt and Meta
        // decide the case.
        const auto mods = ke->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier |
                                             Qt::AltModifier | Qt::MetaModifier);
        const int key = ke->key();
        bool own = false;
        // Ctrl with A, C, V, X or Z covers the edit commands; with no modifier or Shift alone, the
        // editing and movement keys and any printable character belong to the field.
        if (mods == Qt::ControlModifier)
            own = key == Qt::Key_A || key == Qt::Key_C || key == Qt::Key_V || key == Qt::Key_X ||
                  key == Qt::Key_Z;
        else if (mods == Qt::NoModifier || mods == Qt::ShiftModifier)
            own = key == Qt::Key_Backspace || key == Qt::Key_Delete || key == Qt::Key_Home ||
                  key == Qt::Key_End || key == Qt::Key_Left || key == Qt::Key_Right ||
                  key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
                  key == Qt::Key_PageDown || (!ke->text().isEmpty() && ke->text().at(0).isPrint());
        if (own) {
            e->accept();
            return true;
        }
    }
    return QWidget::event(e);
}

void NumericEdit::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int fw = frameWidth();
    const QColor back = ColorRef::toQColor(color_);
    // The stored colour value may name a system colour, and ColorRef resolves it.
    p.fillRect(rect(), back);
    // Only SingleBorder draws a style frame, marked read-only when the model is.
    if (model_.borderStyle() == SingleBorder) {
        QStyleOptionFrame opt;
        opt.initFrom(this);
        opt.rect = rect();
        opt.lineWidth = fw;
        opt.midLineWidth = 0;
        opt.state |= QStyle::State_Sunken;
        if (model_.readOnly())
            opt.state |= QStyle::State_ReadOnly;
        style()->drawPrimitive(QStyle::PE_FrameLineEdit, &opt, &p, this);
    }
    // From here on, painting is in client coordinates and clipped to the model's client size.
    p.translate(fw, fw);
    const QSize client = model_.clientSize();
    p.setClipRect(QRect(QPoint(0, 0), client));

    QColor brush = back;
    QColor textColor = palette().color(QPalette::Text);
    // A disabled field uses the disabled colour even when selected; the highlight applies only
    // while the field is enabled.
    if (!isEnabled()) {
        textColor = ColorRef::toQColor(disabledColor_);
    } else if (model_.isSelected()) {
        brush = ColorRef::toQColor(ColorRef::highlight);
        textColor = ColorRef::toQColor(ColorRef::highlightText);
    }

    const QRect left = model_.leftMarkRect();
    // Kept for mouseMoveEvent, which hands this rectangle to the model.
    valueRect_ = model_.layoutValueRect();
    const QRect right = model_.rightMarkRect();

    // The highlight covers exactly the marks and the number.
    int x1 = valueRect_.x();
    int x2 = valueRect_.x() + valueRect_.width();
    if (!model_.leftMark().isEmpty())
        x1 = left.x();
    if (!model_.rightMark().isEmpty())
        x2 = right.x() + right.width();
    // An empty or inverted span fills nothing.
    if (x2 > x1)
        p.fillRect(QRect(x1, valueRect_.y(), x2 - x1, valueRect_.height()), brush);

    const QString number = model_.formatNumber(model_.text());
    p.setPen(textColor);
    p.setFont(font());
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip;
    // An empty formatted number hides the marks too.
    if (!number.isEmpty()) {
        if (!model_.leftMark().isEmpty())
            p.drawText(left, flags, model_.leftMark());
        p.drawText(valueRect_, flags, number);
        if (!model_.rightMark().isEmpty())
            p.drawText(right, flags, model_.rightMark());
    }

    if (caretExists_ && caretOn_) {
        // Difference mode inverts what lies under the caret, so it stays visible on any background
        // or text.
        p.setCompositionMode(QPainter::CompositionMode_Difference);
        p.fillRect(QRect(model_.caretPos(), QSize(caretWidth_, model_.charHeight())), Qt::white);
    }
}

void NumericEdit::resizeEvent(QResizeEvent*) {
    const int fw = frameWidth();
    // For example, a 121x20 widget with a 2-pixel frame gives a 117x16 client area.
    model_.setClientSize(size() - QSize(2 * fw, 2 * fw));
    update();
    // Makes the caret solid again, in its possibly moved place.
    updateCaret();
}

void NumericEdit::changeEvent(QEvent* e) {
    switch (e->type()) {
    case QEvent::FontChange:
        fontChanged();
        break;
    case QEvent::EnabledChange:
    case QEvent::PaletteChange:
        update();
        break;
    default:
        break;
    }
    // The base class still handles the event after the local response.
    QWidget::changeEvent(e);
}

bool NumericEdit::defaultButtonTakesEnter() const {
    // A dialog with a default button gets Enter first, as dialog keys do.
    auto* dialog = qobject_cast<QDialog*>(window());
    if (!dialog)
        return false;
    const auto buttons = dialog->findChildren<QPushButton*>();
    return std::any_of(buttons.begin(), buttons.end(), [](QPushButton* b) {
        // A hidden or disabled default button does not take Enter.
        return b->isDefault() && b->isVisible() && b->isEnabled();
    });
}

void NumericEdit::handleChar(char32_t code, QKeyEvent* e) {
    // Enter (13) goes up to the dialog only when the field is editable, Enter does not move focus,
    // and a usable default button exists; in every other case the model handles it.
    if (code == 13 && !model_.readOnly() && !model_.enterFocusMove() && defaultButtonTakesEnter()) {
        e->ignore();
        return;
    }
    // The model's answer decides whether the event propagates to the parent.
    e->setAccepted(model_.keyPress(code));
}

void NumericEdit::keyPressEvent(QKeyEvent* e) {
    const int key = e->key();
    const auto mods = e->modifiers();
    // Dialog keys and menu keys belong to the window.
    if (key == Qt::Key_Escape || key == Qt::Key_Tab || key == Qt::Key_Backtab ||
        (mods & (Qt::AltModifier | Qt::MetaModifier))) {
        e->ignore();
        return;
    }
    // The model sees the raw key first, for movement and other non-character keys; a key it takes
    // ends here.
    if (model_.keyDown(key, mods)) {
        e->accept();
        return;
    }
    char32_t code;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter and Backspace go on as the control codes 13 and 8.
        code = 13;
    } else if (key == Qt::Key_Backspace) {
        code = 8;
    } else if (mods & Qt::ControlModifier) {
        // Ctrl with anything other than a letter is left to the window.
        if (key < Qt::Key_A || key > Qt::Key_Z) {
            e->ignore();
            return;
        }
        // Ctrl with a letter becomes a control code: Ctrl+A is 1, Ctrl+C is 3 and Ctrl+Z is 26.
        code = char32_t(key - Qt::Key_A + 1);
    } else if (!e->text().isEmpty()) {
        // Only the first code point of the event's text is used, passed through mapImeChar.
        code = NumericEditModel::mapImeChar(e->text().toUcs4().value(0));
    } else {
        e->ignore(); // no character: function keys, modifiers alone
        return;
    }
    handleChar(code, e);
}

void NumericEdit::inputMethodEvent(QInputMethodEvent* e) {
    const QList<uint> codes = e->commitString().toUcs4();
    // Only committed text reaches the model, one code point at a time, each mapped the same way as
    // typed text.
    for (uint code : codes)
        model_.keyPress(NumericEditModel::mapImeChar(code));
    e->accept();
}

QVariant NumericEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImCursorRectangle: {
        const int fw = frameWidth();
        return QRect(model_.caretPos() + QPoint(fw, fw), QSize(caretWidth_, model_.charHeight()));
    }
    case Qt::ImFont:
        return font();
    case Qt::ImHints:
        // The hints ask for a number-leaning layout without word prediction.
        return int(Qt::ImhPreferNumbers | Qt::ImhNoPredictiveText);
    case Qt::ImSurroundingText:
        return model_.text();
    case Qt::ImCursorPosition:
    case Qt::ImAnchorPosition:
        // Both positions report the end of the text; for example, 3 for a text of "123".
        return int(model_.text().size());
    default:
        return QWidget::inputMethodQuery(query);
    }
}

void NumericEdit::focusInEvent(QFocusEvent* e) {
    QWidget::focusInEvent(e);
    // The flag keeps entered from firing again when focus returns after a popup or window switch,
    // since those did not count as leaving.
    if (!isActiveControl_) {
        isActiveControl_ = true;
        emit entered();
        model_.enter();
    }
    // The caret is created on every focus-in.
    createCaret();
}

void NumericEdit::focusOutEvent(QFocusEvent* e) {
    QWidget::focusOutEvent(e);
    // The caret goes on every focus loss, even one that does not leave the control.
    destroyCaret();
    // A menu or another window taking the keyboard does not leave the control.
    if (e->reason() == Qt::PopupFocusReason || e->reason() == Qt::ActiveWindowFocusReason)
        return;
    if (!isActiveControl_)
        return;
    isActiveControl_ = false;
    emit exited();
    model_.exit();
}

void NumericEdit::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    // Shown again, the control is entered anew.
    isActiveControl_ = false;
}

void NumericEdit::mousePressEvent(QMouseEvent* e) {
    // A left press takes focus only while some application window is active.
    if (!hasFocus() && e->button() == Qt::LeftButton && QApplication::activeWindow())
        setFocus(Qt::MouseFocusReason);
    // The model receives every button, focused or not.
    model_.mouseDown(e->button());
    e->accept();
}

void NumericEdit::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        // The model handles the double-click before the signal is emitted.
        model_.doubleClick();
        emit doubleClicked();
    }
    // The press that belongs to the double-click follows it.
    mousePressEvent(e);
}

void NumericEdit::mouseMoveEvent(QMouseEvent* e) {
    const int fw = frameWidth();
    // The x coordinate is shifted into client coordinates; the model also gets whether the left
    // button is held and the value rectangle from the last paint.
    model_.mouseMove(int(e->position().x()) - fw, e->buttons() & Qt::LeftButton, valueRect_);
    e->accept();
}

void NumericEdit::contextMenuEvent(QContextMenuEvent* e) {
    // With no popup menu, the event is left to the parent.
    QMenu* menu = popupMenu_;
    if (!menu) {
        e->ignore();
        return;
    }
    // Any other menu set as the popup is shown as it is.
    if (menu == editMenu_)
        showEditMenu();
    menu->popup(e->globalPos());
    e->accept();
}

// --- Edit menu and focus moves ------------------------------------------------------------

void NumericEdit::showEditMenu() {
    // Focuses the field, then enables each item by its tag as the model decides.
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    for (QAction* item : editMenu_->actions())
        if (!item->isSeparator())
            item->setEnabled(model_.menuItemEnabled(item->data().toInt()));
}

void NumericEdit::editMenuTriggered(QAction* item) {
    if (item)
        model_.menuCommand(item->data().toInt());
}

bool NumericEdit::postFocusMove(bool previous) {
    // A field that is its own window does not move focus, and the caller learns this from the
    // false result.
    if (window() == this)
        return false;
    // Queued, so that the move follows the handling of the current key.
    QPointer<NumericEdit> self(this);
    // The QPointer drops the queued call if the field is deleted before it runs;
    // focusNextPrevChild(true) moves forward, hence !previous.
    QMetaObject::invokeMethod(
        this,
        [self, previous] {
            if (self)
                self->focusNextPrevChild(!previous);
        },
        Qt::QueuedConnection);
    return true;
}
