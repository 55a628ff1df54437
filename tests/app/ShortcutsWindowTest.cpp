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
#include <QMenu>
#include <QMenuBar>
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

namespace {

// The letter after "&" in a caption, upper-cased; none for a caption without one.
QChar mnemonicOf(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] == u'&') {
            ++i;
            continue;
        }
        return text[i + 1].toUpper();
    }
    return {};
}

TEST_F(Shortcuts, EachMenuGivesEveryLetterToOneItemOnly) {
    const QList<QMenu*> menus = win->menuBar()->findChildren<QMenu*>();
    ASSERT_FALSE(menus.isEmpty());
    for (const QMenu* menu : menus) {
        QHash<QChar, QString> taken;
        for (const QAction* action : menu->actions()) {
            const QChar letter = mnemonicOf(action->text());
            if (letter.isNull() || action->isSeparator())
                continue;
            EXPECT_FALSE(taken.contains(letter))
                << menu->title().toStdString() << ": " << action->text().toStdString() << " and "
                << taken.value(letter).toStdString() << " share &" << QString(letter).toStdString();
            taken.insert(letter, action->text());
        }
    }
}

} // namespace
