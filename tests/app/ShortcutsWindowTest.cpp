// The keys a user expects in the main window: Ctrl+O opens, Ctrl+C copies the picture and
// Ctrl+V pastes one, while a text field with the focus keeps Ctrl+C and Ctrl+V for itself.
#include "ShownWindow.h"
#include "controls/NumericEdit.h"
#include "support/WindowParts.h"
#include "view/PictureArea.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QStatusBar>

namespace {

QImage filled(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

class Shortcuts : public ShownWindow {
protected:
    void SetUp() override {
        ShownWindow::SetUp();
        win->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(win.get()));
        feedback.clear();
    }

    // Ctrl and the key, to whatever has the focus, as the keyboard sends it.
    void press(QWidget* focused, Qt::Key key) {
        focused->setFocus();
        ASSERT_TRUE(focused->hasFocus());
        QTest::keyClick(focused, key, Qt::ControlModifier);
    }
};

TEST_F(Shortcuts, CtrlOCAndVRunTheWindowsCommandsFromThePicture) {
    QWidget* area = win->pictureArea();
    press(area, Qt::Key_O);
    EXPECT_EQ(feedback.fileDialogs.size(), 1u) << "Ctrl+O shows the open dialog";

    QGuiApplication::clipboard()->clear();
    press(area, Qt::Key_C);
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), area->size());

    QGuiApplication::clipboard()->setImage(filled({30, 20}, Qt::cyan));
    press(area, Qt::Key_V);
    EXPECT_EQ(win->plan().convertToFormat(QImage::Format_RGB32), filled({30, 20}, Qt::cyan));
}

TEST_F(Shortcuts, AFocusedTextFieldKeepsItsOwnCopyAndPaste) {
    const QImage plan = filled({30, 20}, Qt::yellow);
    QGuiApplication::clipboard()->setImage(plan);
    part<QAction>(win, "pasteAction")->trigger();
    ASSERT_EQ(win->plan().convertToFormat(QImage::Format_RGB32), plan);

    auto* edit = new QLineEdit(win->statusBar());
    edit->show();
    QGuiApplication::clipboard()->setText(QStringLiteral("北東"));
    press(edit, Qt::Key_V);
    EXPECT_EQ(edit->text(), QStringLiteral("北東"));
    edit->setText(QStringLiteral("南西"));
    edit->selectAll();
    press(edit, Qt::Key_C);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("南西"));
    EXPECT_EQ(win->plan().convertToFormat(QImage::Format_RGB32), plan);

    // The numeric edit answers these keys by its own rules; the window's commands stay out.
    auto* number = new NumericEdit(win->statusBar());
    number->show();
    QGuiApplication::clipboard()->setText(QStringLiteral("12"));
    press(number, Qt::Key_V);
    press(number, Qt::Key_C);
    EXPECT_EQ(win->plan().convertToFormat(QImage::Format_RGB32), plan);
    EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull()) << "the picture was copied";
    EXPECT_TRUE(feedback.fileDialogs.empty());
}

} // namespace
