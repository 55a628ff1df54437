// A plan arriving in the main window, however it comes: it ends the start banner, and a file
// copied in a file manager pastes as that file.
#include "ShownWindow.h"
#include "app/PlanCommands.h"
#include "render/SceneComposer.h"
#include "support/WindowParts.h"
#include "view/PictureArea.h"
#include "work/WorkHistory.h"
#include "workfile/WorkDocument.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>

#include <functional>

namespace {

class PlanArrival : public ShownWindow {
protected:
    void SetUp() override {
        ShownWindow::SetUp();
        ASSERT_TRUE(dir.isValid());
        small = QImage(60, 40, QImage::Format_RGB32);
        small.fill(Qt::white);
        file = dir.path() + QStringLiteral("/small.bmp");
        ASSERT_TRUE(small.save(file, "BMP"));
    }

    void copyFile(const QList<QUrl>& urls) {
        auto* data = new QMimeData;
        data->setUrls(urls);
        QGuiApplication::clipboard()->setMimeData(data);
    }

    QImage shown() const { return win->pictureArea()->image(); }
    // What the area shows without the banner.
    QImage withoutBanner() const {
        SceneState state = win->sceneState();
        state.showBanner = false;
        return SceneComposer::compose(state);
    }

    QTemporaryDir dir;
    QImage small;
    QString file;
};

// Beside a small plan the margin would still carry the banner into every save.
TEST_F(PlanArrival, ANewPlanEndsTheStartBanner) {
    const struct {
        const char* way;
        std::function<void()> take;
    } ways[] = {
        {"opened", [&] { win->plans()->loadPicture(file); }},
        {"pasted",
         [&] {
             QGuiApplication::clipboard()->setImage(small);
             QTest::mouseClick(part<QToolButton>(win, "pasteButton"), Qt::LeftButton);
         }},
    };
    for (const auto& w : ways) {
        SetUp();
        win->repaintPictureArea();
        ASSERT_TRUE(win->bannerShown()) << w.way;
        ASSERT_NE(shown(), withoutBanner()) << w.way;
        w.take();
        EXPECT_EQ(win->plan().size(), small.size()) << w.way;
        EXPECT_FALSE(win->bannerShown()) << w.way;
        EXPECT_EQ(shown(), withoutBanner()) << w.way;
        // Nor does it go into a copy.
        part<QAction>(win, "copyAction")->trigger();
        EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
                  withoutBanner().convertToFormat(QImage::Format_RGB32))
            << w.way;
    }
    // A plan that does not open leaves the banner as it was.
    SetUp();
    win->plans()->loadPicture(dir.path() + QStringLiteral("/missing.bmp"));
    EXPECT_TRUE(win->bannerShown());
}

TEST_F(PlanArrival, PastingACopiedFileOpensItAsDroppingItDoes) {
    copyFile({QUrl::fromLocalFile(file)});
    part<QAction>(win, "pasteAction")->trigger();
    EXPECT_EQ(win->plan().convertToFormat(QImage::Format_RGB32), small);
    EXPECT_EQ(win->plans()->lastFile(), file);
    EXPECT_TRUE(part<QMenu>(win, "fileMenu")
                    ->actions()
                    .last()
                    ->text()
                    .contains(QStringLiteral("small.bmp")));
    EXPECT_TRUE(feedback.shown.empty());

    // An address that is no local file is no plan: nothing changes.
    const QImage before = win->plan();
    copyFile({QUrl(QStringLiteral("https://example.com/plan.bmp"))});
    QTest::mouseClick(part<QToolButton>(win, "pasteButton"), Qt::LeftButton);
    EXPECT_EQ(win->plan(), before);
    EXPECT_EQ(win->plans()->lastFile(), file);
}

// The window holds no plan of its own beside the work's: after an undo of an opened plan, and
// after a work file brought its plan, what it shows and what leaves it is the work's plan.
TEST_F(PlanArrival, ThePlanShownIsTheWorksAfterUndoAndAfterOpeningAWork) {
    const auto solid = [this](const char* name, QColor colour) {
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = dir.path() + u'/' + QLatin1String(name);
        EXPECT_TRUE(image.save(path, "BMP"));
        return path;
    };
    const auto showsColour = [this](QColor colour) {
        win->repaintPictureArea();
        part<QAction>(win, "copyAction")->trigger();
        const QImage copied = QGuiApplication::clipboard()->image();
        return win->plan().pixelColor(50, 35) == colour && shown().pixelColor(50, 35) == colour &&
               copied.pixelColor(50, 35) == colour;
    };
    ASSERT_TRUE(win->plans()->loadPicture(solid("red.bmp", Qt::red)));
    ASSERT_TRUE(win->plans()->loadPicture(solid("blue.bmp", Qt::blue)));
    EXPECT_TRUE(showsColour(Qt::blue));
    win->history().undo();
    EXPECT_TRUE(showsColour(Qt::red));
    win->history().redo();
    EXPECT_TRUE(showsColour(Qt::blue));

    // A work saved over a green plan, opened over the blue one.
    ASSERT_TRUE(win->plans()->loadPicture(solid("green.bmp", Qt::green)));
    const QString work = dir.path() + QStringLiteral("/green.zenov2");
    feedback.fileAnswers.push_back(work);
    ASSERT_TRUE(win->workDocument().saveAs());
    win->history().undo();
    ASSERT_TRUE(showsColour(Qt::blue));
    ASSERT_TRUE(win->workDocument().openFile(work));
    EXPECT_TRUE(showsColour(Qt::green));
    EXPECT_TRUE(feedback.messages().isEmpty()) << feedback.messages().join(u' ').toStdString();
}

} // namespace
