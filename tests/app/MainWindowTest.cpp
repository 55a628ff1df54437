// The main window driven headless: caption, centre point, resize rule, banner, compass box
// position and dragging, help, and the dialogs it creates.
#include "app/MainWindow.h"
#include "app/AboutDialog.h"
#include "app/CompassBox.h"
#include "app/Cursors.h"
#include "platform/SettingsStore.h"
#include "platform/StoredNames.h"
#include "render/SceneComposer.h"
#include "settings/CompassDialog.h"
#include "settings/DeclinationDialog.h"
#include "settings/LineSettingsDialog.h"
#include "support/ScriptedFeedback.h"
#include "support/TestData.h"
#include "support/WindowParts.h"
#include "tools/ToolsDialog.h"
#include "view/PictureArea.h"
#include "work/WorkModel.h"

#include <QComboBox>
#include <QEnterEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// The caption prefix; the tests append the bracketed file and place names to it.
const QString Title = QStringLiteral("ゼノラ Ver2.10");

// Looks for exact pure blue with alpha ignored. With drawing off, only the banner has this colour.
bool hasPureBlue(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == 0x0000FF)
                return true;
    return false;
}

void storeCompass(const QString& name, const QString& text) {
    SettingsStore::writeString(SettingsStore::sectionKey(StoredNames::compassSection), name, text);
}

// A shown main window at the layout size, as the program starts it.
struct ShownWindow {
    // Waits until the window is exposed, so geometry and painting come from a real show. The
    // destructor closes the window so its close handling runs.
    ShownWindow() {
        win = std::make_unique<MainWindow>();
        win->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(win.get()));
    }
    ~ShownWindow() {
        if (win)
            win->close();
    }
    std::unique_ptr<MainWindow> win;
};

// Every test runs with the scripted feedback (the dialogs may report at creation) and with
// the shipped line set and declination list in the program folder, as after installation.
class MainWindowTest : public testing::Test {
protected:
    void SetUp() override {
        TestData::installShipped(QStringLiteral("Default.sen"));
        TestData::installShipped(QStringLiteral("Henkaku.dat"));
    }
    ScriptedFeedback feedback;
};

} // namespace

// The caption is rebuilt on repaint from the line settings field and the place combo's current
// text. Empty values leave empty brackets.
TEST_F(MainWindowTest, Caption_ShowsFileAndPlaceInBrackets) {
    struct Case {
        QString file;
        QString place;
        QString caption;
    };
    const Case cases[] = {
        {QString(), QString(), Title + QStringLiteral(" []-[]")},
        {QStringLiteral("Default.sen"), QStringLiteral("東京/-6.6"),
         Title + QStringLiteral(" [Default.sen]-[東京/-6.6]")},
    };
    MainWindow win;
    for (const Case& c : cases) {
        part<QLineEdit>(win.dialogs()->lineSettingsDialog(), StoredNames::lineFileName)
            ->setText(c.file);
        QComboBox* places =
            part<QComboBox>(win.dialogs()->declinationDialog(), StoredNames::placeCombo);
        // Cleared so that the first case has no current place at all.
        places->clear();
        if (!c.place.isEmpty())
            places->addItem(c.place);
        win.repaintPictureArea();
        EXPECT_EQ(win.windowTitle(), c.caption);
    }
}

// The compass position is kept in window client pixels and the box's in picture-area pixels. (32,
// 40) against (32, 12) puts the area 28 pixels down.
TEST_F(MainWindowTest, Start_CentreIsAThirdOfTheLayoutSizeAndCompassAtItsDefault) {
    MainWindow win;
    EXPECT_EQ(win.centre(), QPoint(213, 161));
    EXPECT_EQ(win.compassClientPos(), QPoint(32, 40));
    // The picture area starts below the dock.
    EXPECT_EQ(win.compassBox()->pos(), QPoint(32, 12));
    EXPECT_EQ(win.compassBox()->size(), QSize(80, 80));
    EXPECT_TRUE(win.bannerShown());
    // At start, drawing is on, the lock is off, area picking is off and its cancel button is
    // hidden.
    EXPECT_TRUE(part<QToolButton>(&win, "drawButton")->isChecked());
    EXPECT_FALSE(part<QToolButton>(&win, "lockButton")->isChecked());
    EXPECT_FALSE(win.centroidMode());
    EXPECT_TRUE(part<QToolButton>(&win, "cancelButton")->isHidden());
}

TEST_F(MainWindowTest, Start_DialogsAreCreatedOnceInOrder) {
    MainWindow win;
    // Direct children come back in the order they were created.
    const QList<QDialog*> dialogs = win.findChildren<QDialog*>(Qt::FindDirectChildrenOnly);
    EXPECT_EQ(dialogs,
              (QList<QDialog*>{win.dialogs()->declinationDialog(), win.dialogs()->aboutDialog(),
                               win.dialogs()->compassDialog(), win.dialogs()->lineSettingsDialog(),
                               win.dialogs()->toolsDialog()}));
    EXPECT_FALSE(win.dialogs()->declinationDialog()->isVisible());
    EXPECT_FALSE(win.dialogs()->lineSettingsDialog()->isVisible());
}

TEST_F(MainWindowTest, Start_ToolsMenuIsFourthWithItsFixedItemsFirst) {
    MainWindow win;
    const QList<QAction*> menus = win.menuBar()->actions();
    ASSERT_GE(menus.size(), 5);
    // Index 3 is the fourth menu; its first two items are fixed and any further items follow them.
    EXPECT_EQ(menus.at(3)->menu(), part<QMenu>(&win, "toolsMenu"));
    const QList<QAction*> items = part<QMenu>(&win, "toolsMenu")->actions();
    ASSERT_GE(items.size(), 2);
    EXPECT_EQ(items.at(0), part<QAction>(&win, "toolSettingsAction"));
    EXPECT_EQ(items.at(1), part<QAction>(&win, "toolsSeparator"));
    EXPECT_TRUE(part<QAction>(&win, "toolsSeparator")->isSeparator());
}

TEST_F(MainWindowTest, Resize_NarrowOrLowWindowsAreEnlarged) {
    struct Case {
        QSize requested;
        QSize expected;
    };
    // Widths below 400 become 480 and heights below 240 become 240, each side on its own. For
    // example, 399 x 239 ends as 480 x 240, while 400 x 240 stays.
    const Case cases[] = {
        {{300, 300}, {480, 300}}, // too narrow: 480, not 400
        {{500, 200}, {500, 240}}, {{399, 239}, {480, 240}},
        {{400, 240}, {400, 240}}, // the limits themselves stay
        {{700, 500}, {700, 500}},
    };
    ShownWindow s;
    EXPECT_EQ(s.win->frameGeometry().size(), MainWindow::LayoutSize);
    // resize sets the client size while the cases give frame sizes, so the frame margin is taken
    // off each request.
    const QSize frame = s.win->frameGeometry().size() - s.win->size();
    for (const Case& c : cases) {
        s.win->resize(c.requested - frame);
        // The window system applies the size asynchronously, so the test waits up to 2 s for it.
        const bool settled =
            QTest::qWaitFor([&] { return s.win->frameGeometry().size() == c.expected; }, 2000);
        EXPECT_TRUE(settled) << c.requested.width() << "x" << c.requested.height() << " became "
                             << s.win->frameGeometry().width() << "x"
                             << s.win->frameGeometry().height();
    }
}

// With the lock on, a press still clears the banner and repaints, but the centre keeps its start
// value (213, 161).
TEST_F(MainWindowTest, Press_ClearsBannerAndMovesCentreUnlessLocked) {
    struct Case {
        bool locked;
        QPoint expectedCentre;
    };
    const Case cases[] = {{false, QPoint(50, 60)}, {true, QPoint(213, 161)}};
    for (const Case& c : cases) {
        ShownWindow s;
        MainWindow& win = *s.win;
        // Lines and rose off, so that blue pixels can only come from the banner.
        QTest::mouseClick(part<QToolButton>(&win, "drawButton"), Qt::LeftButton);
        ASSERT_FALSE(part<QToolButton>(&win, "drawButton")->isChecked());
        EXPECT_TRUE(hasPureBlue(win.pictureArea()->image())) << "banner drawn at start";
        if (c.locked)
            QTest::mouseClick(part<QToolButton>(&win, "lockButton"), Qt::LeftButton);
        ASSERT_EQ(part<QToolButton>(&win, "lockButton")->isChecked(), c.locked);

        QTest::mouseClick(win.pictureArea(), Qt::LeftButton, {}, QPoint(50, 60));
        EXPECT_FALSE(win.bannerShown());
        EXPECT_EQ(win.centre(), c.expectedCentre);
        // The press repainted the area, locked or not: the banner is gone from the image.
        EXPECT_FALSE(hasPureBlue(win.pictureArea()->image())) << "locked " << c.locked;
    }
}

// Right and middle presses move the centre just as the left does.
TEST_F(MainWindowTest, Press_EveryButtonSetsTheCentre) {
    MainWindow win;
    QTest::mouseClick(win.pictureArea(), Qt::RightButton, {}, QPoint(7, 9));
    EXPECT_EQ(win.centre(), QPoint(7, 9));
    QTest::mouseClick(win.pictureArea(), Qt::MiddleButton, {}, QPoint(300, 20));
    EXPECT_EQ(win.centre(), QPoint(300, 20));
}

// Area picking does not stop a press from setting the centre and clearing the banner.
TEST_F(MainWindowTest, Press_InAreaPickingStillClearsBanner) {
    MainWindow win;
    QTest::mouseClick(part<QToolButton>(&win, "centroidButton"), Qt::LeftButton);
    ASSERT_TRUE(win.centroidMode());
    QTest::mouseClick(win.pictureArea(), Qt::LeftButton, {}, QPoint(20, 30));
    EXPECT_FALSE(win.bannerShown());
    EXPECT_EQ(win.centre(), QPoint(20, 30));
}

// The position is stored on close and read by the next window.
TEST_F(MainWindowTest, Compass_PositionSurvivesCloseAndNewWindow) {
    {
        MainWindow win;
        win.setCompassClientPos(QPoint(150, 90));
        win.close();
    }
    MainWindow again;
    EXPECT_EQ(again.compassClientPos(), QPoint(150, 90));
}

TEST_F(MainWindowTest, Compass_MissingOrMalformedValuesReadAsDefault) {
    struct Case {
        QString top;
        QString left;
        QPoint expected;
    };
    // Each side falls back to its own default, left 32 and top 40, when its text is not a plain
    // integer. Top "abc" with left 50 gives (50, 40) and left "12.5" gives 32. A missing top with
    // left -5 gives (-5, 40), and "1e3" or a blank read as defaults.
    const Case cases[] = {
        {QStringLiteral("abc"), QStringLiteral("50"), QPoint(50, 40)},
        {QStringLiteral("70"), QStringLiteral("12.5"), QPoint(32, 70)},
        {QString(), QStringLiteral("-5"), QPoint(-5, 40)},
        {QStringLiteral("1e3"), QStringLiteral(" "), QPoint(32, 40)},
    };
    for (const Case& c : cases) {
        // Both keys are deleted so a value from an earlier case cannot leak; a null top stays
        // absent.
        SettingsStore::deleteValue(SettingsStore::sectionKey(StoredNames::compassSection),
                                   StoredNames::compassTop);
        SettingsStore::deleteValue(SettingsStore::sectionKey(StoredNames::compassSection),
                                   StoredNames::compassLeft);
        if (!c.top.isNull())
            storeCompass(StoredNames::compassTop, c.top);
        storeCompass(StoredNames::compassLeft, c.left);
        MainWindow win;
        EXPECT_EQ(win.compassClientPos(), c.expected)
            << c.top.toStdString() << "," << c.left.toStdString();
    }
}

TEST_F(MainWindowTest, Compass_DragFollowsThePointerAndStopsAtTheAreaEdge) {
    ShownWindow s;
    MainWindow& win = *s.win;
    CompassBox* box = win.compassBox();
    const QPoint grab(10, 10);
    QTest::mousePress(box, Qt::LeftButton, {}, grab);
    ASSERT_TRUE(box->dragging());

    // The grabbed spot stays under the pointer; no jump by the dock height.
    const QPoint target(200, 150); // picture-area pixels
    // The box's parent is the picture area, so mapFromParent turns area pixels into the box
    // coordinates the mouse events take.
    QTest::mouseMove(box, box->mapFromParent(target));
    EXPECT_EQ(box->pos(), target - grab);
    // The stored client position adds DockHeight back to the area position, which is target minus
    // grab, (190, 140).
    EXPECT_EQ(win.compassClientPos(), target - grab + QPoint(0, MainWindow::DockHeight));

    // Outside the picture area the box waits at the last place reached inside.
    QTest::mouseMove(box, box->mapFromParent(QPoint(-40, 150)));
    EXPECT_EQ(box->pos(), target - grab);
    QTest::mouseRelease(box, Qt::LeftButton, {}, box->mapFromParent(QPoint(-40, 150)));
    EXPECT_FALSE(box->dragging());
    EXPECT_EQ(box->pos(), target - grab);

    win.close();
    s.win.reset();
    // A new window reads back the place the released drag stored on close.
    MainWindow again;
    EXPECT_EQ(again.compassClientPos(), target - grab + QPoint(0, MainWindow::DockHeight));
}

// Grabbed by its lower edge and pulled to the top, the box once slid under the dock and the
// menu, where it could not be grabbed again, and came back there after a restart.
TEST_F(MainWindowTest, Compass_NeverLeavesThePictureArea) {
    // Pointer minus grab gives the wanted top left, which is then clamped into the area. (200, 2)
    // gives (160, -73), held at y 0; (1, 200) gives (-39, 125), held at x 0. The far corner is
    // held at the area size minus 80.
    ShownWindow s;
    MainWindow& win = *s.win;
    CompassBox* box = win.compassBox();
    const QSize area = win.pictureArea()->size();
    const QPoint grab(40, 75); // near the lower edge of the 80 x 80 box
    struct Case {
        QPoint pointer; // picture-area pixels
        QPoint topLeft;
    } cases[] = {
        {{200, 2}, {160, 0}},
        {{1, 200}, {0, 125}},
        {{area.width() - 1, area.height() - 1}, {area.width() - 80, area.height() - 80}},
        {{200, 150}, {160, 75}}, // inside: the grabbed spot stays under the pointer
    };
    QTest::mousePress(box, Qt::LeftButton, {}, grab);
    for (const Case& c : cases) {
        QTest::mouseMove(box, box->mapFromParent(c.pointer));
        EXPECT_EQ(box->pos(), c.topLeft) << c.pointer.x() << "," << c.pointer.y();
    }
    QTest::mouseRelease(box, Qt::LeftButton, {}, box->mapFromParent(QPoint(200, 150)));

    // Stored positions from before: pulled back into view when the window shows.
    const struct {
        QString top;
        QString left;
        QPoint topLeft;
    } stored[] = {
        {"-47", "100", {100, 0}},
        {"40", "-300", {0, 12}},
        {"5000", "5000", {area.width() - 80, area.height() - 80}},
        {"90", "150", {150, 62}},
    };
    win.close();
    s.win.reset();
    for (const auto& c : stored) {
        storeCompass(StoredNames::compassTop, c.top);
        storeCompass(StoredNames::compassLeft, c.left);
        ShownWindow again;
        // The expected corners come from the first window's area, so the new window's area must
        // match it.
        ASSERT_EQ(again.win->pictureArea()->size(), area);
        EXPECT_EQ(again.win->compassBox()->pos(), c.topLeft) << c.top.toStdString();
    }
}

// A right press shows the compass dialog through the feedback and clears the banner. It leaves the
// centre at its start value and starts no drag.
TEST_F(MainWindowTest, Compass_RightPressShowsDialogThenRepaintsAtTheCentre) {
    MainWindow win;
    feedback.clear();
    QTest::mouseClick(win.compassBox(), Qt::RightButton, {}, QPoint(5, 5));
    ASSERT_EQ(feedback.count(QStringLiteral("dialog")), 1);
    EXPECT_EQ(feedback.shown.back().text, win.dialogs()->compassDialog()->objectName());
    EXPECT_FALSE(win.bannerShown());
    EXPECT_EQ(win.centre(), QPoint(213, 161));
    EXPECT_FALSE(win.compassBox()->dragging());
}

TEST_F(MainWindowTest, Compass_DrawingToggleHidesAndShowsTheBox) {
    ShownWindow s;
    MainWindow& win = *s.win;
    ASSERT_TRUE(win.compassBox()->isVisible());
    QTest::mouseClick(part<QToolButton>(&win, "drawButton"), Qt::LeftButton);
    EXPECT_FALSE(part<QToolButton>(&win, "drawButton")->isChecked());
    EXPECT_FALSE(win.compassBox()->isVisible());
    // The lock button runs the same handler: with the toggle up the box stays hidden.
    QTest::mouseClick(part<QToolButton>(&win, "lockButton"), Qt::LeftButton);
    EXPECT_FALSE(win.compassBox()->isVisible());
    QTest::mouseClick(part<QToolButton>(&win, "drawButton"), Qt::LeftButton);
    EXPECT_TRUE(win.compassBox()->isVisible());
}

// Changing the size keeps the stored top left corner.
TEST_F(MainWindowTest, Compass_SizeChoiceResizesTheBoxInPlace) {
    MainWindow win;
    win.setCompassClientPos(QPoint(60, 70));
    part<QComboBox>(win.dialogs()->compassDialog(), "compassSizeCombo")
        ->setCurrentText(QStringLiteral("200"));
    EXPECT_EQ(win.compassBox()->size(), QSize(200, 200));
    EXPECT_EQ(win.compassClientPos(), QPoint(60, 70));
}

// Made larger near the bottom right corner, the rose once went mostly out of sight. It grows
// from its top left corner and is then pulled back inside the area, as a drag is.
TEST_F(MainWindowTest, Compass_LargerSizeIsPulledBackIntoTheArea) {
    ShownWindow s;
    MainWindow& win = *s.win;
    const int w = win.pictureArea()->width();
    const int h = win.pictureArea()->height();
    auto* sizes = part<QComboBox>(win.dialogs()->compassDialog(), "compassSizeCombo");
    // At size 200, the corner (w - 80, h - 80) overhangs both edges by 120 and moves to (w - 200,
    // h - 200). (w - 90, 30) at size 140 overhangs only the right edge, by 50.
    const struct {
        QPoint topLeft;
        QString size;
        QPoint expected;
    } cases[] = {
        {{w - 80, h - 80}, "200", {w - 200, h - 200}},
        {{w - 90, 30}, "140", {w - 140, 30}},
        {{40, h - 85}, "100", {40, h - 100}},
        {{40, 30}, "200", {40, 30}}, // room enough: it grows in place
    };
    for (const auto& c : cases) {
        // Reset to 80 first, so each case starts from a box that fits at its corner.
        sizes->setCurrentText(QStringLiteral("80"));
        win.work().setCompassTopLeft(c.topLeft);
        // The corner fits at size 80, so it is taken as given.
        ASSERT_EQ(win.compassBox()->pos(), c.topLeft);
        sizes->setCurrentText(c.size);
        const int size = c.size.toInt();
        EXPECT_EQ(win.compassBox()->geometry(), QRect(c.expected, QSize(size, size)))
            << c.topLeft.x() << "," << c.topLeft.y();
        // The rose is drawn where the box is, and the place is kept.
        EXPECT_EQ(win.work().compassTopLeft(), c.expected);
        // The scene state used for drawing carries the same corner.
        EXPECT_EQ(win.sceneState().compassTopLeft, c.expected);
    }
}

// There are no tooltips. A button's hint shows in the status bar while the pointer is over it and
// is cleared when the pointer leaves.
TEST_F(MainWindowTest, Hints_LongHintInStatusBarAndNoTooltips) {
    struct Case {
        QString button;
        QString statusText;
    };
    const Case cases[] = {
        {QStringLiteral("openButton"), QStringLiteral("ファイルを開く")},
        {QStringLiteral("copyButton"), QStringLiteral("画像をコピーしクリップボードに送る")},
        {QStringLiteral("linesButton"), QStringLiteral("方位線の設定")},
        {QStringLiteral("drawButton"), QStringLiteral("コンパス・方位の描画の有無")},
        {QStringLiteral("centroidButton"), QStringLiteral("重心の算出")},
    };
    ShownWindow s;
    MainWindow& win = *s.win;
    for (const Case& c : cases) {
        QToolButton* button = part<QToolButton>(&win, c.button);
        EXPECT_TRUE(button->toolTip().isEmpty()) << button->objectName().toStdString();
        // Enter and leave events are sent straight to the button, so no real pointer is needed.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), button->mapToGlobal(QPointF(2, 2)));
        QCoreApplication::sendEvent(button, &enter);
        EXPECT_EQ(win.statusBar()->currentMessage(), c.statusText);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(button, &leave);
        EXPECT_TRUE(win.statusBar()->currentMessage().isEmpty());
    }
}

// A separator is a line about the height of the buttons, not a short dash.
TEST_F(MainWindowTest, Toolbar_SeparatorsAreLinesAsHighAsTheButtons) {
    ShownWindow s;
    QToolBar* bar = part<QToolBar>(s.win, "mainToolBar");
    const QImage shot = bar->grab().toImage();
    // The colour at the first separator's top left corner is taken as the bar's background.
    const QRgb background = shot.pixel(
        bar->widgetForAction(part<QAction>(s.win, "fileSeparator"))->geometry().topLeft());
    for (const char* name : {"fileSeparator", "editSeparator", "helpSeparator"}) {
        QWidget* separator = bar->widgetForAction(part<QAction>(s.win, QString::fromLatin1(name)));
        ASSERT_NE(separator, nullptr) << name;
        const QRect at = separator->geometry();
        int longest = 0;
        // For each column of the separator, the longest unbroken vertical run of non-background
        // pixels is measured. A run of 16 or more means a line rather than a dash.
        for (int x = at.left(); x <= at.right(); ++x) {
            int run = 0;
            for (int y = 0; y < shot.height(); ++y) {
                // The run restarts at zero at each background pixel.
                run = shot.pixel(x, y) != background ? run + 1 : 0;
                longest = std::max(longest, run);
            }
        }
        EXPECT_GE(longest, 16) << name;
    }
}

TEST_F(MainWindowTest, Commands_HelpOpensContext10000FromButtonMenuAndF1) {
    ShownWindow s;
    MainWindow& win = *s.win;
    feedback.clear();
    QTest::mouseClick(part<QToolButton>(&win, "helpButton"), Qt::LeftButton);
    part<QAction>(&win, "helpAction")->trigger();
    QTest::keyClick(&win, Qt::Key_F1);
    // The help button, the help menu item and F1 each ask for context 10000.
    EXPECT_EQ(feedback.helpContexts, (std::vector<int>{10000, 10000, 10000}));
}

// Each command shows its dialog through the feedback, which records the dialog's object name.
TEST_F(MainWindowTest, Commands_DialogsShowModallyThroughTheSeam) {
    MainWindow win;
    feedback.clear();
    part<QAction>(&win, "compassAction")->trigger();
    part<QAction>(&win, "linesAction")->trigger();
    part<QAction>(&win, "declinationAction")->trigger();
    part<QAction>(&win, "toolSettingsAction")->trigger();
    part<QAction>(&win, "aboutAction")->trigger();
    // Only dialog entries are kept, and their order must follow the triggered commands.
    QStringList names;
    for (const auto& s : feedback.shown)
        if (s.kind == QStringLiteral("dialog"))
            names << s.text;
    EXPECT_EQ(names, (QStringList{win.dialogs()->compassDialog()->objectName(),
                                  win.dialogs()->lineSettingsDialog()->objectName(),
                                  win.dialogs()->declinationDialog()->objectName(),
                                  win.dialogs()->toolsDialog()->objectName(),
                                  win.dialogs()->aboutDialog()->objectName()}));
    EXPECT_EQ(win.dialogs()->lineSettingsDialog()->height(), 480);
}

TEST_F(MainWindowTest, Close_ClosesTheHiddenLineDialogSoItStoresItsSettings) {
    // Counts Close events and returns false, so each one still reaches the dialog.
    struct CloseCounter : QObject {
        int closes = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Close)
                ++closes;
            return false;
        }
    } counter;
    MainWindow win;
    win.dialogs()->lineSettingsDialog()->installEventFilter(&counter);
    part<QAction>(&win, "exitAction")->trigger();
    // Exit closes the hidden line settings dialog exactly once. By then the compass defaults, top
    // 40 and left 32, have been stored.
    EXPECT_EQ(counter.closes, 1);
    EXPECT_EQ(SettingsStore::readInt(StoredNames::compassSection, StoredNames::compassTop, -1), 40);
    EXPECT_EQ(SettingsStore::readInt(StoredNames::compassSection, StoredNames::compassLeft, -1),
              32);
}

TEST(Cursors, HotSpotsLieOnTheDrawnFigure) {
    // For both shapes, the cursor's hot spot equals the declared one, and the 32 x 32 picture is
    // opaque black there.
    for (Cursors::Shape shape : {Cursors::PenLine, Cursors::Point}) {
        const QCursor cursor = Cursors::cursor(shape);
        EXPECT_EQ(cursor.hotSpot(), Cursors::hotSpot(shape));
        const QImage picture = Cursors::picture(shape);
        EXPECT_EQ(picture.size(), QSize(32, 32));
        const QRgb atHot = picture.pixel(Cursors::hotSpot(shape));
        EXPECT_EQ(qAlpha(atHot), 255) << shape;
        EXPECT_EQ(atHot & 0xFFFFFF, 0u) << shape; // black: the pencil tip, the cross centre
    }
    EXPECT_EQ(Cursors::hotSpot(Cursors::PenLine), QPoint(0, 31));
    EXPECT_EQ(Cursors::hotSpot(Cursors::Point), QPoint(11, 11));
    // The point cursor's circle is 23 px across around its hot spot.
    const QImage point = Cursors::picture(Cursors::Point);
    // Opaque at x 0 and x 22 of row 11 but clear at x 23, which gives columns 0 to 22: 23 pixels
    // centred on x 11.
    EXPECT_EQ(qAlpha(point.pixel(0, 11)), 255);
    EXPECT_EQ(qAlpha(point.pixel(22, 11)), 255);
    EXPECT_EQ(qAlpha(point.pixel(23, 11)), 0);
}

TEST_F(MainWindowTest, AboutBox_ShownWithTheNameWholeAndTheCreditAtThePanelFoot) {
    MainWindow win;
    AboutDialog* about = win.dialogs()->aboutDialog();
    about->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(about));
    const auto* panel = part<QFrame>(about, "panel");
    const auto* name = part<QLabel>(about, "productNameLabel");
    const auto* credit = part<QLabel>(about, "creditLabel");
    // The name label gets its full size hint, so no part of it is cut off. The credit is as high
    // as its hint, and its last row, geometry().bottom(), lies 5 pixels above the panel's height.
    // It is 4 pixels narrower than the panel.
    EXPECT_EQ(name->size(), name->sizeHint());
    EXPECT_EQ(credit->height(), credit->sizeHint().height());
    EXPECT_EQ(credit->geometry().bottom(), panel->height() - 5);
    EXPECT_EQ(credit->width(), panel->width() - 4);
    about->close();
}
