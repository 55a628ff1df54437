// One integer text, read at every place that reads integers: each must give the same value.
// "$FF" used to draw red lines while the grid showed no swatch and the colour dialog
// started from the default colour.
#include "cli/RenderCommand.h"
#include "lines/LineGridRules.h"
#include "lines/NumberChecks.h"
#include "platform/AppInfo.h"
#include "platform/SettingsStore.h"
#include "platform/TextFile.h"
#include "reading/TableNumbers.h"
#include "render/DirectionOverlay.h"
#include "settings/LineSettingsDialog.h"
#include "support/ScriptedFeedback.h"
#include "work/Preferences.h"
#include "work/WorkModel.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

const QString Hex = QStringLiteral("$FF");

std::optional<qint32> settingsValue(const QString& text) {
    const QString key = SettingsStore::sectionKey(QStringLiteral("NumberPlaces"));
    SettingsStore::writeString(key, QStringLiteral("Value"), text);
    const int missing = -12345;
    const int v = SettingsStore::readInteger(key, QStringLiteral("Value"), missing);
    return v == missing ? std::nullopt : std::optional<qint32>(v);
}

std::optional<qint32> overlayValue(const QString& text) {
    int v = 0;
    return TableNumbers::parseInteger(text, v) ? std::optional<qint32>(v) : std::nullopt;
}

std::optional<qint32> renderOptionValue(const QString& text) {
    RenderCommand::Options options;
    if (!RenderCommand::parse({"--out", "a.bmp", "--center", text + QStringLiteral(",0")}, options,
                              nullptr))
        return std::nullopt;
    return options.center.x();
}

std::optional<qint32> checkedValue(const QString& text) {
    ScriptedFeedback quiet;
    if (!checkIntRange(text, 0, -2147483647 - 1, 0))
        return std::nullopt;
    return LineGridRules::cellColor(text); // the check has no value of its own to give
}

TEST(NumberTextPlaces, EveryReaderGivesTheSameValue) {
    const struct {
        const char* text;
        std::optional<qint32> value;
    } cases[] = {
        {"$FF", 255}, {" 255 ", 255}, {"0xFF", 255}, {"-$10", -16}, {"12a", std::nullopt},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LineGridRules::cellColor(text), c.value);
        EXPECT_EQ(checkedValue(text), c.value);
        EXPECT_EQ(overlayValue(text), c.value);
        EXPECT_EQ(settingsValue(text), c.value);
        EXPECT_EQ(renderOptionValue(text), c.value);
    }
}

class HexColourCell : public testing::Test {
protected:
    void SetUp() override {
        const QStringList lines = {
            QStringLiteral("**********SEN_DAtTA FILE"), QStringLiteral("No,角度,文字１,文字２,色,"),
            QStringLiteral("1,45,北東,NE,$FF,"),        QStringLiteral("2,135,南東,SE,$FF,"),
            QStringLiteral("3,180,南,S,$FF,"),          QStringLiteral("4,270,西,W,$FF,"),
        };
        ASSERT_TRUE(
            TextFile::writeLines(AppInfo::programFolder() + QStringLiteral("Default.sen"), lines));
    }
    ScriptedFeedback feedback;
};

// What the user sees: the drawing, the grid's swatch and the colour dialog agree.
TEST_F(HexColourCell, DrawingSwatchAndColourDialogAgree) {
    WorkModel work;
    // The work starts from the line set, as the window's does.
    Preferences::applyTo(work);
    LineSettingsDialog dialog(work);
    dialog.show();
    QApplication::processEvents();
    auto* grid = dialog.findChild<QTableView*>();
    ASSERT_TRUE(grid);

    // The lines are drawn red.
    OverlayInputs in;
    in.cell = [grid](int row, int col) { return grid->model()->index(row, col).data().toString(); };
    QImage picture(200, 200, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        ASSERT_TRUE(DirectionOverlay::draw(painter, picture.size(), QPoint(100, 100), in).ok);
    }
    EXPECT_EQ(picture.pixelColor(100, 150), QColor(Qt::red)); // the line going south

    // The cell shows a red swatch.
    const QRect cell = grid->visualRect(grid->model()->index(2, 4));
    const QImage shown = grid->viewport()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(cell.bottomRight() - QPoint(2, 2)), QColor(Qt::red));

    // A click on it opens the colour dialog at red.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(feedback.count(QStringLiteral("color")), 1);
    EXPECT_EQ(feedback.shown.back().text, QStringLiteral("#ff0000"));
}

} // namespace
