// The settings dialogs show and edit the work: building one changes nothing in it, whatever
// the forms kept, so that the window may build them in any order.
#include "settings/CompassDialog.h"
#include "settings/DeclinationDialog.h"
#include "settings/LineSettingsDialog.h"

#include "declination/PlaceList.h"
#include "platform/Cp932.h"
#include "platform/SettingsStore.h"
#include "platform/StoredNames.h"
#include "support/ScriptedFeedback.h"
#include "support/TestData.h"
#include "work/Preferences.h"
#include "work/WorkModel.h"

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

TEST(SettingsDialogs, BuildingThemInAnyOrderChangesNothingInTheWork) {
    // Collects every message shown, so the last check can require that there were none.
    ScriptedFeedback feedback;
    for (const char* name : {"Default.sen", "45度.sen"})
        ASSERT_TRUE(TestData::installShipped(QString::fromUtf8(name)));
    // Two entries, so the stored combo index 1 is in range.
    ASSERT_TRUE(TestData::writeBytes(TestData::programFolder() + QStringLiteral("Henkaku.dat"),
                                     Cp932::encode(QStringLiteral("札幌/9.4\r\n東京/7.3\r\n"))));
    // What the forms kept differs from the work they will show.
    const QString senF = SettingsStore::sectionKey(StoredNames::lineSettingsForm);
    SettingsStore::writeString(senF, StoredNames::lineFileName, QStringLiteral("45度.sen"));
    SettingsStore::writeInteger(senF, StoredNames::defaultColorPanel, 255);
    // The stored index 1 (東京) disagrees with the work's entry 札幌, which is index 0.
    SettingsStore::writeInt(StoredNames::declinationForm, StoredNames::placeCombo, 1);

    using Build =
        std::function<void(WorkModel&, PlaceList&, std::vector<std::unique_ptr<QDialog>>&)>;
    const Build lines = [](WorkModel& work, PlaceList&, auto& dialogs) {
        dialogs.push_back(std::make_unique<LineSettingsDialog>(work));
    };
    const Build declination = [](WorkModel& work, PlaceList& places, auto& dialogs) {
        dialogs.push_back(std::make_unique<DeclinationDialog>(work, places));
    };
    const Build compass = [](WorkModel& work, PlaceList&, auto& dialogs) {
        dialogs.push_back(std::make_unique<CompassDialog>(work));
    };
    // The second order is the reverse of the first, and each order runs on a fresh work.
    const std::vector<std::vector<Build>> orders = {{lines, declination, compass},
                                                    {compass, declination, lines}};
    for (const auto& order : orders) {
        WorkModel work;
        PlaceList places;
        // The list is loaded before any dialog is built, so the declination dialog gets a filled
        // list.
        places.load();
        Preferences::applyTo(work);
        work.setLineSetName(QStringLiteral("Other.sen"));
        work.setDefaultLineColor(QColor(1, 2, 3));
        work.setPlaceEntry(QStringLiteral("札幌/9.4"));
        work.setDeclinationText(QStringLiteral("3.3"));
        work.setNorthOffset(20);
        work.setCompassSize(140);
        // Snapshot of the work. After all three dialogs are built, differing must find no part
        // that changed.
        const WorkState before = work.state();

        std::vector<std::unique_ptr<QDialog>> dialogs;
        for (const Build& build : order)
            build(work, places, dialogs);
        EXPECT_EQ(WorkState::differing(before, work.state()), WorkParts());

        // And they show it.
        for (const auto& dialog : dialogs) {
            // dynamic_cast picks the checks by dialog kind; the compass dialog has no check here.
            if (auto* l = dynamic_cast<LineSettingsDialog*>(dialog.get())) {
                EXPECT_EQ(l->findChild<QLineEdit*>(StoredNames::lineFileName)->text(),
                          QStringLiteral("Other.sen"));
            } else if (auto* d = dynamic_cast<DeclinationDialog*>(dialog.get())) {
                EXPECT_EQ(d->declinationText(), QStringLiteral("3.3"));
                // Index 0 follows the work's 札幌/9.4, not the stored 1.
                EXPECT_EQ(d->findChild<QComboBox*>(StoredNames::placeCombo)->currentIndex(), 0);
            }
        }
    }
    EXPECT_TRUE(feedback.messages().isEmpty());
}
