// 座標から求める…: the declination where the house stands, put into the angle field or added
// to the list, and the input that changes nothing.
#include "settings/CoordinateDeclinationDialog.h"
#include "settings/DeclinationDialog.h"
#include "settings/OwnWork.h"

#include "platform/Cp932.h"
#include "support/ScriptedFeedback.h"
#include "support/TestData.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Writes a two-entry place list to the program folder, points the declination models at the module
// folder, and opens a DeclinationDialog of its own with the second entry selected, so the angle
// starts at -7.5.
class CoordinateDeclinationTest : public testing::Test {
protected:
    void SetUp() override {
        // The list is written as CP932 bytes with CRLF line ends; the last test reads the
        // rewritten file back the same way.
        ASSERT_TRUE(TestData::writeBytes(
            listPath(), Cp932::encode(QStringLiteral("札幌/-9.0\r\n東京/-7.5\r\n"))));
        DeclinationModels::setModelFolder(QStringLiteral(ZENOV2_MODULE_FOLDER));
        dialog = declinationDialogOfItsOwn();
        dialog->findChild<QComboBox*>()->setCurrentIndex(1);
    }
    // Clears the model folder so later tests do not inherit it.
    void TearDown() override { DeclinationModels::setModelFolder(QString()); }

    static QString listPath() { return TestData::programFolder() + QStringLiteral("Henkaku.dat"); }
    template <class T> static T* part(QWidget* form, const char* name) {
        return form->findChild<T*>(QString::fromLatin1(name));
    }
    // Opens the form from the declination dialog's button and lets the script fill it in.
    void inForm(const std::function<void(CoordinateDeclinationDialog*)>& script) {
        // The script is queued before the click, because the click opens the form through
        // Feedback, which hands the form to the queued script.
        feedback.dialogScripts.push_back([script](QDialog* d) {
            script(static_cast<CoordinateDeclinationDialog*>(d));
            return d->result();
        });
        part<QPushButton>(dialog.get(), "coordinateButton")->click();
    }
    static void type(CoordinateDeclinationDialog* form, const QString& coordinates,
                     const QString& date = QString()) {
        part<QLineEdit>(form, "coordinateEdit")->setText(coordinates);
        // An empty date leaves the form's own default, which the first test expects to be today's
        // date.
        if (!date.isEmpty())
            part<QLineEdit>(form, "dateEdit")->setText(date);
    }

    ScriptedFeedback feedback;
    std::unique_ptr<DeclinationDialog> dialog;
};

TEST_F(CoordinateDeclinationTest, TheChosenValueBecomesTheAngleAndTheWorkKeepsItsOrigin) {
    QSignalSpy drawing(dialog.get(), &DeclinationDialog::drawingChanged);
    inForm([](CoordinateDeclinationDialog* form) {
        EXPECT_EQ(part<QLineEdit>(form, "dateEdit")->text(),
                  QDate::currentDate().toString(Qt::ISODate));
        // 35 degrees 41 minutes must be read as 35 + 41/60, as the origin check below verifies.
        type(form, QStringLiteral("北緯35度41分 東経139度42分"), QStringLiteral("2026-06-01"));
        // Inside its area the GSI quadratic is the one chosen; both show.
        EXPECT_TRUE(part<QRadioButton>(form, "gsiChoice")->isChecked());
        // The label shows the value to one decimal and in degrees and minutes: 36.5′ is about
        // 0.608°, which rounds to 7.6.
        EXPECT_EQ(part<QLabel>(form, "gsiValue")->text(), QStringLiteral("7.6°（7°36.5′）"));
        EXPECT_TRUE(part<QLabel>(form, "wmmValue")->text().contains(u'°'));
        part<QPushButton>(form, "useButton")->click();
    });
    // Use puts the value into the dialog's angle and the work, and records the model, date and
    // point as the work's origin.
    EXPECT_EQ(dialog->declinationText(), QStringLiteral("7.6"));
    WorkModel& work = workOf(*dialog);
    EXPECT_EQ(work.declinationText(), QStringLiteral("7.6"));
    EXPECT_EQ(work.declinationOrigin().model, QStringLiteral("gsi2020"));
    EXPECT_EQ(work.declinationOrigin().date, QDate(2026, 6, 1));
    EXPECT_NEAR(double(work.declinationOrigin().point.latitude), 35 + 41 / 60.0, 1e-9);
    EXPECT_GT(drawing.count(), 0);
    EXPECT_TRUE(feedback.messages().isEmpty());

    // Sydney lies outside the quadratic's area: WMM2025 is chosen, the GSI result is 対象外.
    inForm([](CoordinateDeclinationDialog* form) {
        type(form, QStringLiteral("33°52′S 151°12′E"), QStringLiteral("2026-06-01"));
        EXPECT_TRUE(part<QRadioButton>(form, "wmmChoice")->isChecked());
        EXPECT_EQ(part<QLabel>(form, "gsiValue")->text(), QStringLiteral("対象外"));
        part<QPushButton>(form, "useButton")->click();
    });
    // The Sydney value is computed directly with the model, to compare with what the form put into
    // the dialog.
    const DeclinationModels::Result sydney =
        DeclinationModels::wmm2025({-(33 + 52 / 60.0L), 151.2L}, QDate(2026, 6, 1));
    // East of true north there: a negative, west-positive value.
    EXPECT_LT(double(sydney.west), -10);
    EXPECT_EQ(dialog->declinationText(), DeclinationModels::degreesText(sydney.west));
    EXPECT_EQ(work.declinationOrigin().model, QStringLiteral("wmm2025"));
}

TEST_F(CoordinateDeclinationTest, BadInputIsToldAndTheAngleKeepsItsValue) {
    struct Case {
        const char* coordinates;
        const char* date;
        const char* choice;
        const char* says;
    };
    // Each row gives the coordinates, the date, an optional choice to force, and a fragment of the
    // single message expected. The last two rows force a model that is out of range for their date
    // or place.
    const Case cases[] = {
        {"91, 139", "2026-06-01", nullptr, "緯度 91 は範囲外"},
        {"35, -181", "2026-06-01", nullptr, "経度 -181 は範囲外"},
        {"東京駅", "2026-06-01", nullptr, "座標として読めません"},
        {"", "2026-06-01", nullptr, "座標として読めません"},
        {"35.68, 139.77", "2026-02-30", nullptr, "はありません"},
        {"35.68, 139.77", "2040-01-01", "wmmChoice", "5年"},
        {"-33.87, 151.21", "2026-06-01", "gsiChoice", "WMM2025 を選んで"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coordinates);
        feedback.clear();
        inForm([&c](CoordinateDeclinationDialog* form) {
            type(form, QString::fromUtf8(c.coordinates), QString::fromUtf8(c.date));
            if (c.choice)
                part<QRadioButton>(form, c.choice)->setChecked(true);
            part<QPushButton>(form, "useButton")->click();
            // Rejected input keeps the form from being accepted.
            EXPECT_NE(form->result(), QDialog::Accepted);
        });
        ASSERT_EQ(feedback.messages().size(), 1);
        EXPECT_TRUE(feedback.messages().first().contains(QString::fromUtf8(c.says)))
            << feedback.messages().first().toStdString();
        // The angle stays at the selected entry's -7.5, and no origin is recorded on the work.
        EXPECT_EQ(dialog->declinationText(), QStringLiteral("-7.5"));
        EXPECT_FALSE(workOf(*dialog).declinationOrigin().set);
    }
}

TEST_F(CoordinateDeclinationTest, ADateOutsideTheModelYearsIsWarnedBesideTheValue) {
    inForm([](CoordinateDeclinationDialog* form) {
        // 2031 lies outside the WMM years, so only the WMM label carries the warning, not the GSI
        // one.
        type(form, QStringLiteral("35.68, 139.77"), QStringLiteral("2031-01-01"));
        EXPECT_TRUE(part<QLabel>(form, "wmmValue")->text().contains(QStringLiteral("有効期間")));
        EXPECT_FALSE(part<QLabel>(form, "gsiValue")->text().contains(QStringLiteral("有効期間")));
    });
}

TEST_F(CoordinateDeclinationTest, AddingToTheListKeepsTheSelectionAndWritesTheFile) {
    // The first add has no name, the second uses a character CP932 cannot hold, and only the third
    // is added.
    inForm([](CoordinateDeclinationDialog* form) {
        type(form, QStringLiteral("35°41′N 139°42′E"), QStringLiteral("2026-06-01"));
        part<QPushButton>(form, "addButton")->click(); // no name yet
        part<QLineEdit>(form, "placeNameEdit")->setText(QStringLiteral("現場😀"));
        part<QPushButton>(form, "addButton")->click();
        part<QLineEdit>(form, "placeNameEdit")->setText(QStringLiteral("現場"));
        part<QPushButton>(form, "addButton")->click();
    });
    // The name field's guard may already have refused the character as it came in.
    ASSERT_GE(feedback.messages().size(), 2) << feedback.messages().join(u'|').toStdString();
    EXPECT_TRUE(feedback.messages().first().contains(QStringLiteral("名前を入力")));
    EXPECT_TRUE(feedback.messages().last().contains(QStringLiteral("😀")));
    // The new entry joins the list as name/value, while the selection and the angle stay on the
    // second entry.
    EXPECT_EQ(dialog->places(),
              (QStringList{QStringLiteral("札幌/-9.0"), QStringLiteral("東京/-7.5"),
                           QStringLiteral("現場/7.6")}));
    EXPECT_EQ(workOf(*dialog).placeEntry(), QStringLiteral("東京/-7.5"));
    EXPECT_EQ(dialog->declinationText(), QStringLiteral("-7.5"));
    // The file is rewritten in CP932 with CRLF line ends and the new entry last.
    EXPECT_EQ(Cp932::decode(TestData::readBytes(listPath())),
              QStringLiteral("札幌/-9.0\r\n東京/-7.5\r\n現場/7.6\r\n"));
}

} // namespace
