// A plan arriving in the main window, however it comes: it ends the start banner, and a file
// copied in a file manager pastes as that file.
#include "ShownWindow.h"
#include "plan/ImageDocument.h"
#include "render/SceneComposer.h"
#include "support/WindowParts.h"
#include "view/PictureArea.h"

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
        {"opened", [&] { win->loadPicture(file); }},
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
    win->loadPicture(dir.path() + QStringLiteral("/missing.bmp"));
    EXPECT_TRUE(win->bannerShown());
}

TEST_F(PlanArrival, PastingACopiedFileOpensItAsDroppingItDoes) {
    copyFile({QUrl::fromLocalFile(file)});
    part<QAction>(win, "pasteAction")->trigger();
    EXPECT_EQ(win->plan().convertToFormat(QImage::Format_RGB32), small);
    EXPECT_EQ(win->document()->fileName(), file);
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
    EXPECT_EQ(win->document()->fileName(), file);
}

} // namespace
